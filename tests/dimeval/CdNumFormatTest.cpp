// Number formatting: pattern and dimension attributes, unit conversion by
// kind, legacy units and the zero rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/JkGlobals.h"
#include "dimeval/CdNumFormat.h"
#include "dimeval/DimenInit.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"
#include "settings/CdUnit.h"

namespace {

// The struct is zeroed before its fields are set, and snprintf cuts a name too long for the field
// instead of overrunning it. The factor is the unit's size in base units, so values are divided by
// it: 25 mm at factor 10 becomes 2.5 cm.
JsCfUnit Unit(double factor, const char* name, int kind, int id) {
  JsCfUnit u{};
  u.factor = factor;
  std::snprintf(u.name, sizeof u.name, "%s", name);
  u.kind = kind;
  u.id = static_cast<uint8_t>(id);
  return u;
}

class NumFormat : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    CdCfInit();
    ASSERT_GT(JgCfCnt, 60);
    // The current units and the attributes are globals, so each test's changes would reach the
    // next one unless TearDown puts these copies back.
    savedAttr = JgCdDimAttr;
    savedLin = JgCfLin;
    savedMass = JgCfMass;
    JgCfLin = Unit(1.0, "mm", 2, 1);
    JgCfMass = Unit(1.0, "kg", 4, 12);
  }
  void TearDown() override {
    // The dimension type lives in a block that JkDimenExit clears, so it is reset first, while the
    // block still exists.
    Inside(0);
    JgCdDimAttr = savedAttr;
    JgCfLin = savedLin;
    JgCfMass = savedMass;
    JgFtrVersion = kJkFtrVersionCurrent;
    JkDimenExit();
  }
  static void Inside(int type) { YeDimenPubVars::get(JgOm).curDimType = type; }
  // A unit of -1 means that no unit is given with the value.
  static std::string Fmt(double v, int kind, const char* pattern, int unit = -1) {
    char buf[64];
    CdNumFormat(v, kind, static_cast<int8_t>(unit), pattern, buf, sizeof buf);
    return buf;
  }
  JsDimAttr savedAttr{};
  JsCfUnit savedLin{};
  JsCfUnit savedMass{};
};

TEST_F(NumFormat, OutsideADimensionThePatternDecides) {
  // A leading 0 in the pattern drops the zero of 0.25 but keeps it for -0.5. With no digits after
  // the point (.x) the value keeps its own decimals, and .99 is held to 15 decimals.
  const struct {
    double value;
    int kind;
    const char* pattern;
    const char* text;
  } cases[] = {
      {12.5, 2, ".3u", "12.500 mm"}, {0.25, 1, "0.2", ".25"},
      {-0.5, 1, "0.2", "-0.50"},     {12.5, 1, ".x", "12.5"},
      {45.0, 3, ".1u", "45.0 deg"},  {12.5, 2, ".2", "12.50"},
      {12.5, 2, nullptr, "12.5 mm"}, {3.0, 1, ".99", "3.000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Fmt(c.value, c.kind, c.pattern), c.text) << c.pattern;
}

TEST_F(NumFormat, InsideADimensionTheAttributesFillWhatThePatternLeaves) {
  Inside(1);
  JgCdDimAttr.unitShow = 0;
  JgCdDimAttr.zeroSupp = 3;
  // The pattern's u shows the unit although unitShow is 0, and zeroSupp 3 strips the trailing
  // zeros of 12.500.
  EXPECT_EQ(Fmt(12.5, 2, ".3u"), "12.5 mm");
  JgCdDimAttr.zeroSupp = 4;
  EXPECT_EQ(Fmt(0.5, 2, ".3u"), ".5 mm");
  // With both leading and trailing zeros suppressed, a zero value must still leave one digit.
  EXPECT_EQ(Fmt(0.0, 1, "0.3"), "0");
  EXPECT_EQ(Fmt(0.0, 2, ".3u"), "0 mm");
  // No pattern: the precision and the unit display of the attributes.
  JgCdDimAttr.zeroSupp = 0;
  JgCdDimAttr.precision = 1;
  JgCdDimAttr.unitShow = 1;
  // 2.25 is exact in binary, so one decimal is a true tie, and the even digit wins: 2.2, not 2.3.
  EXPECT_EQ(Fmt(2.25, 2, nullptr), "2.2 mm");
  JgCdDimAttr.unitShow = 2;
  EXPECT_EQ(Fmt(2.25, 2, nullptr), "2.2");
  // Angular types take the angular precision.
  Inside(48);
  JgCdDimAttr.angPrecision = 2;
  JgCdDimAttr.zeroSupp = 1;
  EXPECT_EQ(Fmt(45.0, 3, "u"), "45.00 deg");
}

TEST_F(NumFormat, KindsConvertIntoTheCurrentUnits) {
  JgCfLin = Unit(10.0, "cm", 2, 2);
  // Areas divide by the factor squared and volumes by its cube: 200 / 100 and 2000 / 1000 both
  // give 2.0.
  EXPECT_EQ(Fmt(200.0, 6, ".1u"), "2.0 cm2");
  EXPECT_EQ(Fmt(2000.0, 7, ".1u"), "2.0 cm3");
  EXPECT_EQ(Fmt(25.0, 2, ".1u"), "2.5 cm");
  JgCfMass = Unit(2.0, "g", 4, 11);
  EXPECT_EQ(Fmt(4.0, 4, ".1u"), "2.0 g");
  // Density multiplies by the cubed length factor and divides by the mass factor: 2 * 1000 / 2 =
  // 1000.
  EXPECT_EQ(Fmt(2.0, 5, ".1u"), "1000.0 g/cm3");
  Inside(1);
  JgCdDimAttr.zeroSupp = 0;
  // Inertia divides by mass times length squared: 400 / (2 * 100) = 2.0.
  EXPECT_EQ(Fmt(400.0, 8, ".1u"), "2.0 g*cm2");
  // A current factor of 0 leaves the value.
  JgCfLin = Unit(0.0, "x", 2, 2);
  EXPECT_EQ(Fmt(7.0, 2, ".1u"), "7.0 x");
}

TEST_F(NumFormat, LegacyAndInertiaUnitsOutsideADimension) {
  JgFtrVersion = 2000;
  JgCfLin = Unit(25.4, "in", 2, 4);
  // At this feature version an inch length unit turns masses into pounds, although the current
  // mass unit is kg.
  EXPECT_EQ(Fmt(1.0, 4, ".2u"), "2.20 lb");
  // The expected text is 1 kg/m3 expressed in lb/in3.
  EXPECT_EQ(Fmt(1.0, 5, ".8u"), "0.00003613 lb/in3");
  JgFtrVersion = kJkFtrVersionCurrent;
  // Inertia follows the inch even at the current version, 1000 * 2.20462 / 645.16 = 3.42, while a
  // plain mass stays in kg.
  EXPECT_EQ(Fmt(1000.0, 8, ".2u"), "3.42 lb*in2");
  EXPECT_EQ(Fmt(2.0, 4, ".1u"), "2.0 kg");
  JgCfLin = Unit(1.0, "mm", 2, 1);
  EXPECT_EQ(Fmt(1.5, 8, ".1u"), "1.5 kg*mm2");
  JgFtrVersion = 2000;
  EXPECT_EQ(Fmt(1.5, 4, ".1u"), "1.5 kg");
}

TEST_F(NumFormat, AGivenUnitConvertsOrNamesTheValue) {
  // Outside a dimension with the unit shown: the value in its own unit.
  EXPECT_EQ(Fmt(2.0, 2, ".1u", 4), "2.0 in");
  // Not shown: converted from inches into the current millimetres.
  EXPECT_EQ(Fmt(2.0, 2, ".1", 4), "50.8");
  Inside(1);
  JgCdDimAttr.zeroSupp = 0;
  JgCdDimAttr.unitShow = 1;
  EXPECT_EQ(Fmt(2.0, 2, ".1", 4), "50.8 mm");
  Inside(0);
  // A unit the table lacks for the kind is ignored.
  EXPECT_EQ(Fmt(12.5, 2, ".1u", 99), "12.5 mm");
}

TEST_F(NumFormat, TheTextIsCutToTheBuffer) {
  char buf[4] = {'x', 'x', 'x', 'x'};
  CdNumFormat(12.5, 2, -1, ".3u", buf, sizeof buf);
  // Four bytes hold three characters and the terminator. A size of 0 must write nothing, so the
  // earlier text stays.
  EXPECT_STREQ(buf, "12.");
  CdNumFormat(12.5, 2, -1, ".3u", buf, 0);
  EXPECT_STREQ(buf, "12.");
  CdNumFormat(12.5, 2, -1, ".3u", nullptr, 4);
}

}  // namespace
