// The driver's analysis loop: one calculation pass for each state of the
// model that is shown, however it came about, and the results table of that
// pass on the screen.
#include "program/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/screen_size.h"
#include "model/exit_status.h"
#include "screen_test.h"
#include "test_directory.h"

namespace kirnov {
namespace {

std::string exampleText(const char* name) {
  return fileContent((std::filesystem::path(KIRNOV_SOURCE_DIR) / "examples" / name).string());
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
    EXPECT_FALSE(runAnalysis(session, driver).has_value()) << "the analysis goes on to its files";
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

// The end of input, wherever it comes, reaches the driver as a value: the
// session hands back the end of the program (status 3 and its message)
// without ending the process, and nothing is saved. A back-out before it
// is taken by the review menu on the way.
TEST_F(Driver, EndOfInputReachesTheDriverFromEveryScreen) {
  const std::string esc = "\x1b";
  struct Case {
    const char* where;
    std::vector<std::string> typed;
    const char* lastLine;  // a line of the screen the input ended on
  };
  const Case cases[] = {
      {"title screen", {}, "        KIRNOV  :  SYSTEM PRESSURE DROP ANALYSIS CODE *******"},
      {"start menu", {"", ""}, "       WOULD YOU LIKE TO : A) START NEW ANALYSIS"},
      {"system parameters",
       {"", "", "A", "5.6E-5"},
       "          ************  SYSTEM PARAMETERS DEFINITION  ************"},
      {"an element's input screen",
       {"", "", "A", "5.6E-5", "0.0361", "1", "100", "1", "A"},
       "        SECTION # 1 FRICTION LOSS TERM"},
      {"listing", {"", "", "C"}, "           THE FOLLOWING CONFIGURATION FILES HAVE BEEN"},
      {"review menu after a back-out",
       {"", "", "B", "E", esc},
       "            ENTER THE LETTER CORRESPONDING TO THE INPUT DATA"},
      {"change screen",
       {"", "", "B", "E"},
       "       ENTER NEW W. FRIC. PARAMETERS OR \"S\" TO SKIP."},
      {"rerun question",
       {"", "", "B", "I"},
       "     RERUN ANALYSIS FOR DIFFERENT CONDITIONS (Y OR N) ?"},
      {"unique name",
       {"", "", "B", "I", "N", "Y"},
       "        ENTER FILE NAME FOR STORAGE WITH NO EXTENSION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TestDirectory directory;
    putFile("LAST.CFG", exampleText("FRICTION.CFG"));
    model = SystemModel();
    startTestConsole(c.typed);
    DriverState driver;
    const ProgramEnd end = runSession(session, driver);
    EXPECT_EQ(end.status, kExitEndOfInput);
    EXPECT_EQ(end.message, "kirnov: end of input; the program ends without saving anything");
    EXPECT_EQ(console.unanswered(), Unanswered::inputEnded);
    bool shown = false;
    for (int line = 1; line <= kScreenLines; ++line)
      shown = shown || screenLineTrimmed(line) == c.lastLine;
    EXPECT_TRUE(shown) << "the screen stays as the input left it";
    EXPECT_EQ(fileContent("LAST.CFG"), exampleText("FRICTION.CFG"));
    EXPECT_FALSE(std::filesystem::exists("LAST.PDD")) << "nothing is saved";
  }
}

}  // namespace
}  // namespace kirnov
