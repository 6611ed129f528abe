#include "calculation/kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kirnov {
namespace {

// The kinds have the letters from A on, in the table's order.
TEST(ElementKinds, LettersInEitherCaseFindTheirKind) {
  char c = 'A';
  for (const ElementKind& kind : elementKinds()) {
    EXPECT_EQ(kind.letter, c);
    EXPECT_EQ(findKind(c), &kind);
    EXPECT_EQ(findKind(static_cast<char>(c + 32)), &kind);
    ++c;
  }
  EXPECT_EQ(c, 'A' + static_cast<int>(kKindCount));
  // The letter after the last kind's, in either case, and letters around A.
  for (char none : {c, static_cast<char>(c + 32), '@', '[', ' ', '\n', '\0'})
    EXPECT_EQ(findKind(none), nullptr) << int(none);
}

TEST(ElementKinds, FixedTagsAreEightCharacters) {
  for (const ElementKind& kind : elementKinds()) {
    if (kind.tag != nullptr) {
      EXPECT_EQ(std::string(kind.tag).size(), 8u) << kind.letter;
    }
  }
  EXPECT_EQ(findKind('K')->tag, nullptr);
}

// Every kind's field list: file lines and change prompts each numbered 1..n
// once (a filter's or valve's two coefficients share the one line and prompt
// of the chosen one), keys distinct, and the equation's coefficients among
// the fields.
TEST(ElementKinds, FieldListsNumberTheFileLinesAndPromptsOnce) {
  for (const ElementKind& kind : elementKinds()) {
    SCOPED_TRACE(std::string(1, kind.letter));
    std::set<int> fileLines;
    std::set<int> prompts;
    std::set<std::string> keys;
    for (const InputField& field : kind.fields) {
      fileLines.insert(field.filePosition);
      prompts.insert(field.changePosition);
      EXPECT_TRUE(keys.insert(field.key).second) << field.key;
      EXPECT_EQ(std::string(field.key).find_first_not_of("abcdefghijklmnopqrstuvwxyz_"),
                std::string::npos)
          << field.key;
    }
    const std::size_t count = kind.equation ? 1 : kind.fields.size();
    EXPECT_EQ(fileLines.size(), count);
    EXPECT_EQ(prompts.size(), count);
    EXPECT_EQ(*fileLines.begin(), 1);
    EXPECT_EQ(*fileLines.rbegin(), static_cast<int>(count));
    EXPECT_EQ(*prompts.begin(), 1);
    EXPECT_EQ(*prompts.rbegin(), static_cast<int>(count));
    if (kind.equation) {
      Element element;
      element.*kind.equation->letter = 'a';
      ASSERT_EQ(activeFields(kind, element, FieldOrder::file).size(), 1u);
      EXPECT_EQ(activeFields(kind, element, FieldOrder::file)[0]->member,
                kind.equation->massFlowCoefficient);
      element.*kind.equation->letter = 'B';
      ASSERT_EQ(activeFields(kind, element, FieldOrder::file).size(), 1u);
      EXPECT_EQ(activeFields(kind, element, FieldOrder::file)[0]->member,
                kind.equation->volumeFlowCoefficient);
      element.*kind.equation->letter = 'C';
      EXPECT_TRUE(activeFields(kind, element, FieldOrder::file).empty());
    }
  }
}

}  // namespace
}  // namespace kirnov
