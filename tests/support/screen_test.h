// The fixture of the tests that drive the screens: a test session of its
// own for each test, whose members (the model, the console and the screen
// checks) the test uses by name.
#pragma once

#include <gtest/gtest.h>

#include "test_session.h"

namespace kirnov {

class ScreenTest : public ::testing::Test, public TestSession {};

}  // namespace kirnov
