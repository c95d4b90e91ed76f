// The crossings of a face's cut pre-images with each other and with
// themselves: crossing, self-crossing and running together, the feature
// version steps of stretch ends, the older derived boundary records, the
// boundary-vertex duplicate test and what is skipped or caught.
#include <gtest/gtest.h>

#include <vector>

#include "IsectFixture.h"
#include "UvBezier.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "isect/IsectTabGetCCi.h"
#include "isect/IsectTabSelfX.h"

using namespace isecttest;

namespace {

// Cut lines over square 0 of two squares (pre-image i of cut edge i), and
// the calls over that face.
struct SelfX {
  Table t;
  TwoSquares sq = MakeTwoSquares(t.get());
  JsShapeIsectTable tab{};
  JsListObj* idx = nullptr;
  JsXRef2 face{};
  explicit SelfX(std::vector<std::pair<JsPoint2, JsPoint2>> cuts) {
    EXPECT_EQ(IsectTabInit(&tab), 0);
    face = {sq.shell, sq.face[0]};
    YeShapeIsectWrapper w(&tab);
    for (const auto& c : cuts) AppendInt(idx, AddLine(w, c.first, c.second, face));
  }
  ~SelfX() {
    JkListDel(&idx);
    EXPECT_EQ(IsectTabDelete(&tab), 0);
  }
  SelfX(const SelfX&) = delete;
  SelfX& operator=(const SelfX&) = delete;
  int Run() { return IsectTabSelfX(t.get(), JgTolPoint, &face, 1, &idx, &tab); }
  JsCutPreImg* pre(int i) { return At<JsCutPreImg>(tab.list_preimg, i); }
  JsCutUvIsect rec(int i) { return *At<JsCutUvIsect>(tab.list_isect, i); }
  int count() { return JkTtCount(tab.list_isect); }
};

// A symmetric cubic loop that crosses itself on u = 0.4: the loop (0, 0)
// (3, 2) (-1, 2) (2, 0), symmetric about x = 1, scaled by 0.2 and moved by
// 0.2.
JsNurbCurv Loop() { return UvBezier({{0.2, 0.2}, {0.8, 0.6}, {0.0, 0.6}, {0.6, 0.2}}); }

TEST(IsectTabSelfX, TwoCrossingPreImagesGetOneRecordOnBoth) {
  SelfX x({{{-0.5, 0.5}, {1.5, 0.5}}, {{0.5, -0.5}, {0.5, 3.5}}});
  ASSERT_EQ(x.Run(), 0);
  ASSERT_EQ(x.count(), 1);
  const JsCutUvIsect r = x.rec(0);
  EXPECT_NEAR(r.t, 0.5, 1e-9);
  EXPECT_NEAR(r.s, 0.25, 1e-9);
  EXPECT_NEAR(r.uv.u, 0.5, 1e-9);
  EXPECT_NEAR(r.uv.v, 0.5, 1e-9);
  EXPECT_NEAR(r.pnt.x, 0.5, 1e-9);
  EXPECT_EQ(r.preimg_indx, 0);
  EXPECT_EQ(r.xref.a, -1);
  EXPECT_EQ(r.xref.b, 1);
  EXPECT_EQ(r.overlap, 0);
  EXPECT_EQ(Ints(x.pre(0)->list_isect), std::vector<int>{0});
  EXPECT_EQ(Ints(x.pre(1)->list_isect), std::vector<int>{0});
}

TEST(IsectTabSelfX, APreImageCrossingItselfIsEnteredTwiceInItsList) {
  SelfX x({{{-0.5, 0.5}, {1.5, 0.5}}});
  IsectTabCutPreImgPurge(x.pre(0));
  x.pre(0)->geom.crv = Loop();
  ASSERT_EQ(x.Run(), 0);
  ASSERT_EQ(x.count(), 1);
  const JsCutUvIsect r = x.rec(0);
  EXPECT_EQ(r.preimg_indx, 0);
  EXPECT_EQ(r.xref.a, -1);
  EXPECT_EQ(r.xref.b, 0);
  EXPECT_NEAR(r.uv.u, 0.4, 1e-6);
  EXPECT_NEAR(r.t + r.s, 1.0, 1e-6);
  EXPECT_EQ(Ints(x.pre(0)->list_isect), (std::vector<int>{0, 0}));
}

TEST(IsectTabSelfX, PreImagesRunningTogetherGetTwoOverlapRecords) {
  SelfX x({{{0.2, 0.5}, {0.8, 0.5}}, {{0.4, 0.5}, {1.0, 0.5}}});
  ASSERT_EQ(x.Run(), 0);
  ASSERT_EQ(x.count(), 2);
  const JsCutUvIsect a = x.rec(0), b = x.rec(1);
  EXPECT_EQ(a.overlap, 1);
  EXPECT_EQ(b.overlap, 1);
  EXPECT_NEAR(a.t, 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(a.s, 0.0, 1e-9);
  EXPECT_NEAR(a.uv.u, 0.4, 1e-9);
  EXPECT_NEAR(b.t, 1.0, 1e-9);
  EXPECT_NEAR(b.s, 2.0 / 3.0, 1e-9);
  EXPECT_NEAR(b.uv.u, 0.8, 1e-9);
  EXPECT_EQ(Ints(x.pre(0)->list_isect), (std::vector<int>{0, 1}));
  EXPECT_EQ(Ints(x.pre(1)->list_isect), (std::vector<int>{0, 1}));
}

TEST(IsectTabSelfX, AStretchAtTheFirstDomainStartTakesTheSecondCurvesPointFrom1510) {
  // Apart by less than the coincidence test's reach, not by nothing; the
  // stretch starts at pre-image 0's start and ends inside it.
  const double d = 5e-9;
  for (int version : {2000, 1500}) {
    FtrVersion v(version);
    SelfX x({{{0.2, 0.5}, {1.2, 0.5}}, {{0.2, 0.5 + d}, {1.0, 0.5 + d}}});
    ASSERT_EQ(x.Run(), 0);
    ASSERT_EQ(x.count(), 2);
    EXPECT_NEAR(x.rec(0).uv.v, version >= 1510 ? 0.5 + d : 0.5, 1e-12) << version;
    EXPECT_NEAR(x.rec(1).uv.v, 0.5, 1e-12) << version;
    EXPECT_NEAR(x.rec(1).uv.u, 1.0, 1e-9) << version;
  }
}

TEST(IsectTabSelfX, AStretchMatchingAtItsStartOnlyBecomesOnePointFrom2100) {
  for (int version : {2100, 2099}) {
    FtrVersion v(version);
    // The face's plane runs 100 times faster in u: the ends match within a
    // hundredth of du, far below the coincidence test's reach in u.
    SelfX x({{{0.5, 0.2}, {0.5, 0.8}}, {{0.5, 0.5}, {0.5 + 8e-9, 0.8}}});
    JsFace* fc = nullptr;
    ASSERT_EQ(JkFaceGet(x.t.get(), x.face.a, x.face.b, nullptr, &fc), 0);
    JsNurbSurf* srf = static_cast<JsNurbSurf*>(At<JsLocGeomDat>(x.t->list_geom, fc->surf)->geom_ent.blk);
    ASSERT_EQ(srf->rational, 0);
    for (int k = 0; k < srf->ncp; ++k) srf->cps[k * srf->stride] *= 100.0;
    srf->box[0] *= 100.0;
    srf->box[1] *= 100.0;
    ASSERT_EQ(x.Run(), 0);
    if (version == 2100) {
      ASSERT_EQ(x.count(), 1);
      const JsCutUvIsect r = x.rec(0);
      EXPECT_EQ(r.overlap, 0);
      EXPECT_NEAR(r.t, 0.5, 1e-9);
      EXPECT_NEAR(r.s, 0.0, 1e-9);
      EXPECT_NEAR(r.uv.v, 0.5, 1e-9);
    } else {
      ASSERT_EQ(x.count(), 2);
      EXPECT_EQ(x.rec(0).overlap, 1);
      EXPECT_EQ(x.rec(1).overlap, 1);
    }
  }
}

TEST(IsectTabSelfX, BeforeVersion2100BoundaryStretchesDeriveRecords) {
  FtrVersion v(2000);
  // Pre-image 0 runs along the bottom pre-edge; pre-image 1 crosses it there.
  SelfX x({{{0.2, 0}, {0.8, 0}}, {{0.5, -0.5}, {0.5, 0.5}}});
  JsListObj* both[1] = {x.idx};
  ASSERT_EQ(IsectTabGetCCi(x.t.get(), JgTolPoint, 1, &x.face, both, 0, 0, &x.tab, nullptr), 0);
  ASSERT_EQ(x.count(), 3);  // the stretch's two ends, pre-image 1's crossing
  ASSERT_EQ(x.Run(), 0);
  ASSERT_EQ(x.count(), 6);
  const JsCutUvIsect w = x.rec(3);
  EXPECT_EQ(w.xref.a, -1);
  for (int k = 0; k < 2; ++k) {
    const JsCutUvIsect d = x.rec(4 + k);
    EXPECT_EQ(d.preimg_indx, 0);
    EXPECT_NEAR(d.t, 0.5, 1e-9);
    EXPECT_NEAR(d.s, 0.5, 1e-9);
    EXPECT_EQ(d.xref.a, x.sq.loop[0]);
    EXPECT_EQ(d.xref.b, 0);
    EXPECT_EQ(d.overlap, 1);
    EXPECT_EQ(d.single, 1);
    EXPECT_EQ(d.src_isect, k);
  }
  EXPECT_EQ(Ints(x.pre(0)->list_isect), (std::vector<int>{0, 1, 3, 4, 5}));
  EXPECT_EQ(Ints(x.pre(1)->list_isect), (std::vector<int>{2, 3}));
}

TEST(IsectTabSelfX, APointCutEdgesCrossingAtARecordedBoundaryVertexIsLeftOutFrom2300) {
  for (int version : {2300, 2299}) {
    FtrVersion v(version);
    // Pre-image 1 (of a point cut edge) crosses pre-image 0 at the corner
    // (1, 0), where pre-image 0 has a boundary record.
    SelfX x({{{0.5, -0.5}, {1.5, 0.5}}, {{1, -0.5}, {1, 0.5}}});
    JsCutUvIsect b = Rec(0.5, 1.0, {1, 0}, 0, {x.sq.loop[0], 0});
    YeShapeIsectWrapper w(&x.tab);
    AddRec(w, b);
    JsCutEdge* ce = At<JsCutEdge>(x.tab.list_cut_edge, 1);
    ce->geom.type = JK_ISECT_GEOM_POINT;
    const int st = x.Run();
    ce->geom.type = JK_ISECT_GEOM_CURVE;
    ASSERT_EQ(st, 0);
    EXPECT_EQ(x.count(), version >= 2300 ? 1 : 2) << version;
  }
}

TEST(IsectTabSelfX, WhatIsPassedOverOrCaught) {
  {
    // A null list, or pre-images without a uv curve: nothing.
    SelfX x({{{-0.5, 0.5}, {1.5, 0.5}}, {{0.5, -0.5}, {0.5, 3.5}}});
    JsListObj* none[1] = {nullptr};
    EXPECT_EQ(IsectTabSelfX(x.t.get(), JgTolPoint, &x.face, 1, none, &x.tab), 0);
    x.pre(1)->geom.type = JK_ISECT_GEOM_UVPNT;
    EXPECT_EQ(x.Run(), 0);
    x.pre(1)->geom.type = JK_ISECT_GEOM_UVCRV;
    EXPECT_EQ(x.count(), 0);
    // The escape check's value; the polling ended.
    JkEscTestTrigger(1);
    EXPECT_EQ(x.Run(), 1);
    JkEscTestTrigger(0);
    EXPECT_EQ(JkEscTestDepth(), 0);
    EXPECT_EQ(x.count(), 0);
    EXPECT_EQ(IsectTabSelfX(x.t.get(), JgTolPoint, nullptr, 1, &x.idx, &x.tab), 1);
  }
  {
    // The duplicate test cannot read a record of the pre-image: 1.
    FtrVersion v(2300);
    SelfX x({{{-0.5, 0.5}, {1.5, 0.5}}, {{0.5, -0.5}, {0.5, 3.5}}});
    AppendInt(x.pre(0)->list_isect, 99);
    JsCutEdge* ce = At<JsCutEdge>(x.tab.list_cut_edge, 1);
    ce->geom.type = JK_ISECT_GEOM_POINT;
    const int st = x.Run();
    ce->geom.type = JK_ISECT_GEOM_CURVE;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(JkEscTestDepth(), 0);
    EXPECT_EQ(x.count(), 0);
  }
}

}  // namespace
