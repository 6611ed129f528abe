// The files of one save put in place all or none. A rename that fails is
// made to fail here, and a signal made to come right after the first
// rename, by a stand-in for rename in this test program that hands every
// other call to the system's own.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "console/console.h"
#include "data/text_file.h"
#include "pseudo_terminal.h"
#include "test_directory.h"

namespace {

// The target whose rename fails with EIO, and the signal raised after the
// next rename that succeeds; none when empty or 0.
std::string failingTarget;
int signalAfterRename = 0;

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  using SystemRename = int (*)(const char*, const char*);
  static const auto system = reinterpret_cast<SystemRename>(::dlsym(RTLD_NEXT, "rename"));
  if (!failingTarget.empty() && failingTarget == to) {
    errno = EIO;
    return -1;
  }
  const int result = system(from, to);
  if (result == 0 && signalAfterRename != 0) {
    const int signal = signalAfterRename;
    signalAfterRename = 0;
    ::raise(signal);
  }
  return result;
}

namespace kirnov {
namespace {

TEST(FileSet, AFailedRenamePutsBackTheFilesAlreadyReplaced) {
  TestDirectory directory;
  putFile("LAST.CFG", "the analysis before\r\n");
  putFile("LAST.PDD", "its results\r\n");
  failingTarget = "LAST.PDD";
  const std::optional<FileFault> fault =
      writeTextFiles({{"LAST.CFG", {"new"}}, {"PUMP.CFG", {"new"}}, {"LAST.PDD", {"new"}}});
  ASSERT_TRUE(fault) << "the failed rename was not reported";
  EXPECT_EQ(writeFaultText(*fault), "cannot write the file LAST.PDD: Input/output error");
  failingTarget.clear();
  EXPECT_EQ(fileContent("LAST.CFG"), "the analysis before\r\n");
  EXPECT_EQ(fileContent("LAST.PDD"), "its results\r\n");
  EXPECT_EQ(directoryNames(), "LAST.CFG\nLAST.PDD\n") << "PUMP.CFG, new, is removed again";
}

// A signal that comes while the files are put in place waits for the last
// rename: the program ends with every file of the save in place, and its
// note on the terminal says so.
TEST(FileSet, ASignalBetweenTheRenamesComesAfterTheLastWithATrueNote) {
  TestDirectory directory;
  putFile("LAST.CFG", "the analysis before\r\n");
  putFile("LAST.PDD", "its results\r\n");
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.open()) << "no pseudo-terminal";
  const pid_t child = ::fork();
  if (child == 0) {
    for (int fd = 0; fd <= 2; ++fd) ::dup2(terminal.terminal(), fd);
    Console console;
    console.start(::_exit);
    signalAfterRename = SIGTERM;
    const bool failed = writeTextFiles({{"LAST.CFG", {"new"}}, {"LAST.PDD", {"new"}}}).has_value();
    ::_exit(failed ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the signal did not end the program";
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(fileContent("LAST.CFG"), "new\r\n");
  EXPECT_EQ(fileContent("LAST.PDD"), "new\r\n");
  EXPECT_EQ(directoryNames(), "LAST.CFG\nLAST.PDD\n");
  const std::string shown = terminal.sentUntil("saved");
  EXPECT_NE(shown.find("kirnov: ended by a signal after the files were saved"), std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("nothing was saved"), std::string::npos);
}

}  // namespace
}  // namespace kirnov
