// The unit table: look-ups by name and id, the current length and mass
// units and the units the configuration names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/Es.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkMsg.h"
#include "settings/CdUnit.h"

namespace {

// Exercises the unit table that start-up fills: look-ups by name and by kind and id, the current
// length and mass units, and the unit names read from the configuration. The table, the current
// units and the configured ids are globals, so the fixture refills them before a test and again
// after it. Failures are read back from the error log by error base and number, and configured
// names that cannot be used are also looked for in the error-and-solution log.
class Units : public ::testing::Test {
 protected:
  void SetUp() override { Fill(); }
  void TearDown() override {
    JkConfigTestClear();
    EsTestReset();
    Fill();
  }
  // The configuration is cleared before CdCfInit reads it, and the ids 1 and 12 are set first
  // because a start without usable names leaves them as they are. The error log is cleared a
  // second time at the end, so that a test counts its own errors. A fatal failure in here during
  // SetUp keeps the test body from running.
  static void Fill() {
    JkConfigTestClear();
    JkErrTestClear();
    EsTestReset();
    JgCfCnt = 0;
    JgCfMass = JsCfUnit{};
    JgCdInitUnits = 1;
    JgCdInitMassUnits = 12;
    ASSERT_EQ(CdCfInit(), 0);
    JkErrTestClear();
  }
};

// Matches on base and number together, since the same number under another base is a different
// error.
int DbLogged(int n) {
  int count = 0;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkDbErrID() && e.number == n) ++count;
  }
  return count;
}

// Searches from the newest entry back, so after several failures the latest text is returned.
// Without a match the result is empty, and a later search for a name in it fails.
std::string LastDbText(int n) {
  for (int i = JkErrTestCount() - 1; i >= 0; --i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkDbErrID() && e.number == n) return e.text;
  }
  return "";
}

TEST_F(Units, TheTableHoldsItsRowsInOrderWithTheirFactors) {
  // 63 rows are filled against a limit of 67, which leaves room for four more.
  ASSERT_EQ(JgCfCnt, 63);
  EXPECT_EQ(JgCfMax, 67);
  // An id is unique within its kind and not across the table: id 4 is "lb/in^3" in kind 5 and
  // "lb*in^2" in kind 8. Rows count from 1 here, so row 58 is JgCf[57].
  const struct {
    int row;  // from 1
    const char* name;
    int kind;
    int id;
    double factor;
  } rows[] = {
      {1, "mic", 2, 0, 0.001},
      {2, "mm", 2, 1, 1.0},
      {10, "rad", 3, 9, 57.29577951308232},
      {15, "lb", 4, 14, 0.4536},
      {22, "lb/in^3", 5, 4, 2.767990471e-05},
      {52, "kg*mm^2", 8, 0, 1.0},
      {58, "lb*in^2", 8, 4, 292.644576},
      {63, "oz*yd^2", 8, 9, 23706.80298},
  };
  for (const auto& r : rows) {
    const JsCfUnit& u = JgCf[r.row - 1];
    EXPECT_STREQ(u.name, r.name) << r.row;
    EXPECT_EQ(u.kind, r.kind) << r.row;
    EXPECT_EQ(u.id, r.id) << r.row;
    // The comparison is exact, so a factor in the table may not be rounded or recomputed without
    // changing this list.
    EXPECT_EQ(u.factor, r.factor) << r.row;
  }
  EXPECT_STREQ(JgCfLin.name, "mm");
  EXPECT_EQ(JgInLinConv, 1.0);
}

TEST_F(Units, NamesAreFoundWithGmAsGAndAFinalDigitAsAPower) {
  // "gm/cm3" needs both rewritings to reach its row: "gm" is read as "g" and the final 3 as "^3".
  const struct {
    const char* name;
    double factor;
    int id;
    int kind;
  } cases[] = {
      {"mm2", 1.0, 1, 6},      {"mm^2", 1.0, 1, 6},         {"gm", 0.001, 11, 4},
      {"gm/cm3", 1e-06, 3, 5}, {"kg*mm2", 1.0, 0, 8},  // row 52
      {"in", 25.4, 4, 2},      {"ft3", 28316846.592, 5, 7}, {"deg", 1.0, 8, 3},
      {"", 1.0, 1, 0},  // an empty name answers the presets
  };
  for (const auto& c : cases) {
    // The outputs start at -1, which no case expects, so one that is left unwritten shows up.
    double factor = -1;
    int id = -1, kind = -1;
    EXPECT_EQ(CdCfGetByName(c.name, &factor, &id, &kind), 0) << c.name;
    EXPECT_EQ(factor, c.factor) << c.name;
    EXPECT_EQ(id, c.id) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
  }
  EXPECT_EQ(JkErrTestCount(), 0);
  // Every output is optional.
  EXPECT_EQ(CdCfGetByName("cm", nullptr, nullptr, nullptr), 0);
}

TEST_F(Units, AnUnknownNameFailsWithTheCallersTextAndThePresets) {
  // "MM" shows that case counts, "mm22" that two final digits are not taken as a power, and "m2^"
  // that the digit has to come last.
  for (const char* name : {"furlong", "MM", "mm22", "m2^"}) {
    JkErrTestClear();
    double factor = -1;
    int id = -1, kind = -1;
    EXPECT_EQ(CdCfGetByName(name, &factor, &id, &kind), 1) << name;
    // The outputs are written on failure too, with the same presets an empty name gets, so a
    // caller that goes on has a factor of 1.
    EXPECT_EQ(factor, 1.0);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(DbLogged(kDbErrUnitUnknown), 1) << name;
    EXPECT_NE(LastDbText(kDbErrUnitUnknown).find(name), std::string::npos) << LastDbText(kDbErrUnitUnknown);
  }
  JkErrTestClear();
  EXPECT_EQ(CdCfGetByName(nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(DbLogged(kDbErrNullArg), 1);
}

TEST_F(Units, ByIdTheKindMatters) {
  double factor = -1;
  char name[16] = "stale";
  // Id 8 is an angle ("deg"), no length.
  EXPECT_EQ(CdCfGetById(2, 8, &factor, name, sizeof(name)), 1);
  EXPECT_EQ(DbLogged(kDbErrUnitUnknown), 1);
  EXPECT_NE(LastDbText(kDbErrUnitUnknown).find("id = 8"), std::string::npos);
  EXPECT_EQ(CdCfGetById(3, 8, &factor, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "deg");
  // A kind below 2 answers the presets without searching.
  JkErrTestClear();
  factor = -1;
  std::strcpy(name, "stale");
  EXPECT_EQ(CdCfGetById(0, 1, &factor, name, sizeof(name)), 0);
  EXPECT_EQ(factor, 1.0);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(JkErrTestCount(), 0);
}

// This function returns the factor itself and has no status, so 1.0 stands for failure as well. A
// negative id or a kind below 2 gives it silently, while the unknown id 99 also logs an error; the
// check for an empty log therefore has to come before that call.
TEST_F(Units, TheFactorOfAUnitOrOne) {
  EXPECT_EQ(CdCfGetVal(2, 4), 25.4);
  EXPECT_EQ(CdCfGetVal(5, 1), 1.0);
  EXPECT_EQ(CdCfGetVal(7, 2), 1000.0);
  EXPECT_EQ(CdCfGetVal(2, -1), 1.0);
  EXPECT_EQ(CdCfGetVal(1, 4), 1.0);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(CdCfGetVal(2, 99), 1.0);
  EXPECT_EQ(DbLogged(kDbErrUnitUnknown), 1);
}

TEST_F(Units, TheLengthUnitAndWhetherItIsMetric) {
  const struct {
    int id;
    const char* name;
    double factor;
    int metric;
  } cases[] = {
      {0, "mic", 0.001, 1},   {1, "mm", 1.0, 1},  {2, "cm", 10.0, 1},  {3, "m", 1000.0, 1}, {7, "dm", 100.0, 0},
      {10, "mil", 0.0254, 0}, {4, "in", 25.4, 0}, {5, "ft", 304.8, 0}, {6, "yd", 914.4, 0},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(CdCfSetLin(c.id), 0) << c.id;
    EXPECT_STREQ(JgCfLin.name, c.name);
    EXPECT_EQ(JgCfLin.kind, 2);
    EXPECT_EQ(JgCfLin.id, c.id);
    EXPECT_EQ(JgCfLin.factor, c.factor);
    EXPECT_EQ(JgInLinConv, c.factor);
    EXPECT_EQ(CdCfIsMetric(), c.metric) << c.name;
  }
  // An angle id is no length: nothing changes.
  ASSERT_EQ(CdCfSetLin(4), 0);
  // Inches were set just before, so that an unchanged unit cannot be mistaken for the default mm.
  EXPECT_EQ(CdCfSetLin(8), 1);
  EXPECT_STREQ(JgCfLin.name, "in");
  EXPECT_EQ(JgInLinConv, 25.4);
}

TEST_F(Units, TheMassUnitIsSetOnlyForMassIds) {
  const JsCfUnit before = JgCfMass;
  // Ids 10 and 15 lie just outside the mass ids 11 to 14. Unlike CdCfSetLin, the call reports
  // success for an id it ignores.
  for (int id : {5, 10, 15, -1}) {
    EXPECT_EQ(CdCfSetMass(id), 0) << id;
    EXPECT_EQ(std::memcmp(&JgCfMass, &before, sizeof(before)), 0) << id;
  }
  ASSERT_EQ(CdCfSetMass(13), 0);
  EXPECT_STREQ(JgCfMass.name, "oz");
  EXPECT_EQ(JgCfMass.kind, 4);
  EXPECT_EQ(JgCfMass.id, 13);
  EXPECT_EQ(JgCfMass.factor, 0.02835);
}

TEST_F(Units, TheConfiguredUnitsAreRecordedNotApplied) {
  JkConfigTestSet("Jk.Units", "in");
  JkConfigTestSet("Jk.MassUnits", "lb");
  JgCfCnt = 0;
  ASSERT_EQ(CdCfInit(), 0);
  // The names are resolved to ids and stored for later use; the current length unit stays mm.
  EXPECT_EQ(JgCdInitUnits, 4);
  EXPECT_EQ(JgCdInitMassUnits, 14);
  EXPECT_STREQ(JgCfLin.name, "mm");
  EXPECT_EQ(EsTestEntryCount(), 0);
}

TEST_F(Units, AConfiguredNameTheTableLacksIsReportedAndStartUpGoesOn) {
  JkConfigTestSet("Jk.Units", "furlong");
  JkConfigTestSet("Jk.MassUnits", "stone");
  JgCfCnt = 0;
  EXPECT_EQ(CdCfInit(), 0);
  EXPECT_EQ(JgCfCnt, 63);
  EXPECT_EQ(JgCdInitUnits, 1);
  EXPECT_EQ(JgCdInitMassUnits, 12);
  // Error 212 reaches the error-and-solution log with the configured text:
  // a general and a control entry for each key.
  ASSERT_EQ(EsTestEntryCount(), 4);
  EsTestEntry e;
  // Entries 0 and 1 belong to the length key and 2 and 3 to the mass key, hence the step to index
  // 2 below.
  ASSERT_EQ(EsTestGetEntry(0, &e), 0);
  EXPECT_EQ(e.detail, "furlong");
  ASSERT_EQ(EsTestGetEntry(2, &e), 0);
  EXPECT_EQ(e.detail, "stone");
  // A good mass unit after a bad length unit is still read.
  EsTestReset();
  JkConfigTestSet("Jk.MassUnits", "g");
  JgCfCnt = 0;
  EXPECT_EQ(CdCfInit(), 0);
  EXPECT_EQ(JgCdInitUnits, 1);
  EXPECT_EQ(JgCdInitMassUnits, 11);
}

TEST_F(Units, ASecondStartFillsTheTableAfresh) {
  // Without emptying the table first: the rows are not added twice, so the
  // table never fills up (error 13) and keeps its 63 rows in order.
  const JsCfUnit first = JgCf[0], last = JgCf[62];
  // The fixture has already filled the table, so a start that appended would need 126 rows against
  // the limit of 67.
  EXPECT_EQ(CdCfInit(), 0);
  EXPECT_EQ(JgCfCnt, 63);
  EXPECT_EQ(DbLogged(kDbErrUnitTableFull), 0);
  EXPECT_STREQ(JgCf[0].name, first.name);
  EXPECT_STREQ(JgCf[62].name, last.name);
  EXPECT_EQ(JgCf[62].factor, last.factor);
}

}  // namespace
