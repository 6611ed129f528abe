// A gauge pressure is read from an atmosphere: the standard one unless
// another is given, and shown back against the same one.
#include <gtest/gtest.h>

#include "data/unit_table.h"

namespace kirnov {
namespace {

struct GaugeCase {
  const char* spelling;
  double typed;
  double atmosphere;  // psia
  double psia;
};

TEST(GaugePressure, ReadsFromTheAtmosphereGiven) {
  const double psiPerKpa = 1 / 6.894757293168361;
  const GaugeCase cases[] = {
      {"psig", 0, kStandardAtmospherePsia, kStandardAtmospherePsia},
      {"psig", 85.3, kStandardAtmospherePsia, 85.3 + kStandardAtmospherePsia},
      {"PSIG", 10, 12.2, 22.2},
      {"kPag", 100, kStandardAtmospherePsia, 100 * psiPerKpa + kStandardAtmospherePsia},
      {"barg", 2, 14, 200 * psiPerKpa + 14},
      {"psia", 30, 12.2, 30},
      {"kPa", 101.325, 12.2, 101.325 * psiPerKpa},
  };
  for (const GaugeCase& c : cases) {
    const Unit* unit = findUnit(c.spelling, Dimension::absolutePressure);
    ASSERT_NE(unit, nullptr) << c.spelling;
    EXPECT_DOUBLE_EQ(toProgramUnits(*unit, c.typed, c.atmosphere), c.psia) << c.spelling;
    EXPECT_NEAR(fromProgramUnits(*unit, c.psia, c.atmosphere), c.typed, 1e-12) << c.spelling;
  }
  // 101325 Pa.
  EXPECT_DOUBLE_EQ(kStandardAtmospherePsia * 6894.757293168361, 101325);
}

TEST(GaugePressure, IsNoDifferenceOfPressures) {
  for (const char* spelling : {"psia", "psig", "kPag", "barg", "PSIA"})
    EXPECT_EQ(findUnit(spelling, Dimension::pressure), nullptr) << spelling;
  for (const char* spelling : {"ft", "m", "in", "ftH2O", "inHg"})
    EXPECT_EQ(findUnit(spelling, Dimension::absolutePressure), nullptr) << spelling;
}

}  // namespace
}  // namespace kirnov
