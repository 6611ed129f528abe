// The fixture of the console's tests: a console of its own for each test on
// the tests' own backend, whose members (the console and the screen checks)
// the test uses by name. No screen of the program is needed.
#pragma once

#include <gtest/gtest.h>

#include "console/console.h"
#include "test_console.h"

namespace kirnov {

// The console is made before the test console that works on it.
struct ConsoleOfTest {
  Console console;
};

class ConsoleTest : public ::testing::Test, public ConsoleOfTest, public TestConsole {
 public:
  ConsoleTest() : TestConsole(ConsoleOfTest::console) {}
};

}  // namespace kirnov
