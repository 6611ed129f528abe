// The configuration text without the console: a fault is handed back with
// its line, never ends anything, and a valid file is written back line for
// line.
#include "data/config_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calculation/kinds.h"
#include "data/kind_records.h"
#include "test_directory.h"
#include "worked_systems.h"

namespace kirnov {
namespace {

const char* const kHeader =
    " 5.60000E-05      VISCOSITY IN LBM/IN/S\r\n"
    " 3.61000E-02      DENSITY IN LBM/IN^3\r\n";

TEST(ConfigurationText, FaultIsReportedWithItsLineAndTheModelFilledSoFar) {
  SystemModel system;
  const auto fault = parseConfiguration(std::string(kHeader) + " 1.0O0E+00\r\n", system);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->line, 3);
  EXPECT_EQ(faultText(*fault), "line 3: the flow rate is not a valid number");
  EXPECT_EQ(system.viscosity, 5.6e-5);
  EXPECT_EQ(system.density, 0.0361);
  EXPECT_EQ(system.massFlow, 0);
}

TEST(ConfigurationText, TextThatEndsEarlyIsAFaultOfNoLine) {
  SystemModel system;
  const auto fault = parseConfiguration(kHeader, system);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->line, 0);
  EXPECT_EQ(faultText(*fault), "it ends after line 2, before the flow rate");
  EXPECT_EQ(faultText(*parseConfiguration("", system)), "it is empty");
}

// The mixed example is the worked water line, every kind (the pipe twice);
// read and written again it is the same text.
TEST(ConfigurationText, ExampleReadsAndWritesBackLineForLine) {
  const std::filesystem::path example =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples" /
      "MIXED.CFG";
  const std::string content = fileContent(example.string());
  SystemModel system;
  ASSERT_FALSE(parseConfiguration(content, system).has_value());
  const SystemModel line = worked::workedWaterSystem();
  ASSERT_EQ(system.elementCount, line.elementCount);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(line.elementCount); ++i) {
    const Element& want = line.elements[i];
    const Element& got = system.elements[i];
    EXPECT_EQ(got.elemType, want.elemType) << i;
    EXPECT_EQ(got.elemTag, want.elemTag) << i;
    const ElementKind& kind = *findKind(want.elemType);
    if (kind.equation) {
      EXPECT_EQ(got.*kind.equation->letter, want.*kind.equation->letter) << i;
    }
    for (const InputField* field : fileFields(kind, want))
      EXPECT_EQ(got.*field->member, want.*field->member) << i << " " << field->key;
  }
  std::string written;
  for (const std::string& line : configurationLines(system)) written += line + "\r\n";
  EXPECT_EQ(written, content);
}

}  // namespace
}  // namespace kirnov
