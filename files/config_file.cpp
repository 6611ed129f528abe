// The configuration file: the fluid data, the inlet pressure and every
// element's kind letter, tag and input values, one value per line. The
// computed fields are not kept; the calculation pass that follows a reading
// rebuilds them.
//
// Writer and reader agree line for line: every value is the first thing on
// its line and every read is followed by dropping the rest of the line, so
// the labels behind the header values and the kind letters are for the eye
// only. Values are kept to 6 significant digits (scientific, width 12).
#include <string>
#include <vector>

#include "core/console.h"
#include "core/dialogue.h"
#include "core/driver.h"
#include "core/exit_status.h"
#include "core/format.h"
#include "core/kinds.h"
#include "core/model.h"
#include "core/reader.h"
#include "files/files.h"
#include "files/text_file.h"

namespace kirnov {

namespace {

constexpr int kValueWidth = 12;

std::string valueLine(double value) { return formatScientific(value, kValueWidth); }

// The whole content of a configuration file; false when it cannot be read.
// Only a regular file of a sensible size is read, so that a FIFO or a device
// of the name never blocks the program or fills its memory.
bool readWholeFile(const std::string& path, std::string& content) {
  std::string reason;
  return readRegularFile(path, content, reason);
}

// The reads of one configuration file. Anything that does not make a valid
// configuration ends the program with a message naming the file, the line
// and what is wrong; the model stays as far as it was filled.
class ConfigurationReading {
 public:
  ConfigurationReading(LineSource& source, const std::string& fileName)
      : reader_(source), fileName_(fileName) {}

  void number(double& field, const std::string& what) {
    const ReadStatus status = reader_.readNumber(field);
    present(what);
    if (status != ReadStatus::ok) invalid("the " + what + " is not a valid number");
    reader_.endLine();
  }

  std::int16_t elementCount() {
    std::int16_t count = 0;
    const ReadStatus status = reader_.readInteger(count);
    present("number of elements");
    if (status != ReadStatus::ok) invalid("the number of elements is not a valid whole number");
    if (count < 0 || count > kMaxElements)
      invalid("the number of elements, " + std::to_string(count) + ", is not within 0 to " +
              std::to_string(kMaxElements));
    reader_.endLine();
    return count;
  }

  char letter(const std::string& what) {
    const char answer = reader_.readAnswer();
    present(what);
    reader_.endLine();
    return answer;
  }

  std::string tag(const std::string& what) {
    std::string text = reader_.readText(kTagLength);
    present(what);
    reader_.endLine();
    return text;
  }

  void skipLine() { reader_.endLine(); }

  [[noreturn]] void invalid(const std::string& what) {
    endProgram(kExitInvalidConfiguration, "kirnov: the configuration file " + fileName_ +
                                              " is not valid: line " +
                                              std::to_string(reader_.lineNumber()) + ": " + what);
  }

 private:
  // A file cut short (or edited by hand) has no line for a value it needs.
  void present(const std::string& what) {
    if (!reader_.reachedEnd()) return;
    const int last = reader_.lineNumber();
    const std::string wrong =
        last == 0 ? std::string("it is empty")
                  : "it ends after line " + std::to_string(last) + ", before the " + what;
    endProgram(kExitInvalidConfiguration,
               "kirnov: the configuration file " + fileName_ + " is not valid: " + wrong);
  }

  Reader reader_;
  const std::string& fileName_;
};

// What is wrong with a kind or equation letter, for the message.
std::string letterFault(const std::string& what, char c, const char* allowed) {
  if (c == kLineEnd) return "the " + what + " is missing";
  const auto byte = static_cast<unsigned char>(c);
  const std::string shown = byte < ' ' || byte >= 0x7f
                                ? "the character code " + std::to_string(byte)
                                : std::string("\"") + c + "\"";
  return "the " + what + " is " + shown + ", " + allowed;
}

void readElement(ConfigurationReading& reading) {
  Element& e = model.current();
  const std::string of = " of element " + std::to_string(model.elemIndex);
  e.elemType = reading.letter("kind letter" + of);
  const ElementKind* kind = findKind(e.elemType);
  if (!kind) reading.invalid(letterFault("kind letter" + of, e.elemType, "none of A to K"));
  e.elemTag = reading.tag("tag" + of);
  if (const EquationFields* equation = kind->equation) {
    char& letter = e.*(equation->letter);
    letter = reading.letter("equation letter" + of);
    const RealField coefficient = chosenCoefficient(*equation, letter);
    if (!coefficient)
      reading.invalid(letterFault("equation letter" + of, letter, "neither A nor B"));
    reading.number(e.*coefficient, "coefficient" + of);
  }
  int valueNumber = 0;
  for (const RealField field : kind->fileValues)
    reading.number(e.*field, "value " + std::to_string(++valueNumber) + of);
  reading.skipLine();  // the empty line that ends the record
}

}  // namespace

std::vector<std::string> configurationLines() {
  std::vector<std::string> lines = {
      valueLine(model.viscosity) + "      VISCOSITY IN LBM/IN/S",
      valueLine(model.density) + "      DENSITY IN LBM/IN^3",
      valueLine(model.massFlow) + "      FLOW RATE IN LBM/S",
      valueLine(model.inletPressure) + "      INLET PRESSURE IN PSIA",
      formatInteger(model.elementCount, kValueWidth) + "               NUMBER OF ELEMENTS",
      "",
  };
  for (model.elemIndex = 1; model.elemIndex <= model.elementCount; ++model.elemIndex) {
    const Element& e = model.current();
    const ElementKind* kind = findKind(e.elemType);
    if (!kind) continue;
    lines.push_back(std::string(1, e.elemType) + "   TYPE PRESSURE LOSS");
    lines.push_back(e.elemTag);
    if (const EquationFields* equation = kind->equation) {
      const char letter = e.*(equation->letter);
      lines.push_back(std::string(1, letter));
      if (const RealField coefficient = chosenCoefficient(*equation, letter))
        lines.push_back(valueLine(e.*coefficient));
    }
    for (const RealField field : kind->fileValues) lines.push_back(valueLine(e.*field));
    lines.emplace_back();
  }
  return lines;
}

void writeConfiguration(const std::string& name) {
  writeTextFile(name + ".CFG", configurationLines());
}

void readConfigurationText(const std::string& content, const std::string& fileName) {
  TextLineSource lines(content);
  ConfigurationReading reading(lines, fileName);
  reading.number(model.viscosity, "viscosity");
  reading.number(model.density, "density");
  reading.number(model.massFlow, "flow rate");
  reading.number(model.inletPressure, "inlet pressure");
  model.elementCount = reading.elementCount();
  reading.skipLine();  // the empty line under the header
  for (model.elemIndex = 1; model.elemIndex <= model.elementCount; ++model.elemIndex)
    readElement(reading);
}

void readConfiguration() {
  if (driver.readNamed) {
    listConfigurations();
  } else {
    loadName = "LAST";
  }
  std::string content;
  while (!readWholeFile(loadName + ".CFG", content)) {
    writeLine(" ************** FILE OPENING ERROR ************* ");
    writeLineEnd();
    if (!driver.readNamed) {
      writeLine(" FILE LAST.CFG WAS NOT FOUND OR CAN NOT BE OPENED");
      writeLineEnd();
      // A terminal gives its screen back at the end, so the reason is said
      // once more where it stays in sight.
      endProgram(kExitOk, "kirnov: LAST.CFG was not found or cannot be opened");
    }
    writeLine("                A) ENTER NEW FILE NAME");
    writeLine("                B) EXIT PROGRAM ");
    const char choice = askLetterMenuLine("                ", "ABab");
    if (upper(choice) == 'B')
      endProgram(kExitOk, "kirnov: " + loadName + ".CFG was not found or cannot be opened");
    writeText("                ENTER NEW FILE NAME ");
    loadName = keyboard().readText(kNameLength);
    keyboard().endLine();
  }
  readConfigurationText(content, loadName + ".CFG");
}

}  // namespace kirnov
