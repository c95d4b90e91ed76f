#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "TestOut.h"
#include "core/JkMsg.h"
#include "geom/GeomTol.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"

namespace {

// Points TARVO_DATA_DIR at a copy of the data folder without one file for the
// length of a test.
class DataWithout {
 public:
  explicit DataWithout(const char* missing) {
    const char* src = std::getenv("TARVO_DATA_DIR");
    old_ = src ? src : "";
    dir_ = std::filesystem::path(TarvoTestOutDir()) / ("table-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::copy(old_, dir_, std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir_ / "msg" / missing);
    setenv("TARVO_DATA_DIR", dir_.c_str(), 1);
    JkMsgTestReset();
  }
  ~DataWithout() {
    setenv("TARVO_DATA_DIR", old_.c_str(), 1);
    JkMsgTestReset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string old_;
  std::filesystem::path dir_;
};

void ExpectLine(const JsNurbCurv& c, double x0, double y0, double x1, double y1) {
  EXPECT_EQ(c.kv.degree + 1, 2);  // order 2
  EXPECT_EQ(c.ncp, 2);
  EXPECT_EQ(c.stride, 2);
  EXPECT_EQ(c.rational, 0);
  ASSERT_EQ(c.kv.nknots, 4);
  ASSERT_NE(c.kv.knots, nullptr);
  EXPECT_EQ(c.kv.knots[0], 0.0);
  EXPECT_EQ(c.kv.knots[1], 0.0);
  EXPECT_EQ(c.kv.knots[2], 1.0);
  EXPECT_EQ(c.kv.knots[3], 1.0);
  EXPECT_EQ(c.kv.t0, 0.0);
  EXPECT_EQ(c.kv.t1, 1.0);
  ASSERT_NE(c.cps, nullptr);
  EXPECT_EQ(c.cps[0], x0);
  EXPECT_EQ(c.cps[1], y0);
  EXPECT_EQ(c.cps[2], x1);
  EXPECT_EQ(c.cps[3], y1);
}

}  // namespace

TEST(TopoInit, LoadsItsFilesAndSetsTheSettings) {
  JkMsgTestReset();
  // Every setting away from its start value first.
  JgTopoDbgFileDesc = stdout;
  JgTopoDbgGroup = JgTopoDbgLevel = 9;
  JgTopoFcCpyPosCode = JgTopoSurfacesSet = 9;
  JgFcExtendKeepPrimType = 9;
  JgChkTolCvSame = JgChkTolCvMin = JgChkTolGap = 9.0;
  JgCheckLevel = 3;
  JgChkCvSample = 9;
  JgTopoFcMrgLbl = 0;
  JgGatherXlatorIds = 9;
  JgCurrXlatorId = 5;
  std::memset(JgCurrXlatorName, 'x', sizeof(JgCurrXlatorName));
  JgTopoOpenLoops = JgFcExtPcntGtMax = JgFcExtPcntLtMin = 9;
  JgFcExtendMeth = 0;
  JgApplPosCode = 9;
  JgNoOldLpFcSplit = JgplzXlatorPair = 9;
  JgChkErrCb = [](PuErrRec*) { return 0; };
  JgChkWorkingCb = [](int) { return 0; };
  ASSERT_EQ(JkTopoInit(0, 0), 0);
  EXPECT_GT(JkTopoErrID(), 0);
  EXPECT_GT(JkTopoMsgID(), 0);
  EXPECT_NE(JkTopoErrID(), JkTopoMsgID());
  EXPECT_EQ(JgCheckLevel, 15);
  EXPECT_EQ(JgTopoFcMrgLbl, 3);
  EXPECT_EQ(JgFcExtendMeth, 17);
  EXPECT_EQ(JgCurrXlatorId, -1);
  for (char c : JgCurrXlatorName) EXPECT_EQ(c, 0);
  EXPECT_EQ(JgTopoDbgGroup, 0);
  EXPECT_EQ(JgTopoDbgLevel, 0);
  EXPECT_EQ(JgFcExtendKeepPrimType, 0);
  EXPECT_EQ(JgGatherXlatorIds, 0);
  EXPECT_EQ(JgTopoOpenLoops, 0);
  EXPECT_EQ(JgFcExtPcntGtMax, 0);
  EXPECT_EQ(JgFcExtPcntLtMin, 0);
  EXPECT_EQ(JgApplPosCode, 0);
  EXPECT_EQ(JgNoOldLpFcSplit, 0);
  EXPECT_EQ(JgplzXlatorPair, 0);
  EXPECT_EQ(JgTopoFcCpyPosCode, 1);
  EXPECT_EQ(JgTopoSurfacesSet, 1);
  EXPECT_EQ(JgChkCvSample, 15);
  EXPECT_EQ(JgChkTolCvSame, -1.0);
  EXPECT_EQ(JgChkTolCvMin, -1.0);
  EXPECT_EQ(JgChkTolGap, -1.0);
  EXPECT_EQ(JgChkErrCb, nullptr);
  EXPECT_EQ(JgChkWorkingCb, nullptr);
  EXPECT_EQ(JgTopoDbgFileDesc, stderr);
  EXPECT_EQ(JgTopoSplitList, nullptr);
  EXPECT_STREQ(JkErrStr(JkTopoErrID(), 3), "The shell tree of the topology table is damaged (too deep or cyclic)");
  EXPECT_EQ(JkTopoExit(), 0);
}

TEST(TopoInit, BuildsTheFourUnitSquareLines) {
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);
  ExpectLine(Jg2DCrv00to10, 0, 0, 1, 0);
  ExpectLine(Jg2DCrv10to11, 1, 0, 1, 1);
  ExpectLine(Jg2DCrv11to01, 1, 1, 0, 1);
  ExpectLine(Jg2DCrv01to00, 0, 1, 0, 0);
}

TEST(TopoInit, MissingAlertOrMessageFileGivesOne) {
  for (const char* f : {"Topo.ALERT", "Topo.MSG"}) {
    DataWithout data(f);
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
  EXPECT_EQ(JkTopoGlobalRepeat(), 0);
  EXPECT_EQ(JgChkTolCvSame, -1.0);
}

TEST(TopoInit, RepeatLeavesTheOnceOnlySettings) {
  int (*cb)(PuErrRec*) = [](PuErrRec*) { return 0; };
  JgNoOldLpFcSplit = 4;
  JgplzXlatorPair = 4;
  JgChkErrCb = cb;
  JgTopoFcMrgLbl = 0;
  EXPECT_EQ(JkTopoGlobalRepeat(), 0);
  EXPECT_EQ(JgTopoFcMrgLbl, 3);
  EXPECT_EQ(JgNoOldLpFcSplit, 4);
  EXPECT_EQ(JgplzXlatorPair, 4);
  EXPECT_EQ(JgChkErrCb, cb);
  EXPECT_EQ(JkTopoGlobal(0, 0), 0);
  EXPECT_EQ(JgNoOldLpFcSplit, 0);
  EXPECT_EQ(JgplzXlatorPair, 0);
  EXPECT_EQ(JgChkErrCb, nullptr);
}
