// The configuration file: what the writer puts into it, the reader taking
// back exactly that, and the files the reader refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calculation/kinds.h"
#include "calculation/pass.h"
#include "data/config_format.h"
#include "data/kind_records.h"
#include "data/results_table.h"
#include "data/text_file.h"
#include "model/exit_status.h"
#include "model/model.h"
#include "permission_overrides.h"
#include "screen_test.h"
#include "screens/files.h"
#include "test_directory.h"
#include "worked_systems.h"

namespace kirnov {
namespace {

using E = Element;
using worked::element;

// Every kind once, some with lower-case letters, a filter on equation B
// (with a CdA left over that must not be filed), a valve on equation a, and
// two user-named elements, one with a blank inside its name.
SystemModel everyKind() {
  SystemModel m;
  m.viscosity = 0.0000123456789;
  m.density = 0.0361;
  m.massFlow = 1;
  m.inletPressure = 100;
  const std::vector<Element> chain = {
      element(
          'a', "W. FRIC.",
          {{&E::roughness, 0.0018}, {&E::perimeter, 6.2832}, {&E::length, 120}, {&E::diameter, 2}}),
      element('B', "SH. BEND", {{&E::roughness, 0.0018}, {&E::bendAngle, 45}, {&E::diameter, 2}}),
      element('c', "SMTH 90 ", {{&E::roughness, 0.0018}, {&E::bendRadius, 6}, {&E::diameter, 2}}),
      element('D', "EXPAN.  ", {{&E::diameter, 1}, {&E::expansionRatio, 0.5}}),
      element('e', "CONTRACT", {{&E::diameter, 1}, {&E::contractionRatio, 0.5}}),
      element('F', "ENTRANCE", {{&E::edgeRatio, 0.04}, {&E::diameter, 2}}),
      element('g', "FILTER  ", {{&E::filterCv, 12.5}, {&E::filterCdA, 9}}),
      element('H', "VALVE   ", {{&E::valveCdA, 0.785}}),
      element('i', "ORIFICE ", {{&E::orificeDiameter, 0.75}, {&E::pipeDiameter, 2}}),
      element('J', "GRAD EXP", {{&E::diameter, 1}, {&E::exitDiameter, 2}, {&E::coneLength, 4}}),
      element('k', "PUMP    ", {{&E::userK, 1.5}, {&E::diameter, 2}}),
      element('K', "MY PUMP ", {{&E::userK, 0.25}, {&E::diameter, 1.5}}),
  };
  m.elementCount = static_cast<std::int16_t>(chain.size());
  for (std::size_t i = 0; i < chain.size(); ++i) m.elements[i + 1] = chain[i];
  m.elements[7].filterEquation = 'B';
  m.elements[8].valveEquation = 'a';
  return m;
}

// The file of everyKind(), line by line.
const char* const kEveryKindFile[] = {
    " 1.23457E-05      VISCOSITY IN LBM/IN/S",
    " 3.61000E-02      DENSITY IN LBM/IN^3",
    " 1.00000E+00      FLOW RATE IN LBM/S",
    " 1.00000E+02      INLET PRESSURE IN PSIA",
    "          12               NUMBER OF ELEMENTS",
    "",
    "a   TYPE PRESSURE LOSS",
    "W. FRIC.",
    " 1.80000E-03",
    " 6.28320E+00",
    " 1.20000E+02",
    " 2.00000E+00",
    "",
    "B   TYPE PRESSURE LOSS",
    "SH. BEND",
    " 1.80000E-03",
    " 4.50000E+01",
    " 2.00000E+00",
    "",
    "c   TYPE PRESSURE LOSS",
    "SMTH 90 ",
    " 1.80000E-03",
    " 6.00000E+00",
    " 2.00000E+00",
    "",
    "D   TYPE PRESSURE LOSS",
    "EXPAN.  ",
    " 1.00000E+00",
    " 5.00000E-01",
    "",
    "e   TYPE PRESSURE LOSS",
    "CONTRACT",
    " 1.00000E+00",
    " 5.00000E-01",
    "",
    "F   TYPE PRESSURE LOSS",
    "ENTRANCE",
    " 4.00000E-02",
    " 2.00000E+00",
    "",
    "g   TYPE PRESSURE LOSS",
    "FILTER  ",
    "B",
    " 1.25000E+01",
    "",
    "H   TYPE PRESSURE LOSS",
    "VALVE   ",
    "a",
    " 7.85000E-01",
    "",
    "i   TYPE PRESSURE LOSS",
    "ORIFICE ",
    " 7.50000E-01",
    " 2.00000E+00",
    "",
    "J   TYPE PRESSURE LOSS",
    "GRAD EXP",
    " 1.00000E+00",
    " 2.00000E+00",
    " 4.00000E+00",
    "",
    "k   TYPE PRESSURE LOSS",
    "PUMP    ",
    " 1.50000E+00",
    " 2.00000E+00",
    "",
    "K   TYPE PRESSURE LOSS",
    "MY PUMP ",
    " 2.50000E-01",
    " 1.50000E+00",
    "",
};

std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> everyKindLines() {
  return {std::begin(kEveryKindFile), std::end(kEveryKindFile)};
}

class ConfigurationFile : public ScreenTest {
 protected:
  void SetUp() override {
    startTestConsole({});
    model = SystemModel();
  }

  // The status and message the reading of this content ends the program
  // with (status -1 when it does not end it).
  ProgramEnd endOfReading(const std::string& content) {
    model = SystemModel();
    if (std::optional<ProgramEnd> end = loadConfigurationText(session, content, "HAND.CFG"))
      return *end;
    return {-1, ""};
  }

  // Files the model as it stands under the name, as the save does.
  void fileModelAs(const std::string& name) {
    ASSERT_FALSE(writeTextFile(name + ".CFG", configurationLines(model)));
  }

  // "" when writing the model as it stands gives the file's content again.
  std::string writeAndCompare(const std::string& path) {
    fileModelAs("AGAIN");
    const std::string again = fileContent("AGAIN.CFG");
    return again == fileContent(path) ? "" : again;
  }

  TestDirectory directory;
};

TEST_F(ConfigurationFile, WritesEveryKindLineForLine) {
  model = everyKind();
  fileModelAs("LAST");
  EXPECT_EQ(fileContent("LAST.CFG"), crlf(everyKindLines()));
}

TEST_F(ConfigurationFile, ReadsBackEveryKindAsWritten) {
  const SystemModel written = everyKind();
  model = written;
  fileModelAs("LAST");
  model = SystemModel();
  readConfiguration(session, false);

  EXPECT_EQ(model.viscosity, 1.23457e-05);  // kept to 6 significant digits
  EXPECT_EQ(model.density, written.density);
  EXPECT_EQ(model.massFlow, written.massFlow);
  EXPECT_EQ(model.inletPressure, written.inletPressure);
  ASSERT_EQ(model.elementCount, written.elementCount);
  for (int i = 1; i <= written.elementCount; ++i) {
    const Element& want = written.elements[static_cast<std::size_t>(i)];
    const Element& got = model.elements[static_cast<std::size_t>(i)];
    SCOPED_TRACE("element " + std::to_string(i));
    EXPECT_EQ(got.kindLetter, want.kindLetter);
    EXPECT_EQ(got.tag, want.tag);
    const ElementKind* kind = findKind(want.kindLetter);
    ASSERT_NE(kind, nullptr);
    for (const InputField* field : fileFields(*kind, want)) {
      EXPECT_EQ(got.*field->member, want.*field->member) << field->key;
    }
    if (const EquationChoice* equation = kind->equation) {
      EXPECT_EQ(got.*(equation->letter), want.*(equation->letter));
    }
  }
  EXPECT_EQ(model.elements[7].filterCdA, 0) << "the unused coefficient is not in the file";
}

TEST_F(ConfigurationFile, AcceptsLineFeedsAndAFileWithoutItsLastEmptyLine) {
  std::string lf;
  for (const char* line : kEveryKindFile) lf += std::string(line) + "\n";
  EXPECT_EQ(endOfReading(lf).status, -1);
  EXPECT_EQ(model.elementCount, 12);
  EXPECT_EQ(model.elements[12].tag, "MY PUMP ");

  std::vector<std::string> lines = everyKindLines();
  lines.pop_back();
  EXPECT_EQ(endOfReading(crlf(lines)).status, -1);
  EXPECT_EQ(model.elements[12].diameter, 1.5);
}

TEST_F(ConfigurationFile, NoElementsIsTheHeaderAlone) {
  model = everyKind();
  model.elementCount = 0;
  fileModelAs("EMPTY");
  const std::string content = fileContent("EMPTY.CFG");
  EXPECT_TRUE(content.ends_with("\r\n           0               NUMBER OF ELEMENTS\r\n\r\n"))
      << content;
  EXPECT_EQ(endOfReading(content).status, -1);
  EXPECT_EQ(model.elementCount, 0);
  EXPECT_EQ(model.massFlow, 1);
}

// A small file, changed one line at a time into a file the reader refuses.
TEST_F(ConfigurationFile, RefusesInvalidFilesNamingFileLineAndFault) {
  const std::vector<std::string> good = {
      " 1.00000E-05      VISCOSITY IN LBM/IN/S",  // 1
      " 3.61000E-02      DENSITY IN LBM/IN^3",
      " 1.00000E+00      FLOW RATE IN LBM/S",
      " 1.00000E+02      INLET PRESSURE IN PSIA",
      "           2               NUMBER OF ELEMENTS",  // 5
      "",
      "A   TYPE PRESSURE LOSS",
      "W. FRIC.",
      " 1.80000E-03",
      " 6.28320E+00",  // 10
      " 1.20000E+02",
      " 2.00000E+00",
      "",
      "G   TYPE PRESSURE LOSS",
      "FILTER  ",  // 15
      "B",
      " 1.25000E+01",
      "",
  };
  ASSERT_EQ(endOfReading(crlf(good)).status, -1);

  struct Case {
    std::size_t line;  // 1-based line replaced, or the number of lines kept when cut
    const char* text;  // nullptr: the file is cut after `line` lines
    const char* message;
  };
  const Case cases[] = {
      {3, " 1.0O0E+00      FLOW RATE",
       "HAND.CFG is not valid: line 3: the flow rate is not a valid number"},
      {11, " 1.2E+02x", "line 11: the value 3 of element 1 is not a valid number"},
      {17, "twelve", "line 17: the coefficient of element 2 is not a valid number"},
      {5, "          41", "line 5: the number of elements, 41, is not within 0 to 40"},
      {5, "          -1", "line 5: the number of elements, -1, is not within 0 to 40"},
      {5, "       40000", "line 5: the number of elements is not a valid whole number"},
      {5, "         2.0", "line 5: the number of elements is not a valid whole number"},
      {14, "", "line 14: the kind letter of element 2 is missing"},
      {16, "C", "line 16: the equation letter of element 2 is \"C\", neither A nor B"},
      {15, nullptr, "it ends after line 15, before the equation letter of element 2"},
      {10, nullptr, "it ends after line 10, before the value 3 of element 1"},
      {6, nullptr, "it ends after line 6, before the kind letter of element 1"},
      {3, nullptr, "it ends after line 3, before the inlet pressure"},
      {0, nullptr, "HAND.CFG is not valid: it is empty"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = good;
    if (c.text) {
      lines[c.line - 1] = c.text;
    } else {
      lines.resize(c.line);
    }
    const ProgramEnd ended = endOfReading(crlf(lines));
    EXPECT_EQ(ended.status, kExitInvalidConfiguration) << c.message;
    EXPECT_NE(ended.message.find(c.message), std::string::npos)
        << "message: " << ended.message << "\nwanted: " << c.message;
  }
  // A letter of no kind, far past the kinds' and right after the last one's
  // in lower case: named, with the range of the kind table's letters.
  const char last = elementKinds().back().letter;
  for (const char letter : {'Z', static_cast<char>(last + 1 - 'A' + 'a')}) {
    std::vector<std::string> lines = good;
    lines[13] = std::string(1, letter) + "   TYPE PRESSURE LOSS";
    const std::string message = std::string("line 14: the kind letter of element 2 is \"") +
                                letter + "\", none of A to " + last;
    const ProgramEnd ended = endOfReading(crlf(lines));
    EXPECT_EQ(ended.status, kExitInvalidConfiguration) << message;
    EXPECT_NE(ended.message.find(message), std::string::npos)
        << "message: " << ended.message << "\nwanted: " << message;
  }
}

TEST_F(ConfigurationFile, CountAboveTheTableFillsNoSlot) {
  std::string content = " 1.0E-05\r\n 3.6E-02\r\n 1.0E+00\r\n 1.0E+02\r\n          41\r\n\r\n";
  for (int i = 0; i < 41; ++i) content += "K\r\nPUMP    \r\n 1.0E+00\r\n 2.0E+00\r\n\r\n";
  EXPECT_EQ(endOfReading(content).status, kExitInvalidConfiguration);
  EXPECT_EQ(model.elementCount, 0);
  for (const Element& slot : model.elements) EXPECT_EQ(slot.kindLetter, 0);
}

TEST_F(ConfigurationFile, ADirectoryOfTheNameCannotBeOpened) {
  ASSERT_EQ(::mkdir("LAST.CFG", 0755), 0);
  const std::optional<ProgramEnd> end = readConfiguration(session, false);
  ASSERT_TRUE(end.has_value()) << "the program goes on";
  EXPECT_EQ(end->status, kExitOk);
  EXPECT_EQ(screenLineText(1).substr(0, 49), " ************** FILE OPENING ERROR ************* ");
  EXPECT_EQ(screenLineText(3).substr(0, 50), " FILE LAST.CFG WAS NOT FOUND OR CAN NOT BE OPENED ");
}

// The configuration and results files of one analysis are all written
// before any replaces an earlier file: when the unique name's configuration
// cannot be written, LAST.CFG and LAST.PDD keep the analysis before, and the
// program ends naming the file.
TEST_F(ConfigurationFile, FailedWriteEndsTheProgramWithNoFileOfTheSaveChanged) {
  putFile("LAST.CFG", "the analysis before\r\n");
  putFile("LAST.PDD", "its results\r\n");
  model = everyKind();
  session.saves.names = {"LAST", "missing/PUMP1"};
  session.saves.count = 2;
  const std::optional<ProgramEnd> end =
      writeSaveFiles(session, resultsTableLines(model, "  DATE: 01/01/00"));
  ASSERT_TRUE(end.has_value()) << "the program goes on";
  EXPECT_EQ(end->status, kExitFileFailure);
  EXPECT_NE(end->message.find("missing/PUMP1.CFG: No such file or directory"), std::string::npos)
      << end->message;
  EXPECT_EQ(fileContent("LAST.CFG"), "the analysis before\r\n");
  EXPECT_EQ(fileContent("LAST.PDD"), "its results\r\n");
  // The lock file of the saves stays; no temporary file is left.
  EXPECT_EQ(directoryNames(), ".LAST.LCK\nLAST.CFG\nLAST.PDD\n");

  session.saves.names[1] = "PUMP1";
  writeSaveFiles(session, resultsTableLines(model, "  DATE: 01/01/00"));
  EXPECT_EQ(fileContent("LAST.CFG"), crlf(everyKindLines()));
  EXPECT_EQ(fileContent("PUMP1.CFG"), crlf(everyKindLines()));
  EXPECT_NE(fileContent("LAST.PDD").find("FILE NAME = PUMP1.PDD"), std::string::npos);
  EXPECT_EQ(fileContent("PUMP1.PDD"), fileContent("LAST.PDD"));
}

// A unique name is settled before anything is written: one that is no
// plain name of the current directory, or one whose files cannot be
// created, is refused with the reason on line 25 and asked again, and
// nothing is left behind by the trial.
TEST_F(ConfigurationFile, UniqueNamesWhoseFilesCannotBeWrittenAreAskedAgain) {
  ASSERT_EQ(::mkdir("SUB.CFG", 0755), 0);
  ASSERT_EQ(::mkdir("RES.PDD", 0755), 0);
  ASSERT_EQ(::mkdir("locked", 0555), 0);
  const std::string before = directoryNames();
  struct Case {
    const char* name;
    const char* refusal;  // line 25
  };
  const Case cases[] = {
      {"water 2/x", "        THE NAME MAY NOT HOLD /"},
      {"../escape", "        THE NAME MAY NOT HOLD /"},
      {"/tmp/PUMP", "        THE NAME MAY NOT HOLD /"},
      {"   ", "        THE NAME MAY NOT BE BLANK"},
      {"SUB", "        CANNOT WRITE SUB.CFG: Is a directory"},
      {"RES", "        CANNOT WRITE RES.PDD: Is a directory"},
  };
  for (const Case& c : cases) {
    startTestConsole({c.name, "PUMP1"});
    session.saves.count = 1;
    // The refusal is on the screen when the next name is asked for.
    setReadHook([&] {
      if (typedLinesLeft() == 1) {
        EXPECT_EQ(screenLineTrimmed(25), c.refusal) << c.name;
      }
    });
    EXPECT_EQ(chooseUniqueName(session), std::nullopt);
    EXPECT_EQ(typedLinesLeft(), 0u) << c.name;
    EXPECT_EQ(session.saves.names[1], "PUMP1") << c.name;
    EXPECT_EQ(session.saves.count, 2) << c.name;
    EXPECT_EQ(screenLineTrimmed(25), "") << c.name << ": the refusal goes with a name taken";
    EXPECT_EQ(directoryNames(), before) << c.name << ": nothing written, nothing left";
  }

  // A directory that may not be written, for root too once the
  // capabilities that override the mode bits are gone: the current one,
  // where a unique name's files go.
  ASSERT_EQ(::chdir("locked"), 0);
  const auto refused = checkWithoutOverrides([&] {
    // Every name is refused here: the typed lines end after the first.
    startTestConsole({"PUMP"});
    bool shown = false;
    setReadHook([&] {
      if (typedLinesLeft() == 0)
        shown = screenLineTrimmed(25) == "        CANNOT WRITE PUMP.CFG: Permission denied";
    });
    EXPECT_EQ(chooseUniqueName(session), Unanswered::inputEnded);
    return shown;
  });
  ASSERT_EQ(::chdir(".."), 0);
  if (refused.has_value()) {
    EXPECT_TRUE(*refused);
  }

  // A name too long for the line keeps its end and the reason in sight.
  const std::string longName(70, 'x');
  ASSERT_EQ(::mkdir((longName + ".CFG").c_str(), 0755), 0);
  startTestConsole({longName, "PUMP1"});
  std::string shown;
  setReadHook([&] {
    if (typedLinesLeft() == 1) shown = screenLineText(25);
  });
  EXPECT_EQ(chooseUniqueName(session), std::nullopt);
  EXPECT_EQ(shown.size(), 80u);
  EXPECT_EQ(shown.substr(0, 24), "        CANNOT WRITE ...");
  EXPECT_TRUE(shown.ends_with("xxx.CFG: Is a directory")) << shown;
}

// Each example file holds one worked case of its element kind (fluid: water,
// viscosity 5.6E-5, density 0.0361, 1 lbm/s unless said otherwise); read and
// computed it gives that case's number to the digits the worked case quotes
// (the file keeps 6).
TEST_F(ConfigurationFile, ExamplesLoadAndGiveTheirWorkedValues) {
  const std::filesystem::path examples = std::filesystem::path(KIRNOV_SOURCE_DIR) / "examples";
  struct Case {
    const char* file;
    double ElementResult::*field;
    const char* shown;
  };
  const Case cases[] = {
      {"FRICTION", &ElementResult::drop, "0.16634"},   // worked case of the wall-friction element
      {"MITER", &ElementResult::drop, "0.096737"},     // 90-degree miter bend
      {"SMOOTH", &ElementResult::drop, "0.014818"},    // bend radius 1.5 on diameter 1
      {"EXPAND", &ElementResult::drop, "0.033398"},    // ratio 0.5
      {"CONTRACT", &ElementResult::drop, "0.021727"},  // inlet 2, ratio 0.5, outlet 1 stored
      {"ENTRANCE", &ElementResult::kindCoefficient, "0.4999998"},  // sharp edge, R/D = 0
      // Cv 1 at one gallon per minute of water, a flow the file keeps to 6
      // digits.
      {"FILTER", &ElementResult::drop, "1.0000"},
      {"VALVE", &ElementResult::drop, "0.1434949"},               // CdA 0.5: (1/0.5)^2/(2 gc rho)
      {"ORIFICE", &ElementResult::drop, "2.202369"},              // orifice 0.5 in
      {"GRADUAL", &ElementResult::kindCoefficient, "0.1595178"},  // equal diameters, slope 0
      {"USERK", &ElementResult::drop, "0.0581563"},  // K = 1 on diameter 1: one dynamic pressure
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (examples / (std::string(c.file) + ".CFG")).string();
    const std::string content = fileContent(path);
    ASSERT_EQ(content.find('\n'), content.find("\r\n") + 1) << "CR LF line ends";
    ASSERT_EQ(endOfReading(content).status, -1);
    ASSERT_EQ(model.elementCount, 1);
    calculationPass(model);
    EXPECT_TRUE(worked::agrees(model.elements[1].result.*(c.field), c.shown));
    EXPECT_EQ(writeAndCompare(path), "") << "the example is in the writer's own format";
  }

  ASSERT_EQ(endOfReading(fileContent((examples / "MIXED.CFG").string())).status, -1);
  EXPECT_EQ(model.elementCount, 12);
  calculationPass(model);
  for (int i = 1; i <= 12; ++i)
    EXPECT_GT(model.elements[static_cast<std::size_t>(i)].result.drop, 0) << i;
  EXPECT_EQ(writeAndCompare((examples / "MIXED.CFG").string()), "");
}

}  // namespace
}  // namespace kirnov
