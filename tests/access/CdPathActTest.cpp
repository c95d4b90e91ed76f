// Activating a path that starts at the active target.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "OmTestAdd.h"
#include "common/DbDisplaySwitch.h"
#include "access/CdMatrix.h"
#include "core/JkTime.h"
#include "disp/DispMatrix.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "om/OmObj.h"

#include "DbLogged.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"

namespace {

class TargetPath : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    JkErrTestClear();
  }
  void TearDown() override {
    JgTargObj = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(TargetPath, TheTargetsBinBecomesTheBinOfSlotOne) {
  ASSERT_EQ(OmBinSetTarget("tpath", kCdTargSlot, 1), 0);
  JsObjBin* targBin = doc->bins[kCdTargSlot];
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsTargObj rec{};
  rec.handle = {1, nullptr, 0};
  JgTargObj = &rec;
  const int words[1] = {-1};
  ASSERT_EQ(CdPickPathAct(1, words), 0);
  EXPECT_EQ(doc->bins[1], targBin);
  EXPECT_EQ(doc->activeSlot, 1);
  EXPECT_EQ(doc->activeBin, targBin);
  OmBinClose(&targBin);
}

TEST_F(TargetPath, NeedsATargetObject) {
  const int words[1] = {-1};
  EXPECT_EQ(CdPickPathAct(1, words), 1);
  JsTargObj rec{};
  rec.handle = {-1, nullptr, 0};
  JgTargObj = &rec;
  EXPECT_EQ(CdPickPathAct(1, words), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrPickPath), 2);
}

}  // namespace

// The display form answers as the plain one and leaves its switch off
// again; a failing path does not leave it on either.
TEST_F(TargetPath, ForDisplayAnswersAsThePlainFormAndPutsTheSwitchBack) {
  const int named[3] = {-2, -12, 0};  // a named path fails
  struct Case {
    int count;
    const int* words;
  } cases[] = {{0, nullptr}, {3, named}};
  for (const Case& c : cases) {
    const int plain = CdPickPathAct(c.count, c.words);
    EXPECT_EQ(CdPickPathActForDisplay(c.count, c.words), plain) << c.count;
    EXPECT_EQ(CdPickPathActIsForDisplay(), 0) << c.count;
  }
}

namespace {

constexpr int kComp = 88;
constexpr int kPlain = 479;

// The levels entered: each word the update-path message reached, with the
// argument it carried (-1 none).
struct Entered {
  int idx;
  int arg;
};
std::vector<Entered> gEntered;
int gRefuse = -1;  // an object that refuses to be entered
int Enter(JsObjHandle* h, JsObjMsg* m) {
  const int* arg = reinterpret_cast<const int*>(m->arg1);
  gEntered.push_back({h->idx, arg ? *arg : -1});
  return h->idx == gRefuse ? 3 : 0;
}

class PathWalk : public TargetPath {
 protected:
  void SetUp() override {
    TargetPath::SetUp();
    ASSERT_EQ(OmBinSetTarget("walk_targ", kCdTargSlot, 1), 0);
    targBin = doc->bins[kCdTargSlot];
    for (int cls : {kComp, kPlain}) OmMethodSet(cls, 24, Enter);
    savedUpd = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, 24);
    comp = Obj(kComp);
    plain = Obj(kPlain);
    other = Obj(kPlain);
    rec = JsTargObj{};
    rec.handle = {plain, nullptr, 0};
    rec.mat = JgIdentMat3;
    JgTargObj = &rec;
    ASSERT_EQ(OmBinSetActive(0), 0);
    gEntered.clear();
    gRefuse = -1;
    JgDisplayIsActive = 0;
  }
  void TearDown() override {
    for (int cls : {kComp, kPlain}) OmMethodSet(cls, 24, static_cast<JfOmMethodFn>(nullptr));
    JgCdUpdPathMsg = savedUpd;
    JgDisplayIsActive = 0;
    JkTimeTestSet(0);
    doc->bins[1] = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    doc->activeBin = doc->bins[0];
    doc->activeSlot = 0;
    OmBinClose(&targBin);
    TargetPath::TearDown();
  }
  int Obj(int cls) {
    int32_t r = 0;
    JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, targBin, &head, &idx), 0);
    return idx;
  }
  JsObjBin* targBin = nullptr;
  JsObjMsg savedUpd{};
  JsTargObj rec{};
  int comp = 0, plain = 0, other = 0;
};

TEST_F(PathWalk, TheKindDecidesTheStartAndWhatAFailureReports) {
  const struct {
    int kind;
    bool target;
    int status, reports, slot;
  } cases[] = {
      {-1, true, 0, 0, 1},  {-4, true, 0, 0, 1},  {-3, true, 0, 0, kCdTargSlot}, {-5, true, 0, 0, 1},
      {-6, true, 1, 0, 0},  {-7, true, 1, 1, 0},  {-1, false, 1, 1, 0},          {-3, false, 1, 1, 0},
      {-4, false, 1, 1, 0}, {-6, false, 1, 0, 0},
  };
  for (const auto& c : cases) {
    JgTargObj = c.target ? &rec : nullptr;
    ASSERT_EQ(OmBinSetActive(0), 0);
    JkErrTestClear();
    const int words[1] = {c.kind};
    int start = -9;
    EXPECT_EQ(CdPickPathInit(c.kind, words, &start), c.status) << c.kind << " " << c.target;
    EXPECT_EQ(start, c.status == 0 ? 1 : -9) << c.kind;
    EXPECT_EQ(DbLoggedCount(kDbErrPickPath), c.reports) << c.kind << " " << c.target;
    EXPECT_EQ(doc->activeSlot, c.slot) << c.kind << " " << c.target;
  }
  // The global path binds the global bin as level 1.
  JgTargObj = &rec;
  int start = 0;
  const int global[1] = {-5};
  ASSERT_EQ(CdPickPathInit(-5, global, &start), 0);
  EXPECT_EQ(doc->bins[1], doc->bins[0]);
}

TEST_F(PathWalk, ActivationEntersEveryWordAndReportsARefusal) {
  const int words[3] = {-1, comp, plain};
  ASSERT_EQ(CdPickPathAct(3, words), 0);
  ASSERT_EQ(gEntered.size(), 2u);
  EXPECT_EQ(gEntered[0].idx, comp);
  EXPECT_EQ(gEntered[1].idx, plain);
  EXPECT_EQ(gEntered[1].arg, -1);
  EXPECT_EQ(doc->activeBin, targBin);
  gRefuse = comp;
  JkErrTestClear();
  EXPECT_EQ(CdPickPathAct(3, words), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrPickPath), 1);
}

TEST_F(PathWalk, TheUpdateSendsTheLastWordOnceWithItsIndex) {
  const int words[3] = {-1, comp, plain};
  ASSERT_EQ(CdPickPathUpdate(3, words), 0);
  ASSERT_EQ(gEntered.size(), 2u);
  EXPECT_EQ(gEntered[0].arg, -1);
  EXPECT_EQ(gEntered[1].idx, plain);
  EXPECT_EQ(gEntered[1].arg, 2);
  EXPECT_EQ(JgCdUpdPathMsg.arg1, 0u);
  // The last word's refusal is answered, not reported.
  gRefuse = plain;
  JkErrTestClear();
  EXPECT_EQ(CdPickPathUpdate(3, words), 3);
  EXPECT_EQ(DbLoggedCount(kDbErrPickPath), 0);
}

TEST_F(PathWalk, TwoErrorsWhileDisplayingGiveOneReport) {
  const struct {
    int display;
    int t1, t2;
    int reports;
  } cases[] = {
      {0, 1000, 1001, 2}, {1, 2000, 2010, 1}, {1, 3000, 3031, 2}, {99, 4000, 4100, 0},
  };
  for (const auto& c : cases) {
    JgDisplayIsActive = c.display;
    JkErrTestClear();
    JkTimeTestSet(c.t1);
    EXPECT_EQ(CdPickError(), 1);
    JkTimeTestSet(c.t2);
    EXPECT_EQ(CdPickError(), 1);
    EXPECT_EQ(DbLoggedCount(kDbErrPickPath), c.reports) << c.display << " " << c.t1;
  }
}

TEST_F(PathWalk, TheWalksPutTheEnvironmentBack) {
  ASSERT_EQ(OmBinSetActive(0), 0);
  const int words[3] = {-1, comp, plain};
  EXPECT_EQ(CdPickPathClass(3, words), kPlain);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(CdPickPathClass(1, words), -1);
  const int none[3] = {-6, comp, plain};
  EXPECT_EQ(CdPickPathClass(3, none), -1);
  EXPECT_EQ(CdPickPathHasComp(3, words), 1);
  const int plainOnly[3] = {-1, plain, other};
  EXPECT_EQ(CdPickPathHasComp(3, plainOnly), 0);
  EXPECT_EQ(CdPickPathCheckFile(3, words, "walk_targ"), 1);
  EXPECT_EQ(CdPickPathCheckFile(3, words, "elsewhere"), 0);
  const int global[3] = {-4, comp, plain};
  EXPECT_EQ(CdPickPathCheckFile(3, global, "walk_targ"), 0);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
}

// Null words and a count no path can have are logged bad arguments that
// read as no; a path of one word has no object, a plain no.
TEST_F(PathWalk, HasCompLogsABadArgumentAndAnswersNo) {
  const int words[3] = {-1, comp, plain};
  const struct {
    const char* what;
    int count;
    const int* words;
    int nullArgs, badArgs;
  } cases[] = {{"null words", 3, nullptr, 1, 0},
               {"negative count", -1, words, 0, 1},
               {"count above 200", 201, words, 0, 1},
               {"kind only", 1, words, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int nullBefore = DbLoggedCount(kDbErrNullArg), badBefore = DbLoggedCount(kDbErrBadArg);
    EXPECT_EQ(CdPickPathHasComp(c.count, c.words), 0);
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg), nullBefore + c.nullArgs);
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), badBefore + c.badArgs);
  }
  EXPECT_NE(DbLoggedText(kDbErrBadArg).find("CdPickPathHasComp"), std::string::npos);
}

TEST_F(PathWalk, TheEnvironmentComesBackWhole) {
  const double saved = JgTolPoint;
  JsPathEnv env{};
  ASSERT_EQ(OmBinSetTarget("walk_targ", 1, 0), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  JgTolPoint = 1e-5;
  JgCdWireAt = JsWireAt{3, 2, 1, 0};
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = 5.0;
  diMatSetAct(&m);
  ASSERT_EQ(CdPathEnvGet(&env), 0);
  EXPECT_STREQ(env.bin1, "walk_targ");
  EXPECT_EQ(env.level, 0);
  const int words[2] = {-1, comp};
  ASSERT_EQ(CdPickPathAct(2, words), 0);
  JgTolPoint = 2e-3;
  JgCdWireAt = JsWireAt{};
  diMatZero();
  const int mod = JgCdModActMat;
  ASSERT_EQ(CdPathEnvSet(&env), 0);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->bins[1], targBin);
  EXPECT_EQ(JgTolPoint, 1e-5);
  EXPECT_EQ(JgCdWireAt.color, 3);
  EXPECT_EQ(JgCdModActMat, mod + 1);
  JsMat3 now{};
  diMatGetAct(&now);
  EXPECT_EQ(now.m[0][3], 5.0);
  EXPECT_EQ(CdPathEnvGet(nullptr), 1);
  EXPECT_EQ(CdPathEnvSet(nullptr), 1);
  JgTolPoint = saved;
}

}  // namespace
