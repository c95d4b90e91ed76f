// Projection of pick records onto the surface of an object answering
// method 21 with a plane.
#include <gtest/gtest.h>

#include <cstring>

#include "NrbTestSurface.h"
#include "OmTestAdd.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "pick/CdNrbProj.h"

namespace {

constexpr int kSrfCls = 497;
constexpr int kNoSrfCls = 498;
int NoSrf21(JsObjHandle*, JsObjMsg*) { return 0; }
class CdNrbProjTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    OmMethodSet(kSrfCls, 21, nrb_test::GiveSurface21);
    OmMethodSet(kNoSrfCls, 21, NoSrf21);
    // The target's placement: no target, the display's matrix the identity.
    savedTarg = JgTargObj;
    JgTargObj = nullptr;
    savedCur = YeDispPubVars::get(nullptr)->curMat;
    YeDispPubVars::get(nullptr)->curMat = JgIdentMat3;
    nrb_test::GivePlane();
    face = JsObjHandle{Add(kSrfCls), nullptr, 0};
  }
  void TearDown() override {
    JkSrfFree(&nrb_test::gSrfGiven);
    YeDispPubVars::get(nullptr)->curMat = savedCur;
    JgTargObj = savedTarg;
    OmMethodSet(kSrfCls, 21, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kNoSrfCls, 21, static_cast<JfOmMethodFn>(nullptr));
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  int Add(int cls) {
    int32_t rec[4] = {};
    JsOmAddHead h = TestAddHead(rec, sizeof rec, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &idx), 0);
    return idx;
  }
  JsObjDoc* doc = nullptr;
  JsTargObj* savedTarg = nullptr;
  JsMat3 savedCur{};
  JsObjHandle face{};
};

TEST_F(CdNrbProjTest, PointsLandOnTheSurfaceWithTheirParameters) {
  JsPickProjRec recs[2] = {};
  recs[0] = JsPickProjRec{face.idx, kCdPickHintPar, {2.0, 3.0, 10.0}, {}, {1.0f, 1.0f}};
  recs[1] = JsPickProjRec{face.idx + 7, kCdPickHintPar, {4.5, 2.5, -1.0}, {}, {0.0f, 0.0f}};
  const long live = JkMemTestLiveBlocks();
  ASSERT_EQ(CdNrbProj(&face, 2, recs), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_NEAR(recs[0].pnt[0], 2.0, 1e-9);
  EXPECT_NEAR(recs[0].pnt[1], 3.0, 1e-9);
  EXPECT_NEAR(recs[0].pnt[2], 3.0, 1e-9);
  EXPECT_NEAR(recs[1].pnt[0], 4.5, 1e-9);
  EXPECT_NEAR(recs[1].pnt[2], 3.0, 1e-9);
  // Each foot's parameters evaluate back to it on the plane (u along x).
  EXPECT_NEAR(recs[1].par[0] - recs[0].par[0], 2.5, 1e-9);
  EXPECT_NEAR(recs[1].par[1] - recs[0].par[1], -0.5, 1e-9);
}

TEST_F(CdNrbProjTest, NoRecordsOrNoSurface) {
  EXPECT_EQ(CdNrbProj(&face, 0, nullptr), 0);
  JsObjHandle other{Add(kNoSrfCls), nullptr, 0};
  JsPickProjRec r{};
  JkErrTestClear();
  EXPECT_EQ(CdNrbProj(&other, 1, &r), 1);
  int logged = 0;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.number == 109) ++logged;
  }
  EXPECT_EQ(logged, 1);
}

TEST_F(CdNrbProjTest, TheSurfaceIsTakenInTheTargetsPlacement) {
  // The display's matrix lifts the plane z = 3 by 2.
  JsMat3& cur = YeDispPubVars::get(nullptr)->curMat;
  cur.ident = 0;
  cur.m[2][3] = 2.0;
  JsPickProjRec r{face.idx, kCdPickHintPar, {2.0, 3.0, 10.0}, {}, {1.0f, 1.0f}};
  ASSERT_EQ(CdNrbProj(&face, 1, &r), 0);
  EXPECT_NEAR(r.pnt[0], 2.0, 1e-9);
  EXPECT_NEAR(r.pnt[1], 3.0, 1e-9);
  EXPECT_NEAR(r.pnt[2], 5.0, 1e-9);
}

}  // namespace
