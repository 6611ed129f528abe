/*
 * Turns a filled HtmlReport into one page of markup, or a single ReportSection into the same block
 * on its own. Both entry points create their own XmlWriter and pass it by reference through the
 * helpers, which append to it, so the order of calls is the order of the page. Each helper closes
 * what it opens, which lets the next one start at the level its caller left. Texts arrive ready
 * made; the code here joins and arranges them under fixed headings and leaves the pictures to
 * writeProfileSvg and writeCurveSvg.
 */
#include "drawing/html_report.h"

#include <string_view>

#include "drawing/svg_plot.h"
#include "drawing/xml_writer.h"

namespace kirnov {
namespace {

// The page's one style sheet. It holds no < > & so that it reads the same
// to an HTML parser (raw text) and to an XML parser (character data). The
// page size is left to the printer, so that A4 and Letter both take the
// same margins; pictures and tables scale to the width of either.
constexpr std::string_view kStyle = R"(
@page { margin: 14mm 12mm; }
html { font-family: "DejaVu Sans", "Liberation Sans", Arial, Helvetica, sans-serif;
  font-size: 11pt; color: #222222; background: #ffffff; }
body { margin: 0 auto; max-width: 1000px; padding: 12px 16px; }
h1 { font-size: 18pt; margin: 0 0 4px 0; }
p.note { margin: 0; color: #555555; }
h2 { font-size: 14pt; margin: 28px 0 8px 0; padding-bottom: 2px;
  border-bottom: 2px solid #1f5fa8; overflow-wrap: anywhere; }
h3 { font-size: 11.5pt; margin: 16px 0 6px 0; }
table { border-collapse: collapse; font-size: 9.5pt; margin: 0 0 8px 0; }
caption { text-align: left; font-weight: bold; padding: 0 0 3px 0; }
th, td { border: 1px solid #c8c8c8; padding: 2px 6px; text-align: left; vertical-align: top; }
th { background: #eef2f7; }
td.number { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
div.wide { overflow-x: auto; }
pre { font-family: "DejaVu Sans Mono", "Liberation Mono", Consolas, monospace; font-size: 9pt;
  line-height: 1.25; background: #f7f7f7; border: 1px solid #dddddd; padding: 8px;
  overflow-x: auto; margin: 0; box-sizing: border-box; }
ul.warnings li, td.warning { color: #8a1c12; }
figure { margin: 8px 0 16px 0; }
figure svg { display: block; width: 100%; height: auto; }
@media print {
  body { max-width: none; padding: 0; }
  section + section { break-before: page; }
  h2, h3 { break-after: avoid; }
  figure, pre, tr, ul.warnings, div.wide { break-inside: avoid; }
  thead { display: table-header-group; }
  table { font-size: 7.5pt; }
  td.number { white-space: normal; overflow-wrap: anywhere; }
  pre { font-size: 7.5pt; overflow: visible; background: none; }
  div.wide { overflow: visible; }
}
)";

void writeHead(XmlWriter& writer, const HtmlReport& report) {
  writer.open("head");
  writer.empty("meta", {{"charset", "UTF-8"}});
  writer.empty("meta", {{"name", "viewport"}, {"content", "width=device-width, initial-scale=1"}});
  writer.text("title", report.title);
  writer.open("style");
  // Goes in through markup() because an HTML parser does not decode entities inside a style
  // element: quotes escaped round the font names would reach the CSS as entity text.
  writer.markup(kStyle);
  writer.close();
  writer.close();
}

// Serves both the inputs and the totals of a section, so the two tables share the class "system".
// An empty list still gives a table, only without rows.
void writeLabelledValues(XmlWriter& writer, const std::vector<LabelledValue>& values) {
  writer.open("table", {{"class", "system"}});
  writer.open("tbody");
  for (const LabelledValue& value : values) {
    writer.open("tr");
    writer.text("th", {{"scope", "row"}}, value.label);
    writer.text("td", {{"class", "number"}}, value.value);
    writer.close();
  }
  writer.close();
  writer.close();
}

std::string joinedInputs(const std::vector<LabelledValue>& inputs) {
  std::string text;
  for (const LabelledValue& input : inputs) {
    // The blank put between label and value makes the text non-empty after the first input, so
    // this test skips just the first separator: "Length" "3 m" and "Bore" "50 mm" give "Length 3
    // m; Bore 50 mm".
    if (!text.empty()) text += "; ";
    text += input.label + " " + input.value;
  }
  return text;
}

// Beside the element, the warnings that are about it; an empty cell where
// there are none.
void writeElementWarnings(XmlWriter& writer, const std::vector<std::string>& warnings) {
  std::string text;
  // Separators depend on the text so far, not on the position, so an empty string at the front
  // adds nothing, and a list of empty strings alone still ends in the plain cell below.
  for (const std::string& warning : warnings) text += (text.empty() ? "" : "; ") + warning;
  if (text.empty()) {
    writer.text("td", "");
  } else {
    writer.text("td", {{"class", "warning"}}, text);
  }
}

void writeElementInputs(XmlWriter& writer, const std::vector<ElementInputs>& elements) {
  // Returns before anything is opened, so the open() and close() calls stay balanced on both
  // paths.
  if (elements.empty()) {
    writer.text("p", "The chain holds no elements.");
    return;
  }
  writer.open("table", {{"class", "elements"}});
  writer.open("thead");
  writer.open("tr");
  // These five headings must keep the order and number of the cells written per element below;
  // writeElementWarnings always supplies the fifth.
  for (const char* heading : {"No.", "Kind", "Tag", "Inputs", "Warnings"})
    writer.text("th", heading);
  writer.close();
  writer.close();
  writer.open("tbody");
  for (const ElementInputs& element : elements) {
    writer.open("tr");
    writer.text("td", {{"class", "number"}}, std::to_string(element.number));
    writer.text("td", element.kind);
    writer.text("td", element.tag);
    writer.text("td", joinedInputs(element.inputs));
    writeElementWarnings(writer, element.warnings);
    writer.close();
  }
  writer.close();
  writer.close();
}

void writeWarnings(XmlWriter& writer, const std::vector<std::string>& warnings) {
  writer.text("h3", "Warnings");
  // Says so in words, so that a reader can tell a section without warnings from one whose list was
  // left out.
  if (warnings.empty()) {
    writer.text("p", "None.");
    return;
  }
  writer.open("ul", {{"class", "warnings"}});
  for (const std::string& warning : warnings) writer.text("li", warning);
  writer.close();
}

// The lines joined by line feeds, in one <pre> whose text starts right after
// its start tag: an HTML parser drops a line feed there, XML would keep it.
void writeResultLines(XmlWriter& writer, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    // Empty lines ahead of the first text vanish, because the text is still empty when the next
    // line comes; later ones stay. The lines "", "A", "", "B" become A, a blank line, then B.
    if (!text.empty()) text += '\n';
    text += line;
  }
  writer.text("pre", {{"class", "results"}}, text);
}

// The one source of the ids, used both for the section and for the link to it, so the two cannot
// drift apart. Index 0 gives "file-1".
std::string sectionId(std::size_t index) { return "file-" + std::to_string(index + 1); }

// A table of ready-made texts. With `linksSections`, each row's first cell
// links to the section of the file it names (the summary of several files).
void writeTextTable(XmlWriter& writer, const TextTable& table, const char* tableClass,
                    bool linksSections) {
  // The style sheet lets this div scroll sideways on screen, so a table broader than the page does
  // not stretch it; in print the overflow is shown instead.
  writer.open("div", {{"class", "wide"}});
  writer.open("table", {{"class", tableClass}});
  if (!table.caption.empty()) writer.text("caption", table.caption);
  writer.open("thead");
  writer.open("tr");
  for (const TableColumn& column : table.columns) writer.text("th", column.heading);
  writer.close();
  writer.close();
  writer.open("tbody");
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<std::string>& row = table.rows[r];
    writer.open("tr");
    // The columns, not the row, set the number of cells: with three columns, a row of two texts
    // gets one empty cell, and the fourth text of a longer row is not written.
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      const std::string cell = i < row.size() ? row[i] : std::string();
      // Tested before the numeric flag, so a linked first cell is never set as a number. The
      // target comes from the row's position, not from the cell's text: row 1 links to "#file-2".
      if (linksSections && i == 0) {
        writer.open("td");
        writer.text("a", {{"href", "#" + sectionId(r)}}, cell);
        writer.close();
      } else if (table.columns[i].numeric) {
        writer.text("td", {{"class", "number"}}, cell);
      } else {
        writer.text("td", cell);
      }
    }
    writer.close();
  }
  writer.close();
  writer.close();
  writer.close();
}

// The id built from the index is what the summary's links point at, so the index must be the
// section's position in the report.
void writeSection(XmlWriter& writer, const ReportSection& section, std::size_t index) {
  writer.open("section", {{"class", "configuration"}, {"id", sectionId(index)}});
  writer.text("h2", section.file);
  writer.text("h3", "Inputs");
  writeLabelledValues(writer, section.system);
  writeElementInputs(writer, section.elements);
  writeWarnings(writer, section.warnings);
  writer.text("h3", "Results");
  writeLabelledValues(writer, section.totals);
  writeResultLines(writer, section.resultLines);
  writer.text("h3", "Results at full precision");
  // The rows here are not sections, so no cell becomes a link.
  for (const TextTable& table : section.fullPrecision) writeTextTable(writer, table, "full", false);
  writer.text("h3", "Pressure profile");
  writer.open("figure", {{"class", "profile"}});
  writeProfileSvg(writer, section.profile);
  writer.close();
  // The curve is optional and is tested before it is dereferenced; without one the heading goes
  // too. The profile has no such test and is always drawn.
  if (section.curve) {
    writer.text("h3", "System curve");
    writer.open("figure", {{"class", "curve"}});
    writeCurveSvg(writer, *section.curve);
    writer.close();
  }
  writer.close();
}

}  // namespace

std::string htmlReportDocument(const HtmlReport& report) {
  XmlWriter writer;
  // Without a doctype, browsers lay the page out in quirks mode.
  writer.markup("<!DOCTYPE html>");
  // An XML parser needs the namespace to take the elements as XHTML, and reads the language from
  // xml:lang, where an HTML parser reads lang. Both must name the same language.
  writer.open("html",
              {{"xmlns", "http://www.w3.org/1999/xhtml"}, {"lang", "en"}, {"xml:lang", "en"}});
  writeHead(writer, report);
  writer.open("body");
  writer.text("h1", report.title);
  for (const std::string& note : report.notes) writer.text("p", {{"class", "note"}}, note);
  // The summary's rows are matched to the sections by position alone, so sorting one without the
  // other would send the links to the wrong files.
  if (report.summary) writeTextTable(writer, *report.summary, "summary", true);
  // Sections are written as direct neighbours because the print style starts a new page with
  // "section + section"; an element put between two of them would stop that page break.
  for (std::size_t i = 0; i < report.sections.size(); ++i)
    writeSection(writer, report.sections[i], i);
  // The html and body elements are still open at this point; unlike the helpers, this function
  // leaves them to finish().
  return writer.finish();
}

// Index 0 gives the fragment the id "file-1", whichever configuration it shows.
std::string htmlSectionFragment(const ReportSection& section) {
  XmlWriter writer;
  writeSection(writer, section, 0);
  return writer.finish();
}

}  // namespace kirnov
