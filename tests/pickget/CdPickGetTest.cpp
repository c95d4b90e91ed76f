// Taking a pick: entering, the pick test and its modes, the alternatives
// ordered by depth, the position pick reading the wanted alternative, the
// ray cast's failures (a status of their own, nothing changed) and the
// depth tolerance of ray hits, and the normalisation of assembly paths.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "pick/CdWiInput.h"
#include "base/ApBase.h"
#include "core/JkConfig.h"
#include "core/JkList.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdTargLimits.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "pick/CdPickHiList.h"
#include "pickget/CdPickGet.h"
#include "assembly/CdRayPickSearch.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "pick/CdRayPick.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"

namespace {

constexpr int kFace = 43;
constexpr int kEdge = 46;

JsPickPath Path(std::vector<int32_t> e) {
  JsPickPath p{};
  p.count = static_cast<int32_t>(e.size());
  for (size_t i = 0; i < e.size(); ++i) p.ent[i] = e[i];
  return p;
}
std::vector<int32_t> Words(const JsPickPath& p) { return std::vector<int32_t>(p.ent, p.ent + p.count); }

class PickGet : public ::testing::Test {
 protected:
  void SetUp() override {
    JkDbTestReset();
    JkConfigTestClear();
    ASSERT_EQ(JkDbInit(0, 0), 0);
    savedOm = JgOm;
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    filt = &YeDbPubVars::get(nullptr).filt[1];
    if (!filt->admit) {
      ASSERT_EQ(CdFiltAlloc(filt), 0);
      ownFilt = true;
    }
    filt->admit[kFace] = 1;
    filt->admit[kEdge] = 1;
    JgPickAlt = 0;
    JgAltPickList = 0;
    JgPickIsActive = 0;
    ASSERT_EQ(CdTargViewDir(dir), 0);
    JkErrTestClear();
  }
  void TearDown() override {
    CdPickHiListDel(&ctx);
    CdPickHiListDel(&JgPickStd);
    JgPickAlt = 0;
    JgAltPickList = 0;
    JkDbRayPick = nullptr;
    if (ownFilt) CdFiltFree(filt);
    JgOm = savedOm;
    OmDocFree(&doc);
    JkDbExit();
  }
  int Add(int cls) {
    int rec[2] = {};
    JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  // Offers the object to the installed test as the traversal would, with
  // the record's pick point at the given depth along the view (the
  // traversal sets the record's current matrix; here the identity).
  int Offer(int idx, double depth, const JsPickPath& path) {
    ctx.mat = JgIdentMat3;
    for (int i = 0; i < 3; ++i) ctx.pnt[i] = depth * dir[i];
    ctx.path = path;
    JsObjHandle h{idx, nullptr, 0};
    JsObjMsg m{};
    m.arg1 = reinterpret_cast<uintptr_t>(&ctx);
    return ctx.test(&h, &m);
  }
  JsObjDoc* savedOm = nullptr;
  JsObjDoc* doc = nullptr;
  JsClassFilt* filt = nullptr;
  bool ownFilt = false;
  JsPickRec ctx{};
  double dir[3] = {};
  const float pt[2] = {10.0f, 20.0f};
};

TEST_F(PickGet, EnterPreparesTheRecordAndTheFilter) {
  filt->admit[48] = filt->admit[42] = filt->admit[75] = 1;
  ctx.hitCount = 4;
  ctx.rayMode = 1;
  ASSERT_EQ(CdPickGetEnter(pt, &ctx), 0);
  EXPECT_EQ(ctx.hitCount, 0);
  EXPECT_EQ(ctx.rayMode, 0);
  EXPECT_EQ(ctx.wantCount, 1);
  EXPECT_EQ(ctx.byClass, 1);
  EXPECT_EQ(ctx.scrPnt[0], 10.0f);
  EXPECT_EQ(ctx.scrPnt[1], 20.0f);
  EXPECT_NE(ctx.test, nullptr);
  EXPECT_EQ(ctx.filt, filt);
  EXPECT_EQ(filt->admit[48], 0);
  EXPECT_EQ(filt->admit[42], 0);
  EXPECT_EQ(filt->admit[75], 0);
  EXPECT_EQ(filt->admit[kFace], 1);
  for (int i = 0; i < kJgPickAltMax; ++i) ASSERT_EQ(CdPickAltDepth(i), kCdPickNoDepth) << i;
}

TEST_F(PickGet, AlternativesAreOrderedByDepthAndThePositionPickReadsTheWantedOne) {
  JgPickAlt = 1;
  ASSERT_EQ(CdPickGetEnter(pt, &ctx), 0);
  const int a = Add(kFace), b = Add(kFace);
  const JsPickPath pa = Path({-1, a}), pb = Path({-1, b});
  EXPECT_EQ(Offer(a, 5.0, pa), 0);
  EXPECT_EQ(Offer(b, 7.0, pb), 0);
  EXPECT_NEAR(CdPickAltDepth(0), 7.0, 1e-9);
  EXPECT_NEAR(CdPickAltDepth(1), 5.0, 1e-9);
  EXPECT_EQ(Words(*CdPickAltPath(0)), Words(pb));
  EXPECT_EQ(Words(*CdPickAltPath(1)), Words(pa));
  EXPECT_EQ(CdPickAltDepth(2), kCdPickNoDepth);
  int found = 0;
  EXPECT_EQ(CdPickPosGet(pt, &ctx, &found), 1);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(ctx.hitCount, 1);
  EXPECT_EQ(Words(ctx.path), Words(pa));
  // A shallower third one falls off the end of the list.
  EXPECT_EQ(Offer(a, 1.0, pa), 0);
  EXPECT_NEAR(CdPickAltDepth(1), 5.0, 1e-9);
  ASSERT_EQ(CdPickGetLeave(0, &ctx), 0);
  EXPECT_EQ(CdPickHiListCnt(&ctx), 1);
}

TEST_F(PickGet, ThePositionPickWithNothingAcceptedFindsNothing) {
  ASSERT_EQ(CdPickGetEnter(pt, &ctx), 0);
  int found = 7;
  EXPECT_EQ(CdPickPosGet(pt, &ctx, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(ctx.hitCount, 0);
  ASSERT_EQ(CdPickGetLeave(0, &ctx), 0);
  EXPECT_EQ(CdPickHiListCnt(&ctx), 0);
}

TEST_F(PickGet, ThePickTestCountsByLevelAndHonoursThePickMode) {
  const int face = Add(kFace), edge = Add(kEdge), other = Add(300);
  struct Case {
    int idx, mode, anyGoes, rayMode, want;
  };
  const Case cases[] = {
      {face, 1, 0, 0, -1},                // accepted: the wanted count of 1 reached
      {face, 2, 0, 0, kCdPickNoDescend},  // mode 2 refuses faces
      {face, 2, 1, 0, 0},                 // anything goes outside the wanted objects
      {edge, 2, 0, 0, -1},
      {edge, 3, 0, 0, kCdPickNoDescend},   // mode 3 refuses edges
      {face, 4, 0, 0, kCdPickNoDescend},   // mode 4 refuses faces
      {other, 0, 0, 0, kCdPickNoDescend},  // a class that is not pickable
      {face, 1, 0, 1, 0},                  // ray mode: nothing is tested
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idx * 100 + c.mode * 10 + c.anyGoes);
    ASSERT_EQ(CdPickGetEnter(pt, &ctx), 0);
    ctx.byClass = 0;
    ctx.entLevel = 2;
    ctx.pickMode = static_cast<uint8_t>(c.mode);
    ctx.anyGoes = static_cast<uint8_t>(c.anyGoes);
    ctx.rayMode = static_cast<uint8_t>(c.rayMode);
    EXPECT_EQ(Offer(c.idx, 1.0, Path({-1, c.idx})), c.want);
    EXPECT_EQ(ctx.hitCount, c.want == -1 ? 1 : 0);
  }
  // Outside the entity level the traversal does not descend.
  ASSERT_EQ(CdPickGetEnter(pt, &ctx), 0);
  ctx.byClass = 0;
  ctx.entLevel = 3;
  EXPECT_EQ(Offer(face, 1.0, Path({-1, face})), kCdPickNoDescend);
  // A candidate that cannot be reached.
  ctx.entLevel = 2;
  EXPECT_EQ(Offer(face + 100, 1.0, Path({-1, face})), 1);
}

TEST_F(PickGet, ARayCastWithoutPickDataFailsApartAndChangesNothing) {
  ASSERT_EQ(CdPickGetEnter(pt, &ctx), 0);
  YeDbPriVars& pri = YeDbPriVars::get(nullptr);
  ASSERT_EQ(pri.pick.paths, nullptr);
  for (int active : {0, 5}) {
    JgPickIsActive = active;
    std::vector<JsRayHit> hits;
    EXPECT_EQ(CdPickRayCast(pt, &ctx, 0, 0, &hits), kCdPickRayFailed);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(JgPickIsActive, active);
    EXPECT_EQ(CdPickRayCast(pt, &ctx, 0, 0, nullptr), kCdPickRayFailed);
    EXPECT_EQ(JgPickIsActive, active);
  }
  filt->second[88] = 7;
  filt->admit[88] = 3;
  ctx.modeByte[0] = 2;
  int found = 9;
  EXPECT_EQ(CdPickRayGet(pt, &ctx, &found), kCdPickRayFailed);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(ctx.hitCount, 0);
  EXPECT_EQ(filt->second[88], 7);
  EXPECT_EQ(filt->admit[88], 3);
  EXPECT_EQ(ctx.modeByte[0], 2);
}

// A cast that answers one hit at a chosen world point.
double gHitDepth = 0.0;
double gDir[3] = {};
int gCasts = 0;
int OneHit(const double*, const double*, JsDbPickData*, int, int, int, int, int, int, int, std::vector<JsRayHit>* out) {
  ++gCasts;
  JsRayHit h{};
  h.path = Path({-1, 1});
  for (int i = 0; i < 3; ++i) h.pnt[i] = gHitDepth * gDir[i];
  out->push_back(h);
  return 0;
}

TEST_F(PickGet, ARayHitWithinTheToleranceOfTheAlternativeIsNotTaken) {
  YeDbPriVars& pri = YeDbPriVars::get(nullptr);
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsPickPath)), 4, 4, 0, &pri.pick.paths), 0);
  std::memcpy(gDir, dir, sizeof(gDir));
  ASSERT_EQ(CdPickGetEnter(pt, &ctx), 0);
  const int face = Add(kFace);
  ASSERT_EQ(Offer(face, 10.0, Path({-1, face})), 0);
  YeDispPubVars::get(nullptr)->aperture = 2.0f;
  JgPickAperature = 1.5f;  // tolerance 3
  // The library's own cast over pick data without trees: no hit, 0.
  int found = 9;
  EXPECT_EQ(CdPickRayGet(pt, &ctx, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
  // Without a cast the cast fails apart.
  JkDbRayPick = nullptr;
  found = 9;
  EXPECT_EQ(CdPickRayGet(pt, &ctx, &found), kCdPickRayFailed);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JkDbRayPick = OneHit;
  gHitDepth = 12.5;
  std::vector<JsRayHit> hits;
  ASSERT_EQ(CdPickRayCast(pt, &ctx, 0, 0, &hits), 0);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].depth, 12.5, 1e-9);
  EXPECT_EQ(CdPickRayGet(pt, &ctx, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(ctx.hitCount, 0);
  EXPECT_EQ(JgPickIsActive, 0);
  JkListDel(&pri.pick.paths);
}

// The library's cast through the face tree of the pick data: a leaf the
// line misses gives no hit; a leaf it meets whose face gives no surface
// fails the cast, and nothing is taken.
TEST_F(PickGet, TheOwnCastSearchesThePickDataFaceTree) {
  ASSERT_NE(JkDbRayPick, nullptr);
  YeDbPriVars& pri = YeDbPriVars::get(nullptr);
  JsDbPickData& pd = pri.pick;
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsPickPath)), 4, 4, 0, &pd.paths), 0);
  const JsPickPath root = Path({-2});
  ASSERT_EQ(JkListIns(pd.paths, 0, &root), 0);
  ASSERT_EQ(JkHierBndVolMk(0, 0, &pd.faceTree), 0);
  const int face = Add(kFace);
  ASSERT_EQ(CdPickGetEnter(pt, &ctx), 0);
  struct Case {
    double box[6];
    int status;
  };
  const Case cases[] = {
      {{1e6, 1e6 + 1, 1e6, 1e6 + 1, 1e6, 1e6 + 1}, 0},
      {{-1e6, 1e6, -1e6, 1e6, -1e6, 1e6}, kCdPickRayFailed},
  };
  for (const Case& c : cases) {
    JsRayPickLeaf* leaf = nullptr;
    ASSERT_EQ(JkMemAlloc(sizeof(JsRayPickLeaf), &leaf), 0);
    *leaf = JsRayPickLeaf{face, kCdRayPickLeafKind, 0, 0, {}};
    std::memcpy(leaf->box, c.box, sizeof(c.box));
    JsHierBndItem item{};
    item.kind = kCdRayPickLeafKind;
    std::memcpy(item.box, c.box, sizeof(c.box));
    item.data = leaf;
    ASSERT_EQ(JkHierBndVolAdd(&item, pd.faceTree), 0);
    std::vector<JsRayHit> hits;
    JkErrTestClear();
    EXPECT_EQ(CdPickRayCast(pt, &ctx, 0, 0, &hits), c.status) << c.box[0];
    EXPECT_TRUE(hits.empty()) << c.box[0];
    int found = 9;
    EXPECT_EQ(CdPickRayGet(pt, &ctx, &found), c.status) << c.box[0];
    EXPECT_EQ(found, 0);
    EXPECT_EQ(ctx.hitCount, 0);
  }
  EXPECT_EQ(CdRayPickFree(&pd.faceTree, &pd.edgeTree, &pd.paths), 0);
}

TEST_F(PickGet, ARayHitThatCannotBeTakenFailsApartFromNone) {
  JsPickPath p = Path({-1, 1});
  const double pnt[3] = {0.0, 0.0, 0.0};
  struct Case {
    const char* what;
    JsPickRec* c;
    const JsPickPath* h;
    const double* q;
  } cases[] = {
      {"no record", nullptr, &p, pnt},
      {"no hit path", &ctx, nullptr, pnt},
      {"no hit point", &ctx, &p, nullptr},
  };
  for (const Case& c : cases) {
    JkErrTestClear();
    EXPECT_EQ(CdPickRayHitTake(c.c, c.h, 1.0, c.q), kCdPickRayFailed) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1) << c.what;
  }
  // A hit deep enough to be taken while component picking is asked for:
  // the take cannot be made, and the ray pick says so rather than "none".
  YeDbPriVars& pri = YeDbPriVars::get(nullptr);
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsPickPath)), 4, 4, 0, &pri.pick.paths), 0);
  std::memcpy(gDir, dir, sizeof(gDir));
  ASSERT_EQ(CdPickGetEnter(pt, &ctx), 0);
  const int face = Add(kFace);
  ASSERT_EQ(Offer(face, 10.0, Path({-1, face})), 0);
  YeDispPubVars::get(nullptr)->aperture = 2.0f;
  JgPickAperature = 1.5f;  // tolerance 3
  JkDbRayPick = OneHit;
  gHitDepth = 20.0;
  ASSERT_NE(filt->second, nullptr);
  ASSERT_LT(kCdClsComp, filt->classMax);
  filt->second[kCdClsComp] = 1;
  ctx.rayMode = 4;
  JkErrTestClear();
  int found = 9;
  EXPECT_EQ(CdPickRayGet(pt, &ctx, &found), kCdPickRayFailed);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(ctx.rayMode, 4);
  filt->second[kCdClsComp] = 0;
  JkListDel(&pri.pick.paths);
}

int gFn35Calls = 0;
void Fn35() { ++gFn35Calls; }

struct FixCase {
  int mode;
  std::vector<int32_t> in;
  std::vector<int32_t> out;
};

TEST_F(PickGet, FixPathNormalisesAssemblyPaths) {
  // a=11 b=12, pairs (x, y).
  const std::vector<FixCase> cases = {
      {1, {-2, 11, 12, 21, 31, 22, 32}, {-2, 11, 12, 31, 32}},
      {1, {-2, 11, 12, 21, 31, 22}, {-2, 11, 12, 31}},  // an odd leftover entry goes
      {1, {-2, 11}, {-2, 11}},
      {1, {-1, 11, 12, 21, 31}, {-1, 11, 12, 21, 31}},  // not kind -2: untouched
      {0, {-3, 11, 12}, {-3, 11, 12}},
      // Named path (entry 1 -12, a one-word name): from the first object on,
      // every second entry, the last entry and a 0.
      {0, {-2, -12, 1, 77, 10, 11, 12, 13, 14}, {-1, 10, 12, 14, 14, 0}},
  };
  for (const FixCase& c : cases) {
    SCOPED_TRACE(c.in.size() * 10 + c.mode);
    JsPickPath p = Path(c.in);
    int count = -1;
    ASSERT_EQ(CdPickFixPath(c.mode, &p, &count), 0);
    EXPECT_EQ(Words(p), c.out);
    EXPECT_EQ(count, static_cast<int>(c.out.size()));
  }
}

TEST_F(PickGet, FixPathDropsTheTargetsPath) {
  JsTargObj targ{};
  targ.pathCount = 2;
  targ.handle = JsObjHandle{12, nullptr, 0};
  targ.cls = 89;
  JsTargObj* saved = JgTargObj;
  JgTargObj = &targ;
  JsPickPath p = Path({-2, 5, 40, 41, 42, 43});
  int count = 0;
  ASSERT_EQ(CdPickFixPath(0, &p, &count), 0);
  EXPECT_EQ(Words(p), (std::vector<int32_t>{-1, 40, 42}));
  EXPECT_EQ(count, 3);
  // A named path past the target's object.
  JsPickPath named = Path({-2, -12, 1, 77, 10, 11, 12, 13, 14});
  ASSERT_EQ(CdPickFixPath(0, &named, &count), 0);
  EXPECT_EQ(Words(named), (std::vector<int32_t>{-1, 13, 14, 0}));
  // Not longer than the target's path: the host hears of it (function 35),
  // then the stop; the path is unchanged.
  JsPickPath shortPath = Path({-2, 5});
  JkErrTestClear();
  gFn35Calls = 0;
  ASSERT_EQ(Halvern::Tarvo::Ap::Base::instance()->setFunction(35, Fn35), 0);
  EXPECT_EQ(CdPickFixPath(0, &shortPath, &count), 1);
  EXPECT_EQ(gFn35Calls, 1);
  Halvern::Tarvo::Ap::Base::instance()->setFunction(35, static_cast<ApBaseFunc>(nullptr));
  EXPECT_EQ(Words(shortPath), (std::vector<int32_t>{-2, 5}));
  ASSERT_EQ(JkErrTestCount(), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_STREQ(e.text, "Stopped: Bad pick path for CdPickFixPath");
  // The host asks for silence with variable 9.
  int quiet = 1;
  ASSERT_EQ(ApBaseTestSetVariable(9, &quiet), 0);
  JkErrTestClear();
  EXPECT_EQ(CdPickFixPath(0, &shortPath, &count), 1);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(Words(shortPath), (std::vector<int32_t>{-2, 5}));
  ApBaseTestSetVariable(9, nullptr);
  JgTargObj = saved;
}

}  // namespace
