// Axis ranges with ticks at 1, 2 or 5 times a power of ten, and the texts of
// ticks and labels.
#include "drawing/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kirnov {
namespace {

// The mantissa of a step: 1, 2 or 5 for a nice one.
double mantissa(double step) { return step / std::pow(10.0, std::floor(std::log10(step) + 1e-9)); }

TEST(AxisTicks, ExpandedAxesEndOnTicksOfOneTwoOrFive) {
  const struct {
    double low, high;
    int ticks;
    double axisLow, axisHigh, step;
  } cases[] = {
      {98.43, 100.07, 6, 98.0, 100.5, 0.5},  // a profile that loses 1.5 psi of 100
      {0, 5.9, 6, 0, 6, 1},
      {0, 1.06, 4, 0, 1.5, 0.5},
      {-1.6, 8.2, 6, -2, 10, 2},
      {0.000123, 0.000456, 5, 0.0001, 0.0005, 0.0001},
      {2e6, 9.5e6, 5, 2e6, 1e7, 2e6},
      {3, 3, 5, 2.6, 3.4, 0.2},  // one value: widened by a tenth either way
      {0, 0, 5, -1, 1, 0.5},     // zero: widened by one
      {5, 1, 4, 1, 5, 1},        // the ends in either order
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
    const AxisScale axis = expandedAxis(c.low, c.high, c.ticks);
    EXPECT_NEAR(axis.low, c.axisLow, c.step * 1e-9);
    EXPECT_NEAR(axis.high, c.axisHigh, c.step * 1e-9);
    EXPECT_NEAR(axis.step, c.step, c.step * 1e-12);
    ASSERT_FALSE(axis.ticks.empty());
    EXPECT_NEAR(axis.ticks.front(), axis.low, c.step * 1e-9);
    EXPECT_NEAR(axis.ticks.back(), axis.high, c.step * 1e-9);
  }
}

TEST(AxisTicks, AnyRangeGetsAFewNiceTicksInside) {
  for (double low : {-3e5, -1.0, 0.0, 0.013, 7.0, 99.9}) {
    for (double width : {1e-6, 0.37, 1.0, 42.0, 5e4}) {
      for (bool expand : {true, false}) {
        SCOPED_TRACE(testing::Message() << low << " + " << width << (expand ? " expanded" : ""));
        const AxisScale axis =
            expand ? expandedAxis(low, low + width, 6) : fixedAxis(low, low + width, 6);
        const double m = mantissa(axis.step);
        EXPECT_TRUE(std::fabs(m - 1) < 1e-9 || std::fabs(m - 2) < 1e-9 || std::fabs(m - 5) < 1e-9)
            << m;
        // The data inside the ends, but for the rounding of the last digits.
        const double rounding = std::fabs(low) * 1e-14;
        EXPECT_LE(axis.low, low + rounding);
        EXPECT_GE(axis.high, low + width - rounding);
        EXPECT_GE(axis.ticks.size(), expand ? 3u : 2u);
        EXPECT_LE(axis.ticks.size(), 8u);
        for (double tick : axis.ticks) {
          EXPECT_GE(tick, axis.low - axis.step * 1e-9);
          EXPECT_LE(tick, axis.high + axis.step * 1e-9);
        }
      }
    }
  }
}

TEST(AxisTicks, FixedAxisKeepsItsEnds) {
  const AxisScale axis = fixedAxis(0.25, 2, 8);  // a curve from a quarter to twice 1 lbm/s
  EXPECT_EQ(axis.low, 0.25);
  EXPECT_EQ(axis.high, 2);
  EXPECT_EQ(axis.step, 0.5);
  ASSERT_EQ(axis.ticks.size(), 4u);
  EXPECT_NEAR(axis.ticks.front(), 0.5, 1e-12);
  EXPECT_NEAR(axis.ticks.back(), 2.0, 1e-12);
}

TEST(AxisTicks, EndsThatAreNoNumbersGiveZeroToOne) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (auto [low, high] : {std::pair{nan, 1.0}, {0.0, inf}, {-1e308, 1e308}}) {
    const AxisScale axis = expandedAxis(low, high, 5);
    EXPECT_EQ(axis.low, 0);
    EXPECT_EQ(axis.high, 1);
    EXPECT_EQ(axis.ticks.size(), 6u);
  }
}

TEST(AxisTicks, TickTexts) {
  const struct {
    double value, step;
    const char* text;
  } cases[] = {
      {98.4, 0.2, "98.4"},   {100, 0.5, "100.0"},
      {100, 10, "100"},      {0.30000000000000004, 0.1, "0.3"},
      {-1e-17, 0.1, "0.0"},  {0.00025, 0.00005, "0.00025"},
      {3e-7, 1e-7, "3e-07"}, {2e7, 5e6, "2.0e+07"},
      {-2, 1, "-2"},
  };
  for (const auto& c : cases) EXPECT_EQ(tickText(c.value, c.step), c.text) << c.value;
}

TEST(AxisTicks, LabelNumbers) {
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {1.0620990520874203, 3, "1.06"},
      {0.000531, 3, "0.000531"},
      {12.5, 3, "12.5"},
      {100, 6, "100"},
      {0.33086774, 3, "0.331"},
      {1.4908053, 4, "1.491"},
      {0, 3, "0"},
      {-2.5, 3, "-2.5"},
      {2.5e-5, 3, "2.50e-05"},
      {3.2e7, 3, "3.20e+07"},
      {std::nan(""), 3, "undefined"},
  };
  for (const auto& c : cases) EXPECT_EQ(labelNumber(c.value, c.digits), c.text) << c.value;
}

}  // namespace
}  // namespace kirnov
