// The pipe and material tables: nominal sizes as they are written, bores
// where the schedule names part, and the refusals that name what is held.
#include "calculation/pipe_sizes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace kirnov {
namespace {

// Whole numbers, decimals, fractions and a whole number joined to a proper fraction by a hyphen
// are read: "1-1/2" gives 1 + 1/2 = 1.5. A zero denominator, a fraction part above one, a sign, a
// trailing point, a space or a unit gives nullopt.
TEST(PipeSizes, ReadsNominalSizesAsTheyAreWritten) {
  const struct {
    const char* text;
    std::optional<double> nps;
  } cases[] = {
      {"2", 2.0},
      {"1.5", 1.5},
      {"1-1/2", 1.5},
      {"3/4", 0.75},
      {".5", 0.5},
      {"24", 24.0},
      {"", std::nullopt},
      {"1-", std::nullopt},
      {"1/0", std::nullopt},
      {"1-3/2", std::nullopt},
      {"-1/2", std::nullopt},
      {"1.", std::nullopt},
      {"1 1/2", std::nullopt},
      {"2in", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1-1/2/3", std::nullopt},
  };
  // Two empty optionals compare equal, so one check serves both halves of the table; the sizes are
  // exact in binary and need no tolerance.
  for (const auto& c : cases) EXPECT_EQ(nominalSizeOf(c.text), c.nps) << c.text;
  EXPECT_EQ(nominalSizeText(1.5), "1-1/2");
  EXPECT_EQ(nominalSizeText(2.2), "2.2");
}

// The rows stand in pairs around the size where the names part: 40 and STD agree at NPS 10 but
// give 11.938 and 12.000 at 12; 80 and XS agree at 8 but not at 10.
TEST(PipeSizes, StdAndXsPartFromTheNumberedSchedules) {
  const struct {
    double nps;
    const char* schedule;
    double inside;
  } cases[] = {
      {10, "40", 10.020}, {10, "STD", 10.020}, {12, "40", 11.938},    {12, "STD", 12.000},
      {8, "80", 7.625},   {8, "XS", 7.625},    {10, "80", 9.562},     {10, "XS", 9.750},
      {2, "40", 2.067},   {2, "40S", 2.067},   {0.125, "10S", 0.307},
  };
  for (const auto& c : cases) {
    const Lookup<PipeBore> bore = pipeBore(c.nps, c.schedule);
    ASSERT_TRUE(bore.value) << bore.fault;
    EXPECT_EQ(bore.value->inside, c.inside) << c.nps << " " << c.schedule;
    // The tolerance covers only the rounding of the subtraction.
    EXPECT_NEAR(bore.value->outside - 2 * bore.value->wall, c.inside, 1e-12);
  }
}

TEST(PipeSizes, RefusesWithWhatTheTablesHold) {
  EXPECT_EQ(pipeBore(0.1, "40").fault,
            "the pipe tables have no NPS 0.1; the nearest they hold: 1/8");
  EXPECT_EQ(pipeBore(7, "40").fault,
            "the pipe tables have no NPS 7; the nearest they hold: 6 and 8");
  EXPECT_EQ(pipeBore(3.5, "160").fault,
            "the pipe tables have no schedule \"160\" for NPS 3-1/2; its schedules: 10, 30, 40, "
            "STD, 80, XS, 5S, 10S, 40S, 80S");
  // A NaN compares false with every size, so it has no neighbours and the whole range is named.
  EXPECT_NE(pipeBore(std::nan(""), "40").fault.find("the nearest they hold: 1/8 to 24"),
            std::string::npos);
  EXPECT_FALSE(pipeBore(2, "sch40").value);
  EXPECT_EQ(materialNamed("steel").fault.rfind("no material \"steel\"; the materials: ", 0), 0u);
}

TEST(PipeSizes, MaterialsOfARangeTakeItsGeometricMiddle) {
  for (const Material& material : materials()) {
    EXPECT_LE(material.least, material.most) << material.name;
    // For concrete, sqrt(0.012 * 0.12) = sqrt(0.00144), about 0.03795.
    EXPECT_NEAR(material.roughness, std::sqrt(material.least * material.most), 1e-15)
        << material.name;
    EXPECT_TRUE(material.source && *material.source) << material.name;
  }
  const Lookup<Material> concrete = materialNamed("concrete");
  ASSERT_TRUE(concrete.value);
  EXPECT_EQ(concrete.value->least, 0.012);
  EXPECT_EQ(concrete.value->most, 0.12);
  EXPECT_NEAR(concrete.value->roughness, 0.03795, 1e-5);
}

}  // namespace
}  // namespace kirnov
