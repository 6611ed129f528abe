// The check a long computation makes between its steps (the points of a
// curve or of a sweep): a caller that can be interrupted sets one for its
// thread, which ends the computation by throwing. The program and the
// report set none; a signal ends them by its own action.
#pragma once

namespace kirnov {

using StepCheck = void (*)();

// Runs the check of this thread, if it has one.
void checkBetweenSteps();

// The check of this thread for the life of the object; the one before it
// is back afterwards.
class StepCheckScope {
 public:
  explicit StepCheckScope(StepCheck check);
  ~StepCheckScope();
  StepCheckScope(const StepCheckScope&) = delete;
  StepCheckScope& operator=(const StepCheckScope&) = delete;

 private:
  StepCheck previous_;
};

}  // namespace kirnov
