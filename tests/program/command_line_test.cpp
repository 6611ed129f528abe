#include "program/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/exit_status.h"

namespace kirnov {
namespace {

TEST(CommandLine, AnswersHelpAndVersionAndRefusesAnythingElse) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::optional<int> status;
    std::string out;  // its first line
    std::string err;
  };
  const Case cases[] = {
      {{}, std::nullopt, "", ""},
      {{"--version"}, kExitOk, "kirnov 1.0", ""},
      {{"--help"}, kExitOk, "usage: kirnov [--help | --version]", ""},
      {{"-h"}, kExitUsage, "", "kirnov: unknown argument '-h' (see kirnov --help)\n"},
      {{"LAST"}, kExitUsage, "", "kirnov: unknown argument 'LAST' (see kirnov --help)\n"},
      {{"--help", "x"}, kExitUsage, "", "kirnov: unknown argument 'x' (see kirnov --help)\n"},
      {{"--help", "--version"},
       kExitUsage,
       "",
       "kirnov: too many arguments: --help and --version each come alone\n"},
      {{"\x1b[2J"}, kExitUsage, "", "kirnov: unknown argument '?[2J' (see kirnov --help)\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    std::string err;
    const std::string shown = c.arguments.empty() ? "no arguments" : std::string(c.arguments[0]);
    EXPECT_EQ(handleCommandLine(c.arguments, out, err), c.status) << shown;
    EXPECT_EQ(out.substr(0, out.find('\n')), c.out) << shown;
    EXPECT_EQ(err, c.err) << shown;
  }
}

TEST(CommandLine, HelpNamesBothOptions) {
  std::string out;
  std::string err;
  const std::vector<std::string_view> help = {"--help"};
  handleCommandLine(help, out, err);
  EXPECT_NE(out.find("\n  --help "), std::string::npos);
  EXPECT_NE(out.find("\n  --version "), std::string::npos);
}

}  // namespace
}  // namespace kirnov
