// The screens' words of every kind: texts for each kind of the kind table,
// its input screen's title and steps, and for every one of its fields an
// input prompt on a line of its own, a review label, a change prompt and a
// place among the change screen's prompts.
#include "screens/kind_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace kirnov {
namespace {

TEST(KindTexts, EveryFieldOfEveryKindHasItsTexts) {
  ASSERT_EQ(kindTexts().size(), elementKinds().size());
  for (const ElementKind& kind : elementKinds()) {
    SCOPED_TRACE(std::string(1, kind.letter));
    const KindTexts& texts = textsOf(kind);
    EXPECT_EQ(texts.letter, kind.letter);
    EXPECT_EQ(texts.word != nullptr, kind.equation != nullptr) << "the filter's and valve's word";
    EXPECT_NE(std::string(texts.title), "");
    EXPECT_NE(texts.input, nullptr);
    EXPECT_NE(texts.change, nullptr);
    std::set<int> places;
    std::set<int> inputLines;
    for (const InputField& field : kind.fields) {
      const FieldTexts& words = textsOf(kind, field);
      EXPECT_EQ(std::string(words.key), field.key);
      EXPECT_NE(std::string(words.reviewLabel), "") << field.key;
      EXPECT_NE(std::string(words.changePrompt), "") << field.key;
      places.insert(words.changePosition);
      // Below the title and the note, each prompt on a line of its own.
      EXPECT_GT(words.input.line, std::max(7, texts.note.line)) << field.key;
      EXPECT_LE(words.input.line, 25) << field.key;
      EXPECT_NE(std::string(words.input.text), "") << field.key;
      EXPECT_TRUE(inputLines.insert(words.input.line).second) << field.key << " shares its line";
    }
    // Places 1..n once; a filter's or valve's two coefficients share the
    // one prompt of the chosen one.
    const std::size_t count = kind.equation ? 1 : kind.fields.size();
    ASSERT_EQ(places.size(), count);
    EXPECT_EQ(*places.begin(), 1);
    EXPECT_EQ(*places.rbegin(), static_cast<int>(count));
    for (const FieldTexts& words : texts.fields)
      EXPECT_NE(findField(kind, words.key), nullptr) << words.key << " is no field of the kind";
  }
}

}  // namespace
}  // namespace kirnov
