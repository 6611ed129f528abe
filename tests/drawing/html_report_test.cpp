// The report page: polyglot markup that an XML parser and a browser read
// alike, self-contained, with every section and text of its input.
#include "drawing/html_report.h"

#include <gtest/gtest.h>

#include <string>

#include "xml_check.h"

namespace kirnov {
namespace {

ReportSection section(const std::string& file) {
  ReportSection s;
  s.file = file;
  s.system = {{"Mass flow", "1 lbm/s"}, {"Inlet pressure", "100 psia"}};
  s.elements = {{1,
                 "A pipe section with wall friction",
                 "W. FRIC.",
                 {{"length", "120 in"}, {"hydraulic diameter", "2 in"}}},
                {2, "I sharp-edged orifice", "<A&B>", {{"orifice diameter", "0.6 in"}}}};
  s.warnings = {file + ": element 2 <A&B>: pressure at or below 0 psia behind it"};
  s.resultLines = {
      "******************************* ANALYSIS RESULTS ******************************",
      "  DATE: 06/04/05", "",
      " 1   2.000  120.0  3.1416    8.8   1.1E+04   0.01   100.0  W. FRIC. f=0.03120"};
  s.fullPrecision = {{"Losses",
                      {{"element", true}, {"tag"}, {"drop_psid", true}},
                      {{"1", "W. FRIC.", "0.0068045567560928713"}, {"2", "<A&B>"}}}};
  s.profile.title = file;
  s.profile.units = {"psia", "psid", "lbm/s"};
  s.profile.inletPressure = 100;
  s.profile.elements = {{1, "W. FRIC.", 0.0068, 99.9932}, {2, "<A&B>", 100.5, -0.5068}};
  CurvePlot curve;
  curve.units = s.profile.units;
  curve.points = {{0.5, 0.25}, {1, 1}, {2, 4}};
  s.curve = curve;
  return s;
}

HtmlReport twoFiles() {
  HtmlReport report;
  report.title = "Pressure drop report";
  report.notes = {"US customary units"};
  report.sections = {section("examples/MIXED.CFG"), section("<A&B>.CFG")};
  report.sections[1].curve.reset();
  return report;
}

TEST(HtmlReport, IsWellFormedXml) {
  SKIP_WITHOUT_XMLLINT();
  EXPECT_EQ(xmllintFaults(htmlReportDocument(twoFiles())), "");
}

TEST(HtmlReport, IsOneSelfContainedPolyglotPage) {
  const std::string page = htmlReportDocument(twoFiles());
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\" "
                       "xml:lang=\"en\">\n",
                       0),
            0u);
  EXPECT_NE(page.find("<meta charset=\"UTF-8\"/>"), std::string::npos);
  expectSelfContained(page);
  // The style sheet holds nothing that HTML and XML would read differently.
  const std::size_t style = page.find("<style>"), styleEnd = page.find("</style>");
  ASSERT_NE(style, std::string::npos);
  const std::string sheet = page.substr(style + 7, styleEnd - style - 7);
  EXPECT_EQ(sheet.find_first_of("<>&"), std::string::npos);
  EXPECT_NE(sheet.find("@page"), std::string::npos);
  EXPECT_NE(sheet.find("@media print"), std::string::npos);
  // Tables as an HTML parser would build them, so that the XML tree is the same.
  EXPECT_EQ(occurrences(page, "<table"), occurrences(page, "<tbody>"));
}

TEST(HtmlReport, OneSectionPerFileWithItsPicturesInline) {
  const std::string page = htmlReportDocument(twoFiles());
  EXPECT_EQ(occurrences(page, "<section class=\"configuration\" id=\"file-"), 2u);
  EXPECT_EQ(occurrences(page, "<svg xmlns=\"http://www.w3.org/2000/svg\""),
            3u);  // 2 profiles, 1 curve
  EXPECT_EQ(occurrences(page, "<?xml"), 0u);
  EXPECT_LT(page.find("<h2>examples/MIXED.CFG</h2>"), page.find("<h2>&lt;A&amp;B&gt;.CFG</h2>"));
}

TEST(HtmlReport, ShowsTheResultLinesAndWarningsWordForWord) {
  const std::string page = htmlReportDocument(twoFiles());
  // The text starts right after <pre>: a line feed there would be dropped by
  // a browser and kept by an XML parser.
  EXPECT_NE(page.find("<pre class=\"results\">******************************* ANALYSIS RESULTS "
                      "******************************\n  DATE: 06/04/05\n\n 1   2.000  120.0"),
            std::string::npos);
  EXPECT_NE(page.find("<li>examples/MIXED.CFG: element 2 &lt;A&amp;B&gt;: pressure at or below 0 "
                      "psia behind it</li>"),
            std::string::npos);
  EXPECT_NE(page.find("<td class=\"number\">0.0068045567560928713</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>length 120 in; hydraulic diameter 2 in</td>"), std::string::npos);
  EXPECT_EQ(page.find("<A&B>"), std::string::npos);
  // The short row is filled to the columns.
  const std::size_t cell =
      page.find("<td>&lt;A&amp;B&gt;</td>", page.find("<table class=\"full\">"));
  ASSERT_NE(cell, std::string::npos);
  std::string rest = page.substr(cell, page.find("</tr>", cell) - cell);
  std::erase_if(rest, [](char c) { return c == ' ' || c == '\n'; });
  EXPECT_EQ(rest, "<td>&lt;A&amp;B&gt;</td><tdclass=\"number\"></td>");
}

TEST(HtmlReport, SectionWithoutWarningsOrElementsSaysSo) {
  HtmlReport report;
  report.sections = {ReportSection{}};
  report.sections[0].file = "EMPTY.CFG";
  const std::string page = htmlReportDocument(report);
  EXPECT_NE(page.find("<p>None.</p>"), std::string::npos);
  EXPECT_NE(page.find("<p>The chain holds no elements.</p>"), std::string::npos);
  EXPECT_EQ(page.find("<h3>System curve</h3>"), std::string::npos);
}

}  // namespace
}  // namespace kirnov
