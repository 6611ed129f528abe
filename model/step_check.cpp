#include "model/step_check.h"

namespace kirnov {

namespace {

// Per thread: a computation in one thread is never ended by another's check.
thread_local StepCheck threadCheck = nullptr;

}  // namespace

void checkBetweenSteps() {
  if (threadCheck) threadCheck();
}

StepCheckScope::StepCheckScope(StepCheck check) : previous_(threadCheck) { threadCheck = check; }

StepCheckScope::~StepCheckScope() { threadCheck = previous_; }

}  // namespace kirnov
