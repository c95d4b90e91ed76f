// The picked point with the dynamic section's test, on a curve or surface
// entity, and the edge test of an entity reference.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "geom/GeomRecords.h"
#include "om/OmBin.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmClass.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickRec.h"
#include "pick/CdWiInput.h"

namespace {

class PickEnt : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    DiTestReset();
    JkErrTestClear();
  }
  void TearDown() override {
    JgCdWiPnt.srfPick = 0;
    JgTargObj = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  static void Dev(const double p[3], float out[2]) {
    const float f[3] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
    float d[3];
    ASSERT_EQ(diObjToDevVuId(0, f, d), 0);
    out[0] = d[0];
    out[1] = d[1];
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(PickEnt, TheSectionCutsAPickedPointAway) {
  const double p0[3] = {-4, 0, 0}, p1[3] = {4, 0, 0};
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  const double n[3] = {1, 0, 0};
  ASSERT_EQ(DynSection::setPlane(0, n, 0, 1), 0);  // x > 0 is cut away
  const struct {
    double at[3];
    int enabled, clipped;
  } cases[] = {{{2, 0, 0}, 1, 1}, {{-2, 0, 0}, 1, 0}, {{2, 0, 0}, 0, 0}};
  for (const auto& c : cases) {
    v->dynSection.enabled = c.enabled;
    JsPickRec rec{};
    Dev(c.at, rec.devPnt);
    EXPECT_EQ(CdPickClipPnt(p0, p1, &rec), c.clipped) << c.at[0] << c.enabled;
    EXPECT_EQ(rec.pntSet, c.clipped ? 0 : 1);
    EXPECT_NEAR(rec.pnt[0], c.clipped ? 0.0 : c.at[0], 1e-3) << "nothing stored when cut away";
  }
  // On a plane: the frame's xy plane moved up by 1 along y.
  JsMat3 frame = JgIdentMat3;
  frame.ident = 0;
  frame.m[1][3] = 1.0;
  v->dynSection.enabled = 1;
  for (double x : {2.0, -2.0}) {
    JsPickRec rec{};
    const double at[3] = {x, 1, 0};
    Dev(at, rec.devPnt);
    EXPECT_EQ(CdPickClipPnt2(&frame, &rec), x > 0 ? 1 : 0) << x;
    if (x < 0) {
      EXPECT_NEAR(rec.pnt[0], -2.0, 1e-3);
      EXPECT_NEAR(rec.pnt[1], 1.0, 1e-3);
    }
  }
}

TEST_F(PickEnt, ThePointKeepsTheMatrixInForce) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = 5.0;
  ASSERT_EQ(diMatSetAct(&m), 0);
  const double p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0};
  JsPickRec rec{};
  ASSERT_EQ(CdPickPntOnLine(p0, p1, &rec), 0);
  EXPECT_EQ(rec.mat.m[0][3], 5.0);
  EXPECT_EQ(rec.mat.ident, 0);
}

TEST_F(PickEnt, APointOnACurveEntity) {
  // A straight degree-2 curve along x from 0 to 4.
  double knots[6] = {0, 0, 0, 1, 1, 1};
  double cps[9] = {0, 0, 0, 2, 0, 0, 4, 0, 0};
  JsNurbCurv crv{};
  crv.kind = JK_CRV_FREE;
  crv.kv = JsKnotVec{0, 2, 6, 0.0, 1.0, knots};
  crv.stride = 3;
  crv.ncp = 3;
  crv.cps = cps;
  JsGeomEnt ent{};
  ent.kind = 1;
  ent.crv = &crv;
  JsPickRec rec{};
  rec.path.count = 2;
  const double at[3] = {3, 0.5, 0};
  Dev(at, rec.devPnt);
  ASSERT_EQ(CdPickOnEnt(&ent, &rec), 0);
  EXPECT_EQ(rec.pntSet, 1);
  EXPECT_NEAR(rec.pnt[0], 3.0, 1e-3);
  EXPECT_NEAR(rec.pnt[1], 0.0, 1e-9);
  EXPECT_NEAR(rec.par[0], 0.75, 1e-3);
  EXPECT_GE(JgPickCpLen, 6);
  // Two control points: nothing, the flag as the caller set it.
  crv.ncp = 2;
  crv.kv = JsKnotVec{0, 1, 4, 0.0, 1.0, knots + 1};
  JsPickRec two{};
  two.pntSet = 7;
  EXPECT_EQ(CdPickOnEnt(&ent, &two), 0);
  EXPECT_EQ(two.pntSet, 7);
  // Another kind or no entity: nothing.
  ent.kind = 3;
  EXPECT_EQ(CdPickOnEnt(&ent, &two), 0);
  EXPECT_EQ(CdPickOnEnt(nullptr, &two), 0);
  EXPECT_EQ(two.pntSet, 7);
  // A surface only while the point input picks on surfaces.
  ent.kind = 2;
  ent.srf = nullptr;
  EXPECT_EQ(CdPickOnEnt(&ent, &two), 0);
  EXPECT_EQ(two.pntSet, 7);
}

std::vector<uint32_t> gMsgs;
const JsPickRec* gRec = nullptr;
int Closest(JsObjHandle*, JsObjMsg* m) {
  gMsgs.push_back(m->method);
  gRec = reinterpret_cast<const JsPickRec*>(m->arg1);
  return 0;
}

TEST_F(PickEnt, ThePointInputAsksAnObjectWithoutGeometryForItsClosestPoint) {
  OmMethodSet(474, 28, Closest);
  int32_t rec = 0;
  JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(474, 0));
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &h), 0);
  JsPickRec pick{};
  pick.pntSet = 1;
  JsObjMsg m;
  JsObjMsgInit(&m, 25);
  m.arg1 = reinterpret_cast<uintptr_t>(&pick);
  gMsgs.clear();
  EXPECT_EQ(CdWiPntPickMsg(&h, &m, &pick), 0);
  EXPECT_EQ(gMsgs, (std::vector<uint32_t>{28}));
  EXPECT_EQ(gRec, &pick) << "the same record";
  EXPECT_EQ(m.method, 25u) << "the number put back";
  EXPECT_EQ(pick.pntSet, 0);
  EXPECT_EQ(CdWiPntPickMsg(nullptr, &m, &pick), 1);
  OmMethodSet(474, 28, static_cast<JfOmMethodFn>(nullptr));
  CdWiPntFreeActPick();
}

TEST_F(PickEnt, AnEntityReferenceNamesAnEdge) {
  ASSERT_EQ(OmBinSetTarget("pe-bin", 4, 1), 0);
  int32_t rec = 0;
  JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(46, 0));
  int edgeIdx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &edgeIdx), 0);
  JsOmAddHead other = TestAddHead(&rec, sizeof rec, OmClassWord(43, 0));
  int faceIdx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &other, &faceIdx), 0);
  JsTargObj targ{};
  std::strcpy(targ.fileName, "pe-bin");
  JgTargObj = &targ;
  ASSERT_EQ(OmBinSetActive(0), 0);
  const struct {
    int words[2];
    int is, edge;
  } cases[] = {
      {{-46, 0}, 1, -1},      {{-1, -46}, 1, -1}, {{-1, edgeIdx}, 1, edgeIdx},
      {{-1, faceIdx}, 0, -1}, {{-1, 0}, 0, -1},   {{-2, edgeIdx}, 0, -1},
  };
  for (const auto& c : cases) {
    int edge = 99;
    EXPECT_EQ(CdPickIsEdge(c.words, &edge), c.is) << c.words[0] << " " << c.words[1];
    EXPECT_EQ(edge, c.edge) << c.words[0] << " " << c.words[1];
    EXPECT_EQ(doc->activeSlot, 0) << "the active bin is put back";
  }
  int edge = 5;
  EXPECT_EQ(CdPickIsEdge(nullptr, &edge), 0);
  EXPECT_EQ(edge, -1);
  JsObjBin* bin = doc->bins[4];
  OmBinClose(&bin);
}

// A null reference or edge is a logged bad argument that reads as no edge;
// a given edge is still set to -1.
TEST(PickIsEdge, ANullReferenceOrEdgeIsALoggedNo) {
  const int words[2] = {-46, 0};
  int edge = 5;
  const struct {
    const char* what;
    const int* entity;
    int* edge;
  } cases[] = {{"no reference", nullptr, &edge}, {"no edge", words, nullptr}, {"neither", nullptr, nullptr}};
  for (const auto& c : cases) {
    edge = 5;
    const int before = DbLoggedCount(kDbErrNullArg);
    EXPECT_EQ(CdPickIsEdge(c.entity, c.edge), 0) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1) << c.what;
    EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdPickIsEdge"), std::string::npos) << c.what;
    EXPECT_EQ(edge, c.edge ? -1 : 5) << c.what;
  }
}

}  // namespace
