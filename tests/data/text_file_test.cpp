// The whole-file writing under every saved file: a temporary file renamed
// over the old one, linked here without the console.
#include "files/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_directory.h"

namespace kirnov {
namespace {

TEST(TextFile, ReplacesTheOldFileWholeAndLeavesNoTemporaryFile) {
  TestDirectory directory;
  putFile("OLD.PDD", "a much longer earlier content\r\nof two lines\r\n");
  ::chmod("OLD.PDD", 0640);
  writeTextFile("OLD.PDD", {"new", "", "end"});
  EXPECT_EQ(fileContent("OLD.PDD"), "new\r\n\r\nend\r\n");
  EXPECT_EQ(directoryNames(), "OLD.PDD\n");
  struct stat info {};
  ASSERT_EQ(::stat("OLD.PDD", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
}

TEST(TextFile, AWriteProtectedFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "write protection does not hold for root";
  TestDirectory directory;
  putFile("KEEP.PDD", "kept\r\n");
  ::chmod("KEEP.PDD", 0444);
  EXPECT_THROW(writeTextFile("KEEP.PDD", {"new"}), TextFileError);
  EXPECT_EQ(fileContent("KEEP.PDD"), "kept\r\n");
  EXPECT_EQ(directoryNames(), "KEEP.PDD\n");
}

}  // namespace
}  // namespace kirnov
