/*
 * Checks how the topology module starts and stops: the start values of its exported settings, the
 * moment its two file ids appear, and what a failed load leaves behind. Settings() is a table of
 * closures over the module's globals. The setting tests call away() on the entries, run an entry
 * point and then ask atStart(), so a pass proves that the call itself wrote the value. Globals and
 * file ids belong to the process and outlive a test, so a test that depends on a state sets it up
 * first or skips.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DataWithout.h"
#include "core/JkList.h"
#include "core/JkMsg.h"
#include "geom/GeomTol.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"

namespace {

// The module's exported settings with their start values and whether
// JkTopoGlobal sets them once or JkTopoGlobalRepeat each time it runs, as
// the module's documentation tables them; away() moves a setting off its
// start value.
struct Setting {
  const char* name;
  bool once;
  std::function<void()> away;
  std::function<bool()> atStart;
};

// Filled by away() of the JgTopoSplitList entry, so that a test can tell the same list from
// another one put in its place.
JsListObj* gAwaySplitList = nullptr;

std::vector<Setting> Settings() {
  auto intSetting = [](const char* name, bool once, int* g, int start) {
    // Adding 7 moves the value off its start whatever that is: 15 becomes 22, -1 becomes 6. The
    // captures are by value because the closures outlive the parameters g and start.
    return Setting{name, once, [g, start] { *g = start + 7; }, [g, start] { return *g == start; }};
  };
  auto dblSetting = [](const char* name, double* g) {
    return Setting{name, false, [g] { *g = 9.0; }, [g] { return *g == -1.0; }};
  };
  return {
      {"JgTopoDbgFileDesc", false, [] { JgTopoDbgFileDesc = stdout; }, [] { return JgTopoDbgFileDesc == stderr; }},
      intSetting("JgTopoDbgGroup", false, &JgTopoDbgGroup, 0),
      intSetting("JgTopoDbgLevel", false, &JgTopoDbgLevel, 0),
      intSetting("JgTopoFcCpyPosCode", false, &JgTopoFcCpyPosCode, 1),
      intSetting("JgTopoSurfacesSet", false, &JgTopoSurfacesSet, 1),
      intSetting("JgFcExtendKeepPrimType", false, &JgFcExtendKeepPrimType, 0),
      dblSetting("JgChkTolCvSame", &JgChkTolCvSame),
      dblSetting("JgChkTolCvMin", &JgChkTolCvMin),
      dblSetting("JgChkTolGap", &JgChkTolGap),
      intSetting("JgCheckLevel", false, &JgCheckLevel, 15),
      intSetting("JgChkCvSample", false, &JgChkCvSample, 15),
      intSetting("JgTopoFcMrgLbl", false, &JgTopoFcMrgLbl, 3),
      intSetting("JgGatherXlatorIds", false, &JgGatherXlatorIds, 0),
      intSetting("JgCurrXlatorId", false, &JgCurrXlatorId, -1),
      {"JgCurrXlatorName", false, [] { std::memset(JgCurrXlatorName, 'x', sizeof(JgCurrXlatorName)); },
       [] {
         // The memset leaves no zero byte, so clearing just the first character, enough for an
         // empty C string, would fail here.
         for (char c : JgCurrXlatorName) {
           if (c != 0) return false;
         }
         return sizeof(JgCurrXlatorName) == 10;
       }},
      intSetting("JgTopoOpenLoops", false, &JgTopoOpenLoops, 0),
      intSetting("JgFcExtPcntGtMax", false, &JgFcExtPcntGtMax, 0),
      intSetting("JgFcExtPcntLtMin", false, &JgFcExtPcntLtMin, 0),
      intSetting("JgFcExtendMeth", false, &JgFcExtendMeth, 17),
      intSetting("JgApplPosCode", false, &JgApplPosCode, 0),
      intSetting("JgNoOldLpFcSplit", true, &JgNoOldLpFcSplit, 0),
      {"JgTopoSplitList", true,
       [] {
         // A list that exists already is reused; making another would overwrite the pointer to it.
         if (!JgTopoSplitList) JkListMk(2, 8, 1, 1, 0, &JgTopoSplitList);
         gAwaySplitList = JgTopoSplitList;
       },
       [] { return JgTopoSplitList == nullptr; }},
      intSetting("JgplzXlatorPair", true, &JgplzXlatorPair, 0),
      {"JgChkWorkingCb", true, [] { JgChkWorkingCb = [](int) { return 0; }; },
       [] { return JgChkWorkingCb == nullptr; }},
      {"JgChkErrCb", true, [] { JgChkErrCb = [](PuErrRec*) { return 0; }; }, [] { return JgChkErrCb == nullptr; }},
  };
}

void ExpectLine(const JsNurbCurv& c, double x0, double y0, double x1, double y1) {
  EXPECT_EQ(c.kv.degree + 1, 2);  // order 2
  EXPECT_EQ(c.ncp, 2);
  EXPECT_EQ(c.stride, 2);
  EXPECT_EQ(c.rational, 0);
  // Two control points of order 2 take 2 + 2 = 4 knots. A failed ASSERT ends this helper before
  // the knots are indexed, but the calling test goes on with its next line.
  ASSERT_EQ(c.kv.nknots, 4);
  ASSERT_NE(c.kv.knots, nullptr);
  EXPECT_EQ(c.kv.knots[0], 0.0);
  EXPECT_EQ(c.kv.knots[1], 0.0);
  EXPECT_EQ(c.kv.knots[2], 1.0);
  EXPECT_EQ(c.kv.knots[3], 1.0);
  EXPECT_EQ(c.kv.t0, 0.0);
  EXPECT_EQ(c.kv.t1, 1.0);
  ASSERT_NE(c.cps, nullptr);
  // With stride 2 the points lie as x, y pairs: the line from (1, 0) to (1, 1) is stored as 1, 0,
  // 1, 1.
  EXPECT_EQ(c.cps[0], x0);
  EXPECT_EQ(c.cps[1], y0);
  EXPECT_EQ(c.cps[2], x1);
  EXPECT_EQ(c.cps[3], y1);
}

}  // namespace

TEST(TopoInit, LoadsItsFilesAndGivesEverySettingItsStartValue) {
  JkMsgTestReset();
  const std::vector<Setting> settings = Settings();
  for (const Setting& g : settings) g.away();
  ASSERT_EQ(JkTopoInit(0, 0), 0);
  EXPECT_GT(JkTopoErrID(), 0);
  EXPECT_GT(JkTopoMsgID(), 0);
  EXPECT_NE(JkTopoErrID(), JkTopoMsgID());
  for (const Setting& g : settings) EXPECT_TRUE(g.atStart()) << g.name;
  // Reading a known text through the new id shows that the id leads to the loaded alerts, not
  // merely that it is positive.
  EXPECT_STREQ(JkErrStr(JkTopoErrID(), 3), "The shell tree of the topology table is damaged (too deep or cyclic)");
  EXPECT_EQ(JkTopoExit(), 0);
}

TEST(TopoInit, RepeatSetsItsSettingsAndLeavesTheOnceOnlyOnes) {
  const std::vector<Setting> settings = Settings();
  for (const Setting& g : settings) g.away();
  EXPECT_EQ(JkTopoGlobalRepeat(), 0);
  // A repeated setting must be back at its start and a once-only one still away: JgTopoFcMrgLbl
  // goes from 10 to 3, while JgplzXlatorPair stays at 7.
  for (const Setting& g : settings) EXPECT_EQ(g.atStart(), !g.once) << g.name;
  EXPECT_EQ(JgTopoSplitList, gAwaySplitList) << "the list is kept as it was";
  EXPECT_EQ(JkTopoGlobal(0, 0), 0);
  for (const Setting& g : settings) EXPECT_TRUE(g.atStart()) << g.name;
}

TEST(TopoInit, BuildsTheFourUnitSquareLines) {
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);
  // The lines run counterclockwise round the square, each starting where the one before it ends.
  ExpectLine(Jg2DCrv00to10, 0, 0, 1, 0);
  ExpectLine(Jg2DCrv10to11, 1, 0, 1, 1);
  ExpectLine(Jg2DCrv11to01, 1, 1, 0, 1);
  ExpectLine(Jg2DCrv01to00, 0, 1, 0, 0);
}

TEST(TopoInit, MissingAlertOrMessageFileGivesOne) {
  for (const char* f : {"Topo.ALERT", "Topo.MSG"}) {
    DataWithout data(f);
    // The start value is 3, so a 0 that survives shows the settings were not reached.
    JgTopoFcMrgLbl = 0;
    EXPECT_EQ(JkTopoInit(0, 0), 1) << f;
    EXPECT_EQ(JgTopoFcMrgLbl, 0) << f;  // nothing after the failing load ran
  }
}

// ctest runs each test in a process of its own; a direct run of the whole
// executable may have started the module already.
TEST(TopoInit, ABaseIsPublishedOnlyOnceItsFileLoaded) {
  if (JkTopoErrID() != 0 || JkTopoMsgID() != 0) GTEST_SKIP() << "needs a process in which the module never started";
  {
    DataWithout data("Topo.ALERT");
    EXPECT_EQ(JkTopoInit(0, 0), 1);
    EXPECT_EQ(JkTopoErrID(), 0);
    EXPECT_EQ(JkTopoMsgID(), 0);
  }
  {
    // Topo.ALERT can be found again here, so the error id gets set although the call fails: the
    // alert file is loaded first, and the later failure does not take its id back.
    DataWithout data("Topo.MSG");
    EXPECT_EQ(JkTopoInit(0, 0), 1);
    EXPECT_GT(JkTopoErrID(), 0);
    EXPECT_EQ(JkTopoMsgID(), 0);
  }
}

TEST(TopoInit, ExitAndRepeatResetTheErrorSet) {
  JkListMk(2, sizeof(PuErrRec), 1, 1, 0, &PuErrors.list);
  PuErrors.warnings = 2;
  PuErrors.errors = 3;
  EXPECT_EQ(JkTopoExit(), 0);
  EXPECT_EQ(PuErrors.list, nullptr);
  EXPECT_EQ(PuErrors.warnings, 0);
  EXPECT_EQ(PuErrors.errors, 0);
  // The error-set reset alone gives the check tolerances the point tolerance.
  EXPECT_EQ(JgChkTolCvSame, JgTolPoint);
  // The -1.0 has to be the last write: resetting the error set after the tolerances would leave
  // JgTolPoint in them.
  EXPECT_EQ(JkTopoGlobalRepeat(), 0);
  EXPECT_EQ(JgChkTolCvSame, -1.0);
}
