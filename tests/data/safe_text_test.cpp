// Text from a configuration file or the command line on its way to an
// output: nothing of it may reach a terminal as a control.
#include "data/safe_text.h"

#include <gtest/gtest.h>

namespace kirnov::report {
namespace {

TEST(SafeText, ControlsAndBrokenUtf8BecomeStandIns) {
  struct Case {
    const char* text;
    const char* safe;
  };
  // Octal escapes, so that no letter after one is taken into it.
  const Case cases[] = {
      {"W. FRIC.", "W. FRIC."},
      {"A\033[2JB", "A?[2JB"},           // an escape sequence loses its ESC
      {"\t\r\n\177", "????"},            // C0 controls and DEL
      {"\303\234BER", "\303\234BER"},    // a valid two-byte character stays
      {"\342\202\254", "\342\202\254"},  // and a three-byte one
      {"\302\2332J", "?2J"},             // C1 control (CSI) in UTF-8
      {"\2332J", "?2J"},                 // a lone C1 byte
      {"AB\303", "AB?"},                 // a character cut by the 8-character tag
      {"\300\257", "??"},                // an overlong form
      {"\355\240\200", "???"},           // a surrogate
      {"\364\220\200\200", "????"},      // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_EQ(safeText(c.text), c.safe) << c.text;
    // Text is safe exactly when the stand-ins leave it as it is.
    EXPECT_EQ(isSafeText(c.text), std::string(c.text) == c.safe) << c.text;
  }
}

TEST(SafeText, CharactersAreCountedAndTakenWholeNotByBytes) {
  const std::string text = "\303\234BER \342\202\254";  // U+00DC, "BER ", U+20AC
  EXPECT_EQ(characterCount(text), 6u);
  EXPECT_EQ(firstCharacters(text, 1), "\303\234");
  EXPECT_EQ(firstCharacters(text, 5), "\303\234BER ");
  EXPECT_EQ(firstCharacters(text, 8), text);
}

TEST(SafeText, TagsLoseTheirTrailingBlanksOnly) {
  EXPECT_EQ(trimmedTag("SMTH 90 "), "SMTH 90");
  EXPECT_EQ(trimmedTag("  PUMP  "), "  PUMP");
  EXPECT_EQ(trimmedTag("        "), "");
}

}  // namespace
}  // namespace kirnov::report
