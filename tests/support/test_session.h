// The session of the unit tests: the program's session on its virtual
// screen alone, its console on the tests' own backend (test_console.h).
#pragma once

#include "screens/session.h"
#include "test_console.h"

namespace kirnov {

// The session is made before the test console that works on its console.
struct SessionOfTests {
  Session session;
};

class TestSession : public SessionOfTests, public TestConsole {
 public:
  TestSession() : TestConsole(session.console) {}

  SystemModel& model = session.model;
  Console& console = session.console;
};

}  // namespace kirnov
