// One self-contained HTML page of the results of one or more saved systems:
// inputs, warnings, the results table as the program prints it and at full
// precision, and both pictures inline. Polyglot markup: an HTML5 page that is
// also well-formed XML. No script, no external file, font or style sheet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drawing/plot_input.h"

namespace kirnov {

struct LabelledValue {
  std::string label;
  std::string value;  // with its unit words
};

// One element of the chain as its inputs describe it.
struct ElementInputs {
  int number = 0;
  std::string kind;  // e.g. "A pipe section with wall friction"
  std::string tag;
  std::vector<LabelledValue> inputs;
  std::vector<std::string> warnings = {};  // about this element, word for word
};

struct TableColumn {
  std::string heading;
  bool numeric = false;  // set flush right in figures of equal width
};

// A table of ready-made texts; a row shorter than the columns is filled
// with empty cells.
struct TextTable {
  std::string caption;
  std::vector<TableColumn> columns;
  std::vector<std::vector<std::string>> rows;
};

// Everything the page shows of one configuration file.
struct ReportSection {
  std::string file;                   // as given on the command line
  std::vector<LabelledValue> system;  // fluid, flow, inlet pressure (the inputs)
  std::vector<LabelledValue> totals;  // total drop and outlet pressure (results)
  std::vector<ElementInputs> elements;
  std::vector<std::string> warnings;     // word for word
  std::vector<std::string> resultLines;  // the results table as the program prints it
  std::vector<TextTable> fullPrecision;
  ProfilePlot profile;
  std::optional<CurvePlot> curve;
};

struct HtmlReport {
  std::string title;
  std::vector<std::string> notes;  // lines under the title: tool, units, date
  // With several sections: a table whose rows follow the sections' order,
  // the first cell of each a link to its section.
  std::optional<TextTable> summary;
  std::vector<ReportSection> sections;
};

std::string htmlReportDocument(const HtmlReport& report);
// The section of one configuration alone, as it stands inside the page:
// for a document of its own or a notebook's cell.
std::string htmlSectionFragment(const ReportSection& section);

}  // namespace kirnov
