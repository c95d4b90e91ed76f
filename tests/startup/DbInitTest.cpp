// Library start-up and shut-down through JkDbInit and JkDbExit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/CdUnit.h"
#include "base/ApBase.h"
#include "core/JkConfig.h"
#include "core/JkMsg.h"
#include "core/JkSym.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "feature/CdLblBuffer.h"
#include "feature/CdObjCommon.h"
#include "feature/CdVarCb.h"
#include "feature/LblMgr.h"
#include "font/FontInit.h"
#include "common/DbCallbacks.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "part/CdPartMsg.h"
#include "common/DbCallbacks.h"
#include "startup/DbGlobalInit.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"
#include "settings/CdPickFilt.h"
#include "settings/YeDbVars.h"
#include "table/TopoInit.h"
#include "tess/TessInit.h"
#include "OmTestAdd.h"

namespace fs = std::filesystem;
namespace Ds = Halvern::Tarvo::Ds;

namespace {
std::vector<int> Trace() {
  std::vector<int> t(static_cast<size_t>(JkDbTestTrace(nullptr, 0)));
  JkDbTestTrace(t.data(), static_cast<int>(t.size()));
  return t;
}

const std::vector<int> kStartOrder = {kDbStepErrFile,   kDbStepMsgFile, kDbStepFailFile, kDbStepGeom,    kDbStepTopo,
                                      kDbStepNurbs,     kDbStepDimen,   kDbStepFont,     kDbStepTess,    kDbStepVarCb,
                                      kDbStepUnits,     kDbStepGlobal,  kDbStepDimUnits, kDbStepClasses, kDbStepCns,
                                      kDbStepCallbacks, kDbStepLblMgr};
const std::vector<int> kExitOrder = {kDbExitLblMgr, kDbExitUnits, kDbExitGlobalDoc, kDbExitFonts, kDbExitDimen,
                                     kDbExitNurbs,  kDbExitTopo,  kDbExitGeom,      kDbExitCns};

std::vector<int> Prefix(const std::vector<int>& v, int last) {
  std::vector<int> out;
  for (int s : v) {
    out.push_back(s);
    if (s == last) break;
  }
  return out;
}

class DbInit : public ::testing::Test {
 protected:
  void SetUp() override {
    JkDbTestReset();
    JkConfigTestClear();
  }
  void TearDown() override {
    JkDbTestReset();
    JkDbExit();
    JkDbTestReset();
    JkConfigTestClear();
  }
};
}  // namespace

TEST_F(DbInit, StartsEveryModuleInOrderAndReturnsZero) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  EXPECT_EQ(Trace(), kStartOrder);
  // Each module is up: its bases and settings are there.
  EXPECT_NE(JkTopoErrID(), 0);
  EXPECT_NE(JkDimenErrID(), 0);
  EXPECT_NE(fnErrBaseGet(), 0);
  EXPECT_NE(fnMsgBaseGet(), 0);
  EXPECT_NE(JkTessErrID(), 0);
  EXPECT_EQ(JkTessMsgID(), 0);  // the module loads no message file
  EXPECT_EQ(JgApplTriMethod, 1);
  EXPECT_EQ(JgFacetFaceTolFrac, 1.0);
  EXPECT_EQ(LblMgrTestCurrent(), -1);
  // The evaluator holds the library's two variable callbacks.
  EXPECT_EQ(JkCbVarGetValFcn(), reinterpret_cast<JkSymFcn>(&CdVarGetNumVal));
  EXPECT_EQ(JkCbVarGetValObjFcn(), reinterpret_cast<JkSymFcn>(&CdVarGetValObj));
  EXPECT_TRUE(JkSymExists("dmEvalDimInit"));
  // The master registration ran: the common methods are on every class;
  // the part registers its own method 30 (its reference point) after them.
  for (int cls : {0, 14, 89, OmClassInqMax() - 1}) {
    JfOmMethodFn fn = nullptr;
    ASSERT_EQ(OmMethodGet(cls, 74, &fn), 0) << cls;
    EXPECT_EQ(fn, &CdObjFiltFwdMsg) << cls;
    ASSERT_EQ(OmMethodGet(cls, 30, &fn), 0) << cls;
    EXPECT_EQ(fn, cls == 89 ? &CdPartRefPoint : &CdObjCritPntDefault) << cls;
  }
  JfOmMethodFn pick = nullptr;
  ASSERT_EQ(OmMethodGet(14, 25, &pick), 0);
  EXPECT_EQ(pick, &CdClass14PickAnswer);
  EXPECT_EQ(JgCfCnt, 63);
  EXPECT_STREQ(JgCfLin.name, "mm");
  EXPECT_EQ(JgCfLin.factor, 1.0);
  EXPECT_STREQ(JgCfMass.name, "kg");
  ASSERT_NE(JgTtDb, nullptr);
  EXPECT_EQ(JgTtDb->elemSize, 360);
  // The dimension module took the current length unit with scale 1.0.
  const YeDimenPriVars* dm = dmPriVarsGet(nullptr);
  EXPECT_EQ(dm->linCode, 1);
  EXPECT_EQ(dm->linFactor, 1.0);
  EXPECT_STREQ(dm->linName, "mm");
  EXPECT_EQ(dm->scale, 1.0);
  // The global document holds the library's blocks with their start values.
  EXPECT_EQ(YeDbPubVars::get(nullptr).dispMode, 2);
  EXPECT_EQ(YeDbPubVars::get(nullptr).frzBarIdx, -1);
  EXPECT_EQ(YeDbPriVars::get(nullptr).views[7].pathLevel, 2);
  EXPECT_EQ(YeDbPriVars::get(nullptr).pickListDefault, 1);
}

// The bases stay loaded after JkDbExit, so "before start-up" exists only in a
// process where the library has not started yet; ctest runs each test in a
// process of its own, a direct run of the whole executable may not.
#define SKIP_UNLESS_NEVER_STARTED(started) \
  if (started) GTEST_SKIP() << "needs a process in which the library never started"

TEST_F(DbInit, MessageBasesAreZeroBeforeStartAndTheLoadedBasesAfter) {
  SKIP_UNLESS_NEVER_STARTED(JkDbErrID() != 0);
  EXPECT_EQ(JkDbMsgID(), 0);
  EXPECT_EQ(JkDbErrID(), 0);
  EXPECT_EQ(JkDbTestFailureMsgID(), 0);
  ASSERT_EQ(JkDbInit(0, 0), 0);
  int err = 0, msg = 0, fail = 0;
  ASSERT_EQ(JkErrLoadFile("Db.ALERT", &err), 0);  // loading again gives the first base
  ASSERT_EQ(JkMsgLoadFile("Db.MSG", &msg), 0);
  ASSERT_EQ(JkMsgLoadFile("DbFailure.MSG", &fail), 0);
  EXPECT_EQ(JkDbErrID(), err);
  EXPECT_EQ(JkDbMsgID(), msg);
  EXPECT_EQ(JkDbTestFailureMsgID(), fail);
  EXPECT_NE(err, 0);
  EXPECT_STREQ(JkErrStr(JkDbErrID(), 25), "There is no active target");
}

TEST_F(DbInit, EachFailingStepReturnsOneAndStartsNothingAfterIt) {
  for (int step : {kDbStepErrFile, kDbStepMsgFile, kDbStepFailFile, kDbStepGeom, kDbStepTopo, kDbStepNurbs,
                   kDbStepDimen, kDbStepFont, kDbStepTess, kDbStepUnits, kDbStepGlobal, kDbStepDimUnits}) {
    SCOPED_TRACE(step);
    JkDbTestReset();
    ASSERT_EQ(JkDbTestFailStep(step), 0);
    EXPECT_EQ(JkDbInit(0, 0), 1);
    EXPECT_EQ(Trace(), Prefix(kStartOrder, step));
    JkDbTestReset();
    JkDbExit();  // a partial start can be stopped
  }
}

TEST_F(DbInit, StepsThatCannotFailIgnoreTheHook) {
  for (int step : {kDbStepVarCb, kDbStepClasses, kDbStepCns, kDbStepCallbacks, kDbStepLblMgr}) {
    JkDbTestFailStep(step);
  }
  EXPECT_EQ(JkDbInit(0, 0), 0);
  EXPECT_EQ(Trace(), kStartOrder);
  EXPECT_EQ(JkDbTestFailStep(999), 1);
}

TEST_F(DbInit, AFailingFontStartLeavesEarlierModulesUpAndTessellationDown) {
  SKIP_UNLESS_NEVER_STARTED(JkTessErrID() != 0);
  JkDbTestFailStep(kDbStepFont);
  EXPECT_EQ(JkDbInit(0, 0), 1);
  EXPECT_NE(JkTopoErrID(), 0);
  EXPECT_NE(JkDimenErrID(), 0);
  EXPECT_EQ(fnErrBaseGet(), 0);
  EXPECT_EQ(fnMsgBaseGet(), 0);
  EXPECT_EQ(JkTessErrID(), 0);
}

TEST_F(DbInit, AMissingDataFileStopsStartUpAtItsStep) {
  const char* src = std::getenv("TARVO_DATA_DIR");
  ASSERT_NE(src, nullptr);
  const char* out = std::getenv("TARVO_TEST_OUT");
  const fs::path root = fs::path(out ? out : "/tmp") / "startup-missing-file";
  // Each file of the library, with the step that loads it.
  const std::vector<std::pair<std::string, int>> files = {
      {"Db.ALERT", kDbStepErrFile}, {"Db.MSG", kDbStepMsgFile},       {"DbFailure.MSG", kDbStepFailFile},
      {"Topo.ALERT", kDbStepTopo},  {"Topo.MSG", kDbStepTopo},        {"Dimen.ALERT", kDbStepDimen},
      {"Dimen.MSG", kDbStepDimen},  {"Font.ALERT", kDbStepFont},      {"Font.MSG", kDbStepFont},
      {"Tess.ALERT", kDbStepTess},  {"CadFtrName.MSG", kDbStepGlobal}};
  const std::string saved = src;
  for (const auto& [file, step] : files) {
    SCOPED_TRACE(file);
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(saved), root, fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(root / "msg" / file));
    setenv("TARVO_DATA_DIR", root.c_str(), 1);
    JkMsgTestReset();
    JkDbTestReset();
    EXPECT_EQ(JkDbInit(0, 0), 1);
    EXPECT_EQ(Trace(), Prefix(kStartOrder, step));
    JkDbExit();
  }
  setenv("TARVO_DATA_DIR", saved.c_str(), 1);
  JkMsgTestReset();
  fs::remove_all(root);
  JkDbTestReset();
  EXPECT_EQ(JkDbInit(0, 0), 0);
}

TEST_F(DbInit, ExitStopsTheModulesInOrder) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JkDbTestReset();
  EXPECT_EQ(JkDbExit(), 0);
  EXPECT_EQ(Trace(), kExitOrder);
  EXPECT_EQ(JgCfCnt, 0);
  Ds::Document* g = Ds::System::instance()->globalDocument();
  EXPECT_FALSE(g->variable(Ds::Variable::DbPubVars).isValid());
  EXPECT_FALSE(g->variable(Ds::Variable::DbPriVars).isValid());
  EXPECT_FALSE(g->variable(Ds::Variable::DimenPubVars).isValid());
  EXPECT_FALSE(g->variable(Ds::Variable::DimenPriVars).isValid());
}

// Shut-down keeps the class registrations: the common handlers are still
// found after it, and the library starts again on them.
TEST_F(DbInit, ExitKeepsTheClassHandlersAndAStartAgainWorks) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  ASSERT_EQ(JkDbExit(), 0);
  for (int cls : {0, 89}) {
    JfOmMethodFn fn = nullptr;
    ASSERT_EQ(OmMethodGet(cls, 74, &fn), 0) << cls;
    EXPECT_EQ(fn, &CdObjFiltFwdMsg) << cls;
    ASSERT_EQ(OmMethodGet(cls, 30, &fn), 0) << cls;
    EXPECT_EQ(fn, cls == 89 ? &CdPartRefPoint : &CdObjCritPntDefault) << cls;
  }
  JkDbTestReset();
  ASSERT_EQ(JkDbInit(1, 0), 0);
  EXPECT_EQ(Trace(), kStartOrder);
  EXPECT_EQ(JkCbVarGetValFcn(), reinterpret_cast<JkSymFcn>(&CdVarGetNumVal));
  EXPECT_EQ(YeDbPubVars::get(nullptr).dispMode, 2);
  JfOmMethodFn fn = nullptr;
  ASSERT_EQ(OmMethodGet(0, 74, &fn), 0);
  EXPECT_EQ(fn, &CdObjFiltFwdMsg);
}

TEST_F(DbInit, ExitFreesTheBufferedLabelAndResetsTheLabelManager) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  ASSERT_EQ(OmInit(), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JsObjDoc* const saved = JgOm;
  JgOm = doc;
  int rec[4] = {};
  JsOmAddHead h = TestAddHead(rec, sizeof(rec), OmClassWord(430, 0));
  JsObjHandle obj{-1, nullptr, 0};
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &obj), 0);
  const int lbl[] = {4, -2, 9, 0};
  ASSERT_EQ(OmLblSet(&obj, lbl), 0);
  ASSERT_EQ(CdLblBuffer(obj.idx), 0);
  ASSERT_NE(CdLblBufferGet(), nullptr);
  EXPECT_EQ(JkDbExit(), 0);
  EXPECT_EQ(CdLblBufferGet(), nullptr);
  EXPECT_EQ(LblMgrTestCurrent(), -1);
  EXPECT_EQ(LblMgrTestCount(), 0);
  JgOm = saved;
  OmDocFree(&doc);
}

TEST_F(DbInit, AFailingExitReturnsOneAndRunsNoLaterExit) {
  for (int step : {kDbExitFonts, kDbExitDimen, kDbExitNurbs, kDbExitTopo, kDbExitGeom, kDbExitCns}) {
    SCOPED_TRACE(step);
    JkDbTestReset();
    ASSERT_EQ(JkDbInit(0, 0), 0);
    JkDbTestReset();
    JkDbTestFailStep(step);
    EXPECT_EQ(JkDbExit(), 1);
    EXPECT_EQ(Trace(), Prefix(kExitOrder, step));
    // The global document's blocks are gone whichever module failed.
    EXPECT_FALSE(Ds::System::instance()->globalDocument()->variable(Ds::Variable::DbPubVars).isValid());
    JkDbTestReset();
    JkDbExit();
  }
}

TEST_F(DbInit, ExitWithoutStartOrAfterAPartialStartDoesNotCrash) {
  EXPECT_EQ(JkDbExit(), 0);
  JkDbTestFailStep(kDbStepErrFile);
  EXPECT_EQ(JkDbInit(0, 0), 1);
  JkDbTestReset();
  EXPECT_EQ(JkDbExit(), 0);
  JkDbTestFailStep(kDbStepClasses);  // ignored
  JkDbTestFailStep(kDbStepDimUnits);
  EXPECT_EQ(JkDbInit(0, 0), 1);
  JkDbTestReset();
  EXPECT_EQ(JkDbExit(), 0);
}

TEST_F(DbInit, ARepeatedStartDoesNotReadTheConfiguration) {
  ASSERT_EQ(JkConfigTestSet("Jk.AutoCacheInterval", "25"), 0);
  ASSERT_EQ(JkDbInit(0, 0), 0);
  EXPECT_EQ(JgCdAutoCacheInterval, 25);
  EXPECT_EQ(JgCdAutoCacheMax, 25);
  ASSERT_EQ(JkDbExit(), 0);
  ASSERT_EQ(JkDbInit(1, 7), 0);  // the second argument makes no difference
  EXPECT_EQ(JgCdAutoCacheInterval, 10);
  EXPECT_EQ(JgCdAutoCacheMax, 10);
}

TEST_F(DbInit, ObjectNamesComeFromTheirMessageFileCutTo31Characters) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  int base = 0;
  ASSERT_EQ(JkMsgLoadFile("CadFtrName.MSG", &base), 0);
  EXPECT_STREQ(JgCdObjName[43], JkMsg(base, 43));
  const std::string full = JkMsg(base, 299);
  ASSERT_GT(full.size(), 31u);
  EXPECT_EQ(std::string(JgCdObjName[299]), full.substr(0, 31));
}

#ifdef TARVO_TEST_HOOKS
// A number given twice in a shipped file is skipped with a log entry, so one
// of its callers would show another caller's text: every file loads clean.
TEST(DbDataFiles, EveryMessageAndAlertFileLoadsWithoutAFault) {
  const char* dir = std::getenv("TARVO_DATA_DIR");
  ASSERT_NE(dir, nullptr);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(dir) / "msg")) {
    const std::string name = e.path().filename().string();
    const std::string ext = e.path().extension().string();
    if (ext != ".MSG" && ext != ".ALERT") continue;
    ++files;
    JkMsgTestReset();
    JkErrTestClear();
    int base = 0;
    const int rc = ext == ".MSG" ? JkMsgLoadFile(name.c_str(), &base) : JkErrLoadFile(name.c_str(), &base);
    EXPECT_EQ(rc, 0) << name;
    for (int i = 0; i < JkErrTestCount(); ++i) {
      JkErrLogEntry entry{};
      ASSERT_EQ(JkErrTestEntry(i, &entry), 0);
      ADD_FAILURE() << name << ": " << entry.text;
    }
  }
  EXPECT_GT(files, 0);
  JkMsgTestReset();
}
#endif

TEST_F(DbInit, ADocumentCreatedAfterStartOwnsCopiesOfTheGlobalBlocks) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  Ds::System* sys = Ds::System::instance();
  Ds::Document* doc = sys->createDocument("startup-copy");
  ASSERT_NE(doc, nullptr);
  YeDbPubVars& mine = YeDbPubVars::get(doc->objDoc());
  YeDbPubVars& global = YeDbPubVars::get(nullptr);
  EXPECT_NE(&mine, &global);
  EXPECT_EQ(mine.dispMode, 2);
  EXPECT_EQ(mine.frzBarIdx, -1);
  // Its initialisation gave it its own filters and frozen-feature set.
  ASSERT_NE(mine.filt[1].admit, nullptr);
  EXPECT_EQ(mine.filt[1].admit[89], 1);
  EXPECT_EQ(mine.filt[1].second[89], 255);
  EXPECT_EQ(mine.filt[0].admit[89], 0);
  EXPECT_NE(mine.frzFtrSet, nullptr);
  EXPECT_EQ(global.frzFtrSet, nullptr);
  EXPECT_EQ(global.filt[1].admit, nullptr);
  mine.dispMode = 5;
  EXPECT_EQ(global.dispMode, 2);
  EXPECT_EQ(YeDbPriVars::get(doc->objDoc()).views[0].pathLevel, 2);
  // The dimension blocks were copied too.
  EXPECT_EQ(dmPriVarsGet(doc->objDoc())->linCode, 1);
  EXPECT_EQ(sys->closeDocument(doc), 0);
}

namespace {
int gHost27 = 0;
int Host27() { return gHost27; }
}  // namespace

TEST_F(DbInit, ConfiguredDisplayModeAppliesOnlyWhenTheHostAllowsIt) {
  ASSERT_EQ(JkConfigTestSet("Jk.DispMode", "4.7"), 0);
  ASSERT_EQ(JkDbInit(0, 0), 0);
  Ds::System* sys = Ds::System::instance();
  auto* base = Halvern::Tarvo::Ap::Base::instance();
  // Without the host's function 27 the copied modes stay.
  Ds::Document* doc = sys->createDocument("startup-dispmode-0");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(YeDbPubVars::get(doc->objDoc()).baseDispMode, 2);
  sys->closeDocument(doc);
  // With it answering 0 the configured mode, truncated, becomes both modes.
  ASSERT_EQ(base->setFunction(27, Host27), 0);
  gHost27 = 0;
  doc = sys->createDocument("startup-dispmode-1");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(YeDbPubVars::get(doc->objDoc()).baseDispMode, 4);
  EXPECT_EQ(YeDbPubVars::get(doc->objDoc()).dispMode, 4);
  sys->closeDocument(doc);
  // Answering non-zero: nothing applied.
  gHost27 = 1;
  doc = sys->createDocument("startup-dispmode-2");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(YeDbPubVars::get(doc->objDoc()).baseDispMode, 2);
  sys->closeDocument(doc);
  base->setFunction(27, static_cast<ApBaseFunc>(nullptr));
}

TEST_F(DbInit, AnEmptyGlobalSlotFailsDocumentCreationWithTheVerificationFailure) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  ASSERT_EQ(JkDbExit(), 0);  // clears the global document's slots 4 and 5
  YsCuVerifyTestReset();
  Ds::Document* doc = Ds::System::instance()->createDocument("startup-empty-slot");
  EXPECT_EQ(doc, nullptr);
  ASSERT_GE(YsCuVerifyTestCount(), 1);
  YsCuVerifyReport r;
  ASSERT_EQ(YsCuVerifyTestReport(0, &r), 0);
  EXPECT_EQ(r.expression, "isValid()");
  EXPECT_EQ(r.line, 193);
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_EQ(r.values[0].second, "Failed convertion using Variable::to()!");
  EXPECT_EQ(r.values[0].first, "\"Failed convertion using Variable::to()!\"");
}

namespace {
// The entries of the error log that are Db alert n, as their texts.
std::vector<std::string> DbLogged(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkDbErrID() && e.number == n) out.push_back(e.text);
  }
  return out;
}
}  // namespace

TEST_F(DbInit, AnExceptionCaughtAtAnExportedOperationIsLoggedAsTheInternalError) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  ASSERT_EQ(JkDbExit(), 0);  // the global document's blocks are gone: reading one throws
  const struct {
    const char* op;
    int (*run)();
  } cases[] = {
      {"CdPickFiltInit", [] { return CdPickFiltInit(nullptr); }},
      {"CdPickFiltExit", [] { return CdPickFiltExit(nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    JkErrTestClear();
    EXPECT_EQ(c.run(), 1);
    const std::vector<std::string> logged = DbLogged(kDbErrInternal);
    ASSERT_EQ(logged.size(), 1u);
    // The verification failure's own file and line stay in the entry.
    EXPECT_EQ(logged[0], std::string(c.op) + " at nui/DocumentSystem/DsGlobals line 193: internal error");
  }
}

// The style font is written back to the configuration at a first start; a
// configuration file that cannot be written (its folder does not exist)
// loses that write-back but not the start.
TEST_F(DbInit, AConfigurationThatCannotBeWrittenStillStarts) {
  const char* before = std::getenv("TARVO_CONFIG");
  const std::string saved = before ? before : "";
  ::setenv("TARVO_CONFIG", "/nonexistent-folder-of-tarvo/settings.cfg", 1);
  JkConfigTestReload();  // no such file: every key takes its default
  EXPECT_EQ(JkDbInit(0, 0), 0);
  if (before) {
    ::setenv("TARVO_CONFIG", saved.c_str(), 1);
  } else {
    ::unsetenv("TARVO_CONFIG");
  }
  JkConfigTestReload();
}
