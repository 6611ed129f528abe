#include "model/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "model/reader.h"

namespace kirnov {
namespace {

struct Case {
  double value;
  int width;
  int decimals;  // -1: scientific
  const char* text;
};

std::string formatted(const Case& c) {
  return c.decimals < 0 ? formatScientific(c.value, c.width)
                        : formatFixed(c.value, c.width, c.decimals);
}

TEST(NumberFormats, ReferenceTable) {
  const Case cases[] = {
      {1.5, 9, -1, " 1.50E+00"},  {0.0361, 9, -1, " 3.61E-02"},
      {-2.5, 9, -1, "-2.50E+00"}, {9.996, 9, -1, " 1.00E+01"},
      {0, 9, -1, " 0.00E+00"},    {100, 10, -1, " 1.000E+02"},
      {12345, 8, -1, " 1.2E+04"}, {123456.7, 12, -1, " 1.23457E+05"},
      {1.049, 5, 3, "1.049"},     {12.5, 5, 3, "12.500"},
      {0.8643, 7, 4, " 0.8643"},  {98.77, 6, 1, "  98.8"},
      {-1.5, 6, 2, " -1.50"},     {0.004, 6, 2, "  0.00"},
      {0.02345, 7, 5, "0.02345"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatted(c), c.text) << c.value;
}

TEST(NumberFormats, RoundingAndWidthEdges) {
  const Case cases[] = {
      // a negative value that rounds to zero keeps its sign
      {-0.001, 6, 2, " -0.00"},
      // halves go away from zero, also past the twelfth-digit step
      {0.125, 5, 2, " 0.13"},
      {-0.125, 6, 2, " -0.13"},
      {2.5, 3, 0, "  3"},
      // a carry that reaches the integer part
      {0.996, 6, 2, "  1.00"},
      {0.006, 6, 2, "  0.01"},
      {0.0049, 6, 2, "  0.00"},
      // narrow widths give the 8-character text, wide ones stop at 11 digits
      {1.5, 3, -1, " 1.5E+00"},
      {1.0 / 3, 20, -1, "    3.3333333333E-01"},
      {123456789012345.0, 6, 0, "123456789010000"},
      // three exponent digits are written in full
      {1.5e-300, 9, -1, " 1.50E-300"},
      {-2.0e120, 9, -1, "-2.00E+120"},
      // the carry of the mantissa raises the exponent
      {9.9996e-10, 9, -1, " 1.00E-09"},
      {-0.0, 9, -1, " 0.00E+00"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatted(c), c.text) << c.value;
}

TEST(NumberFormats, UndefinedValueIsNeverANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The marker fills no more than its field, so that a row keeps its columns.
  EXPECT_EQ(formatScientific(nan, 9), "UNDEFINED");
  EXPECT_EQ(formatScientific(-inf, 12), "   UNDEFINED");
  EXPECT_EQ(formatScientific(nan, 8), "   UNDEF");
  EXPECT_EQ(formatFixed(inf, 6, 2), " UNDEF");
  EXPECT_EQ(formatFixed(nan, 5, 3), "UNDEF");
  EXPECT_EQ(formatFixed(nan, 4, 2), " UND");
}

// A number typed with at most 11 significant digits comes back from its
// widest scientific text as the same double, and from the file width (12)
// as the value rounded to 6 digits.
TEST(NumberFormats, TypedNumbersReadBackFromTheirText) {
  const std::pair<double, double> cases[] = {
      {1.5, 1.5},
      {0.0361, 0.0361},
      {5.6e-5, 5.6e-5},
      {386.088, 386.088},
      {3.141592654, 3.14159},
      {0.0000123456789, 1.23457e-5},
      {-2.5e-300, -2.5e-300},
      {12345678901.0, 1.23457e10},
  };
  for (const auto& [typed, filed] : cases) {
    const std::string widest = formatScientific(typed, 17);
    const std::string file = formatScientific(typed, 12);
    TextLineSource source(widest + "\n" + file + "\n");
    Reader reader(source);
    double value = 0;
    ASSERT_EQ(reader.readNumber(value), ReadStatus::ok) << widest;
    EXPECT_EQ(value, typed) << widest;
    reader.endLine();
    ASSERT_EQ(reader.readNumber(value), ReadStatus::ok) << file;
    EXPECT_EQ(value, filed) << file;
  }
}

TEST(NumberFormats, Integers) {
  EXPECT_EQ(formatInteger(7, 3), "  7");
  EXPECT_EQ(formatInteger(-12, 2), "-12");
  EXPECT_EQ(formatInteger(1991, 0), "1991");
}

// The month, day and year of every date the program writes: the results
// table's date line and the listing of the saved configurations.
TEST(NumberFormats, TwoDigitsOfADate) {
  const std::pair<int, const char*> cases[] = {{4, "04"},    {12, "12"},  {0, "00"}, {1991, "91"},
                                               {2000, "00"}, {126, "26"}, {-1, "99"}};
  for (const auto& [value, shown] : cases) EXPECT_EQ(twoDigits(value), shown) << value;
}

}  // namespace
}  // namespace kirnov
