// The driver's analysis loop: one calculation pass for each state of the
// model that is shown, however it came about, and the results table of that
// pass on the screen.
#include "program/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen_test.h"
#include "test_directory.h"

namespace kirnov {
namespace {

std::string exampleText(const char* name) {
  return fileContent(
      (std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / name).string());
}

// The worked case of the wall-friction element, 0.16634 psid.
constexpr const char* kFrictionTotal = "  TOTAL PRESSURE DROP =  1.663E-01 LBM/IN^2";

using Driver = ScreenTest;

TEST_F(Driver, OnePassForEachModelShown) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    int passes;
    const char* total;  // the table's total drop line, when it is a worked one
  };
  // FRICTION.CFG holds one element: the review items are the four fluid
  // values (A-D), the element (E), and F-I the flow, delete, add and accept.
  const Case cases[] = {
      {"read and shown", {"B", "I", "N", "N"}, 1, kFrictionTotal},
      {"rerun without a change", {"B", "I", "Y", "I", "Y", "I", "N", "N"}, 1, kFrictionTotal},
      {"rerun with a new viscosity", {"B", "I", "Y", "A", "6E-5", "I", "N", "N"}, 2, nullptr},
      {"a value changed and changed back",
       {"B", "A", "6E-5", "A", "5.6E-5", "I", "N", "N"},
       1,
       kFrictionTotal},
      {"typed in",
       {"A", "5.6E-5", "0.0361", "1", "100", "1", "A", "0.0018", "6.2832", "120", "2", "I", "N",
        "N"},
       1,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDirectory directory;
    putFile("LAST.CFG", exampleText("FRICTION.CFG"));
    model = SystemModel();
    startTestConsole(c.typed);
    DriverState driver;
    runAnalysis(session, driver);
    EXPECT_EQ(typedLinesLeft(), 0u);
    EXPECT_EQ(driver.passes, c.passes);
    // The table shown last is the one the files will take.
    ASSERT_GE(driver.resultsTable.size(), 5u);
    EXPECT_EQ(screenLineTrimmed(5), driver.resultsTable[4]);
    if (c.total) {
      EXPECT_EQ(driver.resultsTable[4], c.total);
    }
  }
}

}  // namespace
}  // namespace kirnov
