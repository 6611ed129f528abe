// Fuzz target: any bytes as the content of a configuration file, and as lines
// for the number reader.
//
// Besides finding crashes, leaks and undefined behaviour, it checks two
// properties that a wrong reader or writer would break:
// - a content is either refused with the invalid-configuration status and a
//   message naming the file, or it fills at most the 40 element slots, and
//   then the file written from it reads back into the same file text;
// - a number the reader takes is finite and reads back from its scientific
//   text within the 11 digits that text keeps.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "calculation/pass.h"
#include "data/config_format.h"
#include "data/results_table.h"
#include "model/exit_status.h"
#include "model/format.h"
#include "model/model.h"
#include "model/reader.h"
#include "screens/files.h"
#include "test_session.h"

namespace {

using namespace kirnov;

[[noreturn]] void broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "config_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Reads the content into a fresh model; false when the program would end.
bool readInto(Session& session, const std::string& content, ProgramEnd& ended) {
  session.model = SystemModel();
  if (std::optional<ProgramEnd> end = loadConfigurationText(session, content, "FUZZ.CFG")) {
    ended = *end;
    return false;
  }
  return true;
}

void checkConfiguration(Session& session, const std::string& content) {
  SystemModel& model = session.model;
  ProgramEnd ended{};
  if (!readInto(session, content, ended)) {
    if (ended.status != kExitInvalidConfiguration ||
        ended.message.find("FUZZ.CFG") == std::string::npos)
      broken("a refused file ends otherwise than with status 2 naming it", ended.message);
    return;
  }
  if (model.elementCount < 0 || model.elementCount > kMaxElements)
    broken("element count outside the table", std::to_string(model.elementCount));
  // The warnings of values outside their rules, as the program shows them.
  for (const std::string& warning : ruleWarnings(model, "FUZZ.CFG"))
    if (warning.rfind("FUZZ.CFG: ", 0) != 0)
      broken("a rule warning does not name the file", warning);

  // Every tag the reader gives is fit for the writer.
  TextFileContent file;
  if (const auto refusal = configurationFile("FUZZ.CFG", model, file))
    broken("a tag read is refused by the writer", refusal->reason);
  const std::string written = joined(file.lines);
  // What follows a reading in the program: the calculation and the table.
  calculationPass(model);
  showResults(session, resultsTableLines(model, resultsDateLine(2000, 1, 1)));

  if (!readInto(session, written, ended))
    broken("the written file is refused", ended.message + "\n" + written);
  const std::string again = joined(configurationLines(model));
  if (again != written) broken("the written file does not read back", written + "---\n" + again);
}

void checkNumbers(const std::string& content) {
  TextLineSource lines(content);
  Reader reader(lines);
  for (;;) {
    double value = 0;
    const ReadStatus status = reader.readNumber(value);
    if (reader.reachedEnd()) break;
    reader.endLine();
    if (status != ReadStatus::ok) continue;
    if (!std::isfinite(value)) broken("a number read is not finite", std::to_string(value));
    const std::string text = formatScientific(value, 17);
    TextLineSource back(text);
    Reader again(back);
    double reread = 0;
    if (again.readNumber(reread) != ReadStatus::ok)
      broken("a number's scientific text does not read", text);
    if (std::fabs(reread - value) > 1e-10 * std::fabs(value) && std::fabs(value) > 1e-300)
      broken("a number does not read back from its text", text);
  }
}

// The session the inputs are read into, one for the whole fuzzing run: the
// fuzzer's entry points are handed nothing to keep it in.
TestSession& fuzzSession() {
  static TestSession session;
  return session;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSession().startTestConsole({});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  checkConfiguration(fuzzSession().session, content);
  checkNumbers(content);
  return 0;
}
