/*
 * Checks the table of kinds: which characters findKind accepts, and the length of the tags that
 * are set.
 */
#include "calc/kinds.h"

#include <gtest/gtest.h>

namespace kirnov {
namespace {

TEST(ElementKinds, LettersInEitherCaseFindTheirKind) {
  for (char c = 'A'; c <= 'K'; ++c) {
    // Stops the test here on null, before the next line dereferences it.
    ASSERT_NE(findKind(c), nullptr);
    EXPECT_EQ(findKind(c)->letter, c);
    // ASCII lower case lies 32 above upper case: 'A' 65, 'a' 97.
    EXPECT_EQ(findKind(static_cast<char>(c + 32)), findKind(c));
  }
  for (char c : {'L', 'l', '@', '[', ' ', '\n', '\0'}) EXPECT_EQ(findKind(c), nullptr) << int(c);
}

TEST(ElementKinds, FixedTagsAreEightCharacters) {
  for (const ElementKind& kind : elementKinds()) {
    if (kind.tag != nullptr) {
      EXPECT_EQ(std::string(kind.tag).size(), 8u) << kind.letter;
    }
  }
  // A null tag is allowed, so the loop skips K.
  EXPECT_EQ(findKind('K')->tag, nullptr);
}

}  // namespace
}  // namespace kirnov
