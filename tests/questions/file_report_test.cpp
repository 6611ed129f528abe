// The figures of a report are computed once, whatever outputs are asked for:
// one calculation pass for the file, one for each point of each curve, and
// the passes of a flow search. The pictures and forms are written from a
// const RunReport and compute nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/config_format.h"
#include "questions/file_report.h"

namespace kirnov::questions {
namespace {

SystemModel exampleSystem(const char* name) {
  const std::filesystem::path path =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples" / name;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  SystemModel system;
  EXPECT_FALSE(parseConfiguration(text.str(), system).has_value()) << path;
  return system;
}

TEST(ReportData, EachFileAndEachCurveIsComputedOnce) {
  const SystemModel mixed = exampleSystem("MIXED.CFG");
  struct Case {
    const char* name;
    ReportRequest request;
    int passes;
  };
  ReportRequest page;  // --html and --svg-curve: the picture's 200-point curve
  page.curvePicture = true;
  ReportRequest ownCurve = page;  // a curve of the run's own serves the picture too
  ownCurve.curve = CurveRequest{0.5, 2, 50};
  ReportRequest table;  // the text, CSV or JSON form alone
  const Case cases[] = {
      {"results alone", table, 1},
      {"page and curve picture", page, 1 + kPictureCurvePoints},
      {"page with the run's own curve", ownCurve, 1 + 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fileReport("MIXED.CFG", mixed, c.request).passes, c.passes);
  }
}

TEST(ReportData, AFlowSearchCountsItsPasses) {
  ReportRequest request;
  request.forDrop = 3;
  const FileReport report = fileReport("MIXED.CFG", exampleSystem("MIXED.CFG"), request);
  ASSERT_TRUE(report.solve.has_value());
  EXPECT_GT(report.solve->passes, 0);
  EXPECT_EQ(report.passes, 1 + report.solve->passes);
}

}  // namespace
}  // namespace kirnov::questions
