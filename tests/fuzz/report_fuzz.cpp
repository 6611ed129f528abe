// Fuzz target of kirnov-report: any bytes as a command line and the text of
// the configurations it names.
//
// The input up to its first NUL is the command line, one argument a line;
// the rest is the content of every configuration file the line names (the
// files are not opened: each is that text). Besides crashes and undefined
// behaviour it checks what a wrong writer would break: the JSON reads back
// as one array with an object per file, every CSV record ends with CR LF,
// no form sends a control character other than its line ends, and the SVG
// pictures and the HTML page are well-formed markup in which no text of
// the configuration stands unescaped.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/config_format.h"
#include "report/forms.h"
#include "report/options.h"
#include "report/pictures.h"
#include "report/report_data.h"

namespace {

using namespace kirnov;
using namespace kirnov::report;

// Enough to reach every path of the curve and its jumps, few enough to keep
// each input quick.
constexpr int kMostFuzzedCurvePoints = 500;
constexpr std::size_t kMostFuzzedFiles = 3;

[[noreturn]] void broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "report_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

std::vector<std::string> argumentsOf(const std::string& line) {
  std::vector<std::string> arguments = {"kirnov-report"};
  std::size_t start = 0;
  while (start <= line.size() && !line.empty()) {
    const std::size_t end = std::min(line.find('\n', start), line.size());
    arguments.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

void checkControls(const std::string& form, const std::string& text, bool carriageReturns) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n' && !(carriageReturns && c == '\r')) || byte == 0x7F)
      broken("a form holds a control character", form + ":\n" + text);
  }
}

void checkForms(const RunReport& run) {
  const std::string json = jsonForm(run);
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    broken("the JSON does not read back", e.what() + std::string("\n") + json);
  }
  if (!document.is_array() || document.size() != run.files.size())
    broken("the JSON is not one object per file", json);

  const std::string csv = csvForm(run);
  for (std::size_t i = 0; i < csv.size(); ++i)
    if (csv[i] == '\n' && (i == 0 || csv[i - 1] != '\r'))
      broken("a CSV record ends without CR", csv);
  if (csv.empty() || csv.size() < 2 || csv.compare(csv.size() - 2, 2, "\r\n") != 0)
    broken("the CSV does not end with CR LF", csv);
  checkControls("csv", csv, true);
  checkControls("text", textForm(run), false);
  checkControls("json", json, false);
}

bool isNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_';
}

// After '&': a reference to a named character of XML or a decimal one.
bool isReference(const std::string& text, std::size_t at) {
  for (const char* name : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
    if (text.compare(at, std::strlen(name), name) == 0) return true;
  if (text.compare(at, 2, "&#") != 0) return false;
  std::size_t end = at + 2;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  return end > at + 2 && end < text.size() && text[end] == ';';
}

// The markup the drawing code writes, checked as XML reads it: every element
// closed in order, attribute values quoted, and no '<' or bare '&' in text or
// values. The declaration, the document type and the style sheet are the
// writer's own literals.
void checkMarkup(const std::string& form, const std::string& text) {
  std::vector<std::string> open;
  std::size_t at = 0;
  const auto fail = [&](const char* what) {
    broken(what, form + " at byte " + std::to_string(at) + ":\n" + text);
  };
  while (at < text.size()) {
    if (text[at] == '&' && !isReference(text, at)) fail("a bare & in the markup");
    if (text[at] != '<') {
      ++at;
      continue;
    }
    if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0) {
      at = text.find('>', at);
      if (at == std::string::npos) fail("an unclosed declaration");
      continue;
    }
    const bool closing = text.compare(at, 2, "</") == 0;
    std::size_t end = at + (closing ? 2 : 1);
    const std::size_t nameStart = end;
    while (end < text.size() && isNameCharacter(text[end])) ++end;
    const std::string name = text.substr(nameStart, end - nameStart);
    if (name.empty()) fail("a < that starts no tag");
    bool quoted = false;
    for (; end < text.size() && (quoted || text[end] != '>'); ++end) {
      if (text[end] == '"') quoted = !quoted;
      if (quoted && text[end] == '<') fail("a < in an attribute value");
      if (quoted && text[end] == '&' && !isReference(text, end)) fail("a bare & in a value");
    }
    if (end == text.size()) fail("an unclosed tag");
    const bool empty = text[end - 1] == '/';
    if (closing) {
      if (open.empty() || open.back() != name) fail("an element closed out of order");
      open.pop_back();
    } else if (!empty) {
      open.push_back(name);
    }
    at = end + 1;
    if (!closing && name == "style") {  // the style sheet holds no markup
      at = text.find("</style>", at);
      if (at == std::string::npos) fail("an unclosed style sheet");
    }
  }
  if (!open.empty()) fail("an element left open");
  checkControls(form, text, false);
}

void checkPictures(const RunReport& run) {
  checkMarkup("html", htmlForm(run));
  if (run.files.empty()) return;
  checkMarkup("profile svg", profileSvgForm(run));
  checkMarkup("curve svg", curveSvgForm(run));
  checkMarkup("sweep svg", sweepSvgForm(run));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string line = input.substr(0, split);
  const std::string content = split == std::string::npos ? std::string() : input.substr(split + 1);

  const std::vector<std::string> arguments = argumentsOf(line);
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  CommandLine command = readCommandLine(static_cast<int>(argv.size()), argv.data());
  if (command.action == CommandAction::usageError &&
      (command.text.empty() || command.text.find('\n') != std::string::npos))
    broken("a usage error is not one line", command.text);
  if (command.action != CommandAction::run) return 0;

  ReportRequest& request = command.options.request;
  if (request.curve && request.curve->points > kMostFuzzedCurvePoints)
    request.curve->points = kMostFuzzedCurvePoints;
  if (request.sweep && request.sweep->points > kMostFuzzedCurvePoints)
    request.sweep->points = kMostFuzzedCurvePoints;
  RunReport run;
  run.request = request;
  run.dateLine = "  DATE: 01/02/03";
  for (std::size_t i = 0; i < command.options.files.size() && i < kMostFuzzedFiles; ++i) {
    SystemModel system;
    if (parseConfiguration(content, system)) continue;
    run.files.push_back(fileReport(command.options.files[i], system, request));
  }
  checkForms(run);
  checkPictures(run);
  return 0;
}
