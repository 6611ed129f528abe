// A kind is known everywhere it has to be: a kind added to the kind table
// fails here until it has a worked case, a grid of its fit for the accuracy
// documents, a section of its own in the accuracy document, and its line in
// the user guide's and the manual pages' kind lists.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/kinds.h"
#include "test_directory.h"
#include "worked_systems.h"

namespace kirnov {
namespace {

const std::filesystem::path kSourceRoot = std::filesystem::path(KIRNOV_SOURCE_DIR);

std::set<char> kindLetters() {
  std::set<char> letters;
  for (const ElementKind& kind : elementKinds()) letters.insert(kind.letter);
  return letters;
}

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// The kind letter a line of a list names, 0 for a line of none.
using LetterOfLine = char (*)(const std::string& line);

// "| A | pipe section with wall friction |"
char tableRowLetter(const std::string& line) {
  return line.size() > 4 && line.compare(0, 2, "| ") == 0 && isCapital(line[2]) &&
                 line.compare(3, 2, " |") == 0
             ? line[2]
             : 0;
}
// "| `FRICTION.CFG` | pipe section with wall friction (A) |"
char exampleRowLetter(const std::string& line) {
  return line.size() > 5 && line.ends_with(") |") && line[line.size() - 5] == '(' &&
                 isCapital(line[line.size() - 4])
             ? line[line.size() - 4]
             : 0;
}
// ".B A"
char manualBoldLetter(const std::string& line) {
  return line.size() == 4 && line.compare(0, 3, ".B ") == 0 && isCapital(line[3]) ? line[3] : 0;
}
// "A pipe section<TAB>..."
char manualTableLetter(const std::string& line) {
  return line.size() > 2 && isCapital(line[0]) && line[1] == ' ' && line[2] >= 'a' && line[2] <= 'z'
             ? line[0]
             : 0;
}

// The letters that the lines between two marks of a file name (the first
// occurrence of each mark).
std::set<char> lettersBetween(const std::string& file, const std::string& from,
                              const std::string& to, LetterOfLine letterOf) {
  const std::string text = fileContent((kSourceRoot / file).string());
  const std::size_t begin = text.find(from);
  EXPECT_NE(begin, std::string::npos) << file << ": " << from;
  if (begin == std::string::npos) return {};
  const std::size_t end = text.find(to, begin + from.size());
  std::istringstream part(text.substr(begin, end == std::string::npos ? end : end - begin));
  std::set<char> letters;
  for (std::string line; std::getline(part, line);)
    if (const char letter = letterOf(line)) letters.insert(letter);
  return letters;
}

TEST(EveryKind, HasAWorkedCase) {
  std::string chain;
  for (const Element& element : worked::everyKindChain()) chain += element.kindLetter;
  std::string table;
  for (const ElementKind& kind : elementKinds()) table += kind.letter;
  EXPECT_EQ(chain, table) << "the worked chain has one element of each kind, in order";
  EXPECT_EQ(std::size(worked::kEveryKindDrops), elementKinds().size()) << "a worked drop for each";
}

// fit_table's exit status and what it printed, for the arguments.
int runFitTable(const std::string& arguments, std::string& out) {
  const std::string command = std::string(KIRNOV_FIT_TABLE) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, got);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// fit_table prints a grid for every kind and refuses the letter after the
// last.
TEST(EveryKind, HasAFitTable) {
  for (const ElementKind& kind : elementKinds()) {
    std::string out;
    EXPECT_EQ(runFitTable(std::string(1, kind.letter), out), 0) << kind.letter << ": " << out;
    EXPECT_GE(std::count(out.begin(), out.end(), '\n'), 2) << kind.letter << ": a header and rows";
  }
  const std::string after(1, static_cast<char>(elementKinds().back().letter + 1));
  std::string out;
  EXPECT_EQ(runFitTable(after, out), 2) << out;
  out.clear();
  EXPECT_EQ(runFitTable("--fields " + after, out), 2) << out;
}

// The grid a kind without one of its own gets from its row: the fields'
// keys, then the computed columns, and rows whose inputs keep to the
// fields' rules with a finite drop.
TEST(EveryKind, HasAGridOfItsFieldsRules) {
  for (const ElementKind& kind : elementKinds()) {
    SCOPED_TRACE(kind.letter);
    std::string out;
    ASSERT_EQ(runFitTable(std::string("--fields ") + kind.letter, out), 0) << out;
    std::istringstream lines(out);
    std::string header;
    std::getline(lines, header);
    std::string expected;
    for (const InputField& field : kind.fields) expected += std::string(field.key) + ",";
    expected += "mass_flow,reynolds,velocity,drop";
    if (kind.results.section) expected += ",k";
    EXPECT_EQ(header, expected);
    int rows = 0;
    for (std::string line; std::getline(lines, line); ++rows) {
      std::istringstream cells(line);
      std::vector<double> values;
      for (std::string cell; std::getline(cells, cell, ',');) values.push_back(std::stod(cell));
      ASSERT_EQ(values.size(), kind.fields.size() + (kind.results.section ? 5 : 4)) << line;
      for (std::size_t i = 0; i < kind.fields.size(); ++i)
        EXPECT_TRUE(keepsTo(kind.fields[i].rule, values[i])) << kind.fields[i].key << ": " << line;
      EXPECT_TRUE(std::isfinite(values[kind.fields.size() + 3])) << line;
    }
    EXPECT_GT(rows, 0);
  }
}

// The kinds a section heading of the accuracy document names before its
// colon: "## G and H: filter and valve" names G and H; "## Summary" none.
std::set<char> lettersOfSectionHeading(const std::string& line) {
  if (line.rfind("## ", 0) != 0) return {};
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos) return {};
  std::istringstream words(line.substr(3, colon - 3));
  std::set<char> letters;
  for (std::string word; words >> word;)
    if (word.size() == 1 && isCapital(word[0])) letters.insert(word[0]);
  return letters;
}

TEST(EveryKind, HasASectionInTheAccuracyDocument) {
  std::istringstream text(fileContent((kSourceRoot / "docs/accuracy.md").string()));
  std::set<char> sections;
  for (std::string line; std::getline(text, line);)
    for (const char letter : lettersOfSectionHeading(line))
      EXPECT_TRUE(sections.insert(letter).second) << letter << " has two sections";
  EXPECT_EQ(sections, kindLetters()) << "docs/accuracy.md: a section for each kind";
}

TEST(EveryKind, IsInTheDocumentsKindLists) {
  const std::set<char> kinds = kindLetters();
  EXPECT_EQ(lettersBetween("docs/guide.md", "| letter | element |", "\n\n", tableRowLetter), kinds)
      << "the user guide: the kind table";
  EXPECT_EQ(lettersBetween("docs/guide.md", "| file | system |", "\n\n", exampleRowLetter), kinds)
      << "the user guide: an example configuration of each kind";
  EXPECT_EQ(lettersBetween("docs/kirnov.1", "element kinds:", "\n.PP", manualBoldLetter), kinds)
      << "kirnov(1): the kind list";
  EXPECT_EQ(lettersBetween("docs/kirnov.cfg.5", "kind\tvalues", ".TE", manualTableLetter), kinds)
      << "kirnov.cfg(5): the values of each kind";
}

}  // namespace
}  // namespace kirnov
