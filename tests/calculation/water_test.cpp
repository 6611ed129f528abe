// The water formulations against the check values their releases publish.
#include "calculation/water.h"

#include <gtest/gtest.h>

namespace kirnov {
namespace {

TEST(Water, MeetsThePublishedCheckValues) {
  // Industrial formulation 1997, region 1 check table: specific volume at
  // 300 K and 3 MPa, 300 K and 80 MPa, 500 K and 3 MPa.
  EXPECT_NEAR(1 / waterLiquidDensity(300, 3e6), 0.100215168e-2, 1e-11);
  EXPECT_NEAR(1 / waterLiquidDensity(300, 80e6), 0.971180894e-3, 1e-12);
  EXPECT_NEAR(1 / waterLiquidDensity(500, 3e6), 0.120241800e-2, 1e-11);
  // Its saturation equation: 300 K, 500 K, 600 K, in MPa.
  EXPECT_NEAR(waterSaturationPressure(300) / 1e6, 0.353658941e-2, 1e-11);
  EXPECT_NEAR(waterSaturationPressure(500) / 1e6, 0.263889776e1, 1e-8);
  EXPECT_NEAR(waterSaturationPressure(600) / 1e6, 0.123443146e2, 1e-7);
  // The 2008 viscosity formulation: 298.15 K at 998 kg/m^3 and at 1200
  // kg/m^3, in micropascal seconds.
  EXPECT_NEAR(waterViscosity(298.15, 998) * 1e6, 889.735100, 1e-6);
  EXPECT_NEAR(waterViscosity(298.15, 1200) * 1e6, 1437.649467, 1e-6);
}

}  // namespace
}  // namespace kirnov
