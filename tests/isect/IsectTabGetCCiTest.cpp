// The crossings of cut pre-images with their face's boundary: crossings and
// coincident stretches, the coincidence lists of edges, the duplicate test
// of neighbouring pre-edges, the gap lines, and what is skipped, refused or
// caught.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "IsectFixture.h"
#include "UvBezier.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "isect/IsectTabGetCCi.h"

using namespace isecttest;

namespace {

// The records of the table, in order.
std::vector<JsCutUvIsect> Records(const JsShapeIsectTable& tab) {
  std::vector<JsCutUvIsect> out;
  for (int i = 0; i < JkTtCount(tab.list_isect); ++i) out.push_back(*At<JsCutUvIsect>(tab.list_isect, i));
  return out;
}

// A cut along a-b over square 0 of two squares, and the call over that face.
struct Cci : SquareCut {
  JsListObj* idx = nullptr;
  JsXRef2 face{};
  Cci(JsPoint2 a, JsPoint2 b) : SquareCut(false, a, b) {
    face = {sq.shell, sq.face[0]};
    AppendInt(idx, 0);
  }
  ~Cci() { JkListDel(&idx); }
  JsCutPreImg* pre0() { return At<JsCutPreImg>(tab.list_preimg, 0); }
  int Run(int gap = 1, int all = 0, JsListObj* coin = nullptr) {
    return IsectTabGetCCi(t.get(), JgTolPoint, 1, &face, &idx, gap, all, &tab, coin);
  }
  // Gives pre-edge k of square 0's loop the (u, v) line a-b.
  void PreEdgeCurve(int k, JsPoint2 a, JsPoint2 b) {
    JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop[0])->list_uvcv, k);
    pe->uvcv = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine2(a, b), 1);
  }
};

void ExpectRec(const JsCutUvIsect& r, double t, double s, JsPoint2 uv, JsXRef2 xref, int overlap) {
  EXPECT_NEAR(r.t, t, 1e-9);
  EXPECT_NEAR(r.s, s, 1e-9);
  EXPECT_NEAR(r.uv.u, uv.u, 1e-9);
  EXPECT_NEAR(r.uv.v, uv.v, 1e-9);
  EXPECT_NEAR(r.pnt.x, uv.u, 1e-9);  // the plane z = 0 over (u, v) = (x, y)
  EXPECT_NEAR(r.pnt.y, uv.v, 1e-9);
  EXPECT_EQ(r.pnt.z, 0.0);
  EXPECT_EQ(r.preimg_indx, 0);
  EXPECT_EQ(r.xref.a, xref.a);
  EXPECT_EQ(r.xref.b, xref.b);
  EXPECT_EQ(r.overlap, overlap);
  EXPECT_EQ(r.single, 0);
  EXPECT_EQ(r.src_isect, -1);
}

TEST(IsectTabGetCCi, ACutAcrossTheFaceCrossesTwoPreEdges) {
  Cci x({-0.5, 0.5}, {1.5, 0.5});
  ASSERT_EQ(x.Run(), 0);
  const std::vector<JsCutUvIsect> r = Records(x.tab);
  ASSERT_EQ(r.size(), 2u);
  const int loop = x.sq.loop[0];
  ExpectRec(r[0], 0.75, 0.5, {1, 0.5}, {loop, 1}, 0);
  ExpectRec(r[1], 0.25, 0.5, {0, 0.5}, {loop, 3}, 0);
  EXPECT_EQ(Ints(x.pre0()->list_isect), (std::vector<int>{0, 1}));
}

TEST(IsectTabGetCCi, ACurveCrossingOnePreEdgeTwiceGetsTwoRecords) {
  Cci x({0.5, 0.2}, {0.5, 0.8});
  JsCutPreImg* p = x.pre0();
  IsectTabCutPreImgPurge(p);
  p->geom.crv = UvBezier({{0.5, 0.2}, {2.0, 0.5}, {0.5, 0.8}});
  ASSERT_EQ(x.Run(), 0);
  const std::vector<JsCutUvIsect> r = Records(x.tab);
  ASSERT_EQ(r.size(), 2u);
  for (const JsCutUvIsect& rec : r) {
    EXPECT_EQ(rec.overlap, 0);
    EXPECT_EQ(rec.xref.b, 1);
    EXPECT_NEAR(rec.uv.u, 1.0, 1e-9);
  }
  EXPECT_LT(r[0].t, 0.5);
  EXPECT_GT(r[1].t, 0.5);
}

TEST(IsectTabGetCCi, RunningAlongAPreEdgeGivesItsTwoEndsAndTheEdgesPair) {
  Cci x({0.2, 0}, {0.8, 0});
  JsListObj* coin = nullptr;
  ASSERT_EQ(JkListMk(0, static_cast<int>(sizeof(JsListObj*)), 4, 4, 0, &coin), 0);
  ASSERT_EQ(x.Run(1, 0, coin), 0);
  const std::vector<JsCutUvIsect> r = Records(x.tab);
  ASSERT_EQ(r.size(), 2u);
  const int loop = x.sq.loop[0];
  ExpectRec(r[0], 0.0, 0.2, {0.2, 0}, {loop, 0}, 1);
  ExpectRec(r[1], 1.0, 0.8, {0.8, 0}, {loop, 0}, 1);
  const int edge = At<JsPreEdge>(At<JsLoop>(x.t->tbl_loop, loop)->list_uvcv, 0)->edg_indx;
  JsListObj* pairs = nullptr;
  ASSERT_EQ(JkListGet(coin, edge, &pairs), 0);
  ASSERT_NE(pairs, nullptr);
  ASSERT_EQ(JkTtCount(pairs), 1);
  JsEdgCoinPair pair{};
  ASSERT_EQ(JkListGet(pairs, 0, &pair), 0);
  EXPECT_EQ(pair.position, 0);
  EXPECT_EQ(pair.preimg, 0);
  JkListDel(&pairs);
  JkListDel(&coin);
}

TEST(IsectTabGetCCi, ACrossingInsideANeighboursStretchIsDroppedFrom2300) {
  struct Case {
    int version;
    bool bent;  // pre-edge 1 starts below the stretch and crosses it inside
    size_t records;
  } cases[] = {
      {2300, true, 2},   // dropped: strictly inside the stretch along pre-edge 0
      {2299, true, 3},   // before 2300 it has its record
      {2300, false, 3},  // at the very end of the stretch: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 10 + c.bent);
    FtrVersion v(c.version);
    Cci x({0.2, 0}, {1, 0});
    if (c.bent) x.PreEdgeCurve(1, {0.8, -0.2}, {1, 1});
    ASSERT_EQ(x.Run(0), 0);
    const std::vector<JsCutUvIsect> r = Records(x.tab);
    ASSERT_EQ(r.size(), c.records);
    EXPECT_EQ(r[0].overlap, 1);
    EXPECT_EQ(r[1].overlap, 1);
    if (c.records == 3) {
      EXPECT_EQ(r[2].overlap, 0);
      EXPECT_EQ(r[2].xref.b, 1);
    }
  }
}

TEST(IsectTabGetCCi, ACrossingInAGapAtAVertexGoesOnThePreEdgeBeforeIt) {
  // Pre-edge 1 starts 0.02 above the corner (1, 0): a gap line (1, 0)-(1, 0.02).
  Cci x({0.5, 0.01}, {1.5, 0.01});
  x.PreEdgeCurve(1, {1, 0.02}, {1, 1});
  ASSERT_EQ(x.Run(), 0);
  const std::vector<JsCutUvIsect> r = Records(x.tab);
  ASSERT_EQ(r.size(), 1u);
  ExpectRec(r[0], 0.5, 1.0, {1, 0.01}, {x.sq.loop[0], 0}, 0);
  // Without the gap-line flag, or before 1910, the gap is not looked at.
  for (int version : {2300, 1909}) {
    FtrVersion v(version);
    Cci y({0.5, 0.01}, {1.5, 0.01});
    y.PreEdgeCurve(1, {1, 0.02}, {1, 1});
    ASSERT_EQ(y.Run(version == 2300 ? 0 : 1), 0);
    EXPECT_EQ(JkTtCount(y.tab.list_isect), 0) << version;
  }
}

TEST(IsectTabGetCCi, ARecordAlreadyInTheGapBoxKeepsTheGapFree) {
  Cci x({0.5, 0.01}, {1.5, 0.01});
  x.PreEdgeCurve(1, {1, 0.02}, {1, 1});
  x.Record(0, 0.5, {x.sq.loop[0], 1}, {1, 0.015});
  ASSERT_EQ(x.Run(), 0);
  EXPECT_EQ(JkTtCount(x.tab.list_isect), 1);
}

TEST(IsectTabGetCCi, WhatIsPassedOver) {
  {
    // An empty table: 0 at once, no escape polling.
    Table t;
    JsShapeIsectTable tab{};
    ASSERT_EQ(IsectTabInit(&tab), 0);
    const long checks = JkEscTestChecks();
    EXPECT_EQ(IsectTabGetCCi(t.get(), JgTolPoint, 1, nullptr, nullptr, 1, 0, &tab, nullptr), 0);
    EXPECT_EQ(JkEscTestChecks(), checks);
    IsectTabDelete(&tab);
  }
  {
    // A null or empty list: the face is skipped (the escape poll still runs).
    Cci x({-0.5, 0.5}, {1.5, 0.5});
    JsListObj* none[1] = {nullptr};
    const long checks = JkEscTestChecks();
    EXPECT_EQ(IsectTabGetCCi(x.t.get(), JgTolPoint, 1, &x.face, none, 1, 0, &x.tab, nullptr), 0);
    EXPECT_EQ(JkEscTestChecks(), checks + 1);
    JkListReset(x.idx);
    EXPECT_EQ(x.Run(), 0);
    EXPECT_EQ(JkTtCount(x.tab.list_isect), 0);
  }
  {
    // A (u, v) point pre-image takes no part.
    Cci x({-0.5, 0.5}, {1.5, 0.5});
    x.pre0()->geom.type = JK_ISECT_GEOM_UVPNT;
    EXPECT_EQ(x.Run(), 0);
    EXPECT_EQ(JkTtCount(x.tab.list_isect), 0);
    x.pre0()->geom.type = JK_ISECT_GEOM_UVCRV;
  }
  {
    // One on a boundary pre-edge only with the all-pre-images flag.
    Cci x({-0.5, 0.5}, {1.5, 0.5});
    x.pre0()->on_pedge = 1;
    EXPECT_EQ(x.Run(1, 0), 0);
    EXPECT_EQ(JkTtCount(x.tab.list_isect), 0);
    EXPECT_EQ(x.Run(1, 1), 0);
    EXPECT_EQ(JkTtCount(x.tab.list_isect), 2);
  }
}

TEST(IsectTabGetCCi, EscapeCopyFailureAndExceptionsEndThePolling) {
  {
    Cci x({-0.5, 0.5}, {1.5, 0.5});
    JkEscTestTrigger(1);
    EXPECT_EQ(x.Run(), 1);
    JkEscTestTrigger(0);
    EXPECT_EQ(JkEscTestDepth(), 0);
    EXPECT_EQ(JkTtCount(x.tab.list_isect), 0);
  }
  {
    // A pre-image curve that cannot be copied.
    Cci x({-0.5, 0.5}, {1.5, 0.5});
    JsNurbCurv& c = x.pre0()->geom.crv;
    const int n = c.kv.nknots;
    c.kv.nknots = 1;
    EXPECT_EQ(x.Run(), 1);
    c.kv.nknots = n;
    EXPECT_EQ(JkEscTestDepth(), 0);
    EXPECT_EQ(JkTtCount(x.tab.list_isect), 0);
  }
  {
    // A record index of the pre-image that names no record: the gap test
    // throws, the call answers 1 and the escape polling is ended.
    Cci x({0.5, 0.01}, {1.5, 0.01});
    x.PreEdgeCurve(1, {1, 0.02}, {1, 1});
    AppendInt(x.pre0()->list_isect, 99);
    EXPECT_EQ(x.Run(), 1);
    EXPECT_EQ(JkEscTestDepth(), 0);
    EXPECT_EQ(JkTtCount(x.tab.list_isect), 0);
  }
  EXPECT_EQ(AddIntersection(nullptr, 0, 0, 0, nullptr, nullptr, 0, nullptr), 1);
}

TEST(IsectTabGetCCi, TheOverlapSwitchIsGivenBack) {
  for (int version : {2300, 2299}) {
    FtrVersion v(version);
    const int before = JgGeomCCiCoinOn;
    Cci x({0.5, 0.01}, {1.5, 0.01});
    x.PreEdgeCurve(1, {1, 0.02}, {1, 1});
    ASSERT_EQ(x.Run(), 0);
    EXPECT_EQ(JgGeomCCiCoinOn, before);
    EXPECT_EQ(JkTtCount(x.tab.list_isect), 1);
  }
}

}  // namespace
