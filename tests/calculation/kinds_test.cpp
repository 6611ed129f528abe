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
  // The letter after the last kind's, in either case, and letters around A.
  for (char none : {c, static_cast<char>(c + 32), '@', '[', ' ', '\n', '\0'})
    EXPECT_EQ(findKind(none), nullptr) << int(none);
}

// Every kind's field list: keys distinct and in lower case with
// underscores, and a filter's or valve's equation letter choosing one of its
// two coefficients.
TEST(ElementKinds, FieldKeysAndTheChosenCoefficient) {
  for (const ElementKind& kind : elementKinds()) {
    SCOPED_TRACE(std::string(1, kind.letter));
    std::set<std::string> keys;
    for (const InputField& field : kind.fields) {
      EXPECT_TRUE(keys.insert(field.key).second) << field.key;
      EXPECT_EQ(std::string(field.key).find_first_not_of("abcdefghijklmnopqrstuvwxyz_"),
                std::string::npos)
          << field.key;
    }
    if (kind.equation) {
      Element element;
      element.*kind.equation->letter = 'a';
      ASSERT_EQ(activeFields(kind, element).size(), 1u);
      EXPECT_EQ(activeFields(kind, element)[0]->member, kind.equation->massFlowCoefficient);
      element.*kind.equation->letter = 'B';
      ASSERT_EQ(activeFields(kind, element).size(), 1u);
      EXPECT_EQ(activeFields(kind, element)[0]->member, kind.equation->volumeFlowCoefficient);
      element.*kind.equation->letter = 'C';
      EXPECT_TRUE(activeFields(kind, element).empty());
    } else {
      EXPECT_EQ(activeFields(kind, Element{}).size(), kind.fields.size());
    }
  }
}

}  // namespace
}  // namespace kirnov
