// The whole-file writing under every saved file: a temporary file renamed
// over the old one, linked here without the console.
#include "data/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "permission_overrides.h"
#include "test_directory.h"

namespace kirnov {
namespace {

TEST(TextFile, ReplacesTheOldFileWholeAndLeavesNoTemporaryFile) {
  TestDirectory directory;
  putFile("OLD.PDD", "a much longer earlier content\r\nof two lines\r\n");
  ::chmod("OLD.PDD", 0640);
  ASSERT_FALSE(writeTextFile("OLD.PDD", {"new", "", "end"}));
  EXPECT_EQ(fileContent("OLD.PDD"), "new\r\n\r\nend\r\n");
  EXPECT_EQ(directoryNames(), "OLD.PDD\n");
  struct stat info {};
  ASSERT_EQ(::stat("OLD.PDD", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
}

// Decided by the file's own write bits, so that root, whom every access
// check lets through, is refused too.
TEST(TextFile, AWriteProtectedFileIsNotReplaced) {
  TestDirectory directory;
  putFile("KEEP.PDD", "kept\r\n");
  ::chmod("KEEP.PDD", 0444);
  const auto refused = [] { return writeTextFile("KEEP.PDD", {"new"}).has_value(); };
  if (::geteuid() == 0) {
    // Write protection holds for root only without its overriding capabilities.
    const std::optional<bool> result = checkWithoutOverrides(refused);
    if (!result) GTEST_SKIP() << "root could not give up its permission overrides";
    EXPECT_TRUE(*result) << "the protected file was replaced";
  } else {
    EXPECT_TRUE(refused());
  }
  EXPECT_EQ(fileContent("KEEP.PDD"), "kept\r\n");
  EXPECT_EQ(directoryNames(), "KEEP.PDD\n");
}

// A file that cannot be made returns its fault, and every later step returns
// that same fault instead of writing or renaming anything; a step out of
// order (a write before the file is made, a second place) is a fault too.
TEST(TextFile, AStepAfterAFaultReturnsTheFirstFault) {
  TestDirectory directory;
  ASSERT_EQ(::mkdir("DIR.PDD", 0755), 0);
  TextFileOutput refused("DIR.PDD");
  const std::optional<FileFault> made = refused.create();
  ASSERT_TRUE(made);
  EXPECT_EQ(writeFaultText(*made), "cannot write the file DIR.PDD: Is a directory");
  for (const std::optional<FileFault>& later :
       {refused.write({"new"}), refused.place(), refused.create()}) {
    ASSERT_TRUE(later);
    EXPECT_EQ(later->reason, made->reason);
  }

  TextFileOutput early("EARLY.PDD");
  EXPECT_TRUE(early.write({"before it is made"}));
  TextFileOutput twice("TWICE.PDD");
  ASSERT_FALSE(twice.create());
  ASSERT_FALSE(twice.commit({"once"}));
  EXPECT_TRUE(twice.place());
  EXPECT_EQ(fileContent("TWICE.PDD"), "once\r\n");
  EXPECT_EQ(directoryNames(), "DIR.PDD\nTWICE.PDD\n");
}

}  // namespace
}  // namespace kirnov
