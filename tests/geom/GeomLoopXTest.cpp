// The geometry services of the loop self-intersection tests: entity
// intersections as an array, the parameter-plane point test and the
// parameter at a length fraction.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomHardUtil.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"

using namespace hardtest;

namespace {

TEST(GeomLoopX, EntityIntersectionsComeAsOneArray) {
  JsNurbCurv* a = Line(P(0, 0), P(2, 2), 2);
  JsNurbCurv* b = Circle2(1, 1, 0.5);
  JsNurbCurv* far = Line(P(5, 0), P(6, 0), 2);
  const JsGeomEnt ea = CurveEnt(a);
  const JsGeomEnt eb[2] = {CurveEnt(b), CurveEnt(far)};
  int n = -1;
  JsGenIsect* recs = nullptr;
  ASSERT_EQ(JkNrbIsect(1, &ea, 2, eb, 1, 1e-9, &n, &recs), 0);
  ASSERT_EQ(n, 2);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(recs[i].kind, 0);
    EXPECT_EQ(recs[i].ent[1].crv, b);
    const double want = 0.5 + (i == 0 ? -1 : 1) * 0.5 / (2 * std::sqrt(2.0));
    EXPECT_NEAR(recs[i].side[0].par[0], want, 1e-12);
  }
  FreeGenIsecTbl(n, recs);
  // Curves that do not meet: no records, no array.
  ASSERT_EQ(JkNrbIsect(1, &ea, 1, &eb[1], 1, 1e-9, &n, &recs), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(recs, nullptr);
  EXPECT_EQ(JkNrbIsect(1, &ea, 1, &eb[1], 1, 1e-9, nullptr, &recs), 1);
  JkCrvFree(a);
  JkCrvFree(b);
  JkCrvFree(far);
}

TEST(GeomLoopX, AListMeetsItselfPairByPair) {
  // Two diagonals crossing at (1, 1) and a line y = 0.5 under the crossing.
  JsNurbCurv* a = Line(P(0, 0), P(2, 2), 2);
  JsNurbCurv* b = Line(P(0, 2), P(2, 0), 2);
  JsNurbCurv* c = Line(P(0, 0.5), P(2, 0.5), 2);
  const JsGeomEnt ents[3] = {CurveEnt(a), CurveEnt(b), CurveEnt(c)};
  int n = -1;
  JsGenIsect* recs = nullptr;
  ASSERT_EQ(JkNrbIsectList(3, ents, 1, 1e-9, &n, &recs), 0);
  ASSERT_EQ(n, 3);
  struct Want {
    const JsNurbCurv* first;
    const JsNurbCurv* second;
    double x, y;
  } want[] = {{a, b, 1.0, 1.0}, {a, c, 0.5, 0.5}, {b, c, 1.5, 0.5}};
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(recs[i].kind, 0) << i;
    EXPECT_EQ(recs[i].ent[0].crv, want[i].first) << i;
    EXPECT_EQ(recs[i].ent[1].crv, want[i].second) << i;
    EXPECT_EQ(recs[i].res.type, 0) << i;
    EXPECT_NEAR(recs[i].res.pnt.x, want[i].x, 1e-12) << i;
    EXPECT_NEAR(recs[i].res.pnt.y, want[i].y, 1e-12) << i;
  }
  FreeGenIsecTbl(n, recs);
  // One entity, or none: no pair, no records.
  for (int count : {0, 1}) {
    n = -1;
    recs = reinterpret_cast<JsGenIsect*>(&n);
    ASSERT_EQ(JkNrbIsectList(count, ents, 1, 1e-9, &n, &recs), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(recs, nullptr);
  }
  EXPECT_EQ(JkNrbIsectList(3, ents, 1, 1e-9, nullptr, &recs), 1);
  EXPECT_EQ(JkNrbIsectList(2, nullptr, 1, 1e-9, &n, &recs), 1);
  JkCrvFree(a);
  JkCrvFree(b);
  JkCrvFree(c);
}

TEST(GeomLoopX, ParameterPointsAreComparedWithTheRecordsTolerances) {
  JsTol2 tol{};
  tol.du0 = 0.1;
  tol.dv0 = 0.01;
  tol.mode = 0;
  // A record of mode 0 without a surface cannot answer: never the same.
  const JsPoint2 p{1, 1}, q{1.04, 1.004}, r{1.06, 1.0};
  EXPECT_EQ(JkProfPtSameXY(&tol, &p, &q), 0);
  EXPECT_EQ(JkProfPtSameXY(nullptr, &p, &p), 0);
  JsNurbSurf* plane = nullptr;
  JsPlaneDef def{};
  def.width = 10;
  def.height = 10;
  for (int i = 0; i < 3; ++i) def.frame.m[i][i] = 1;
  ASSERT_EQ(JkNrbMkSrf(0, &def, &plane), 0);
  ASSERT_EQ(JkTol2Mk(0.05, plane, nullptr, nullptr, 1, &tol), 0);
  EXPECT_EQ(JkProfPtSameXY(&tol, &p, &q), 1);
  EXPECT_EQ(JkProfPtSameXY(&tol, &p, &r), 0);
  JkTol2Del(&tol);
  JkSrfFree(plane);
}

TEST(GeomLoopX, TheParameterAtALengthFraction) {
  // A line runs evenly; a full circle is half way round at half its length.
  JsNurbCurv* line = Line(P(0, 0), P(4, 0), 2);
  JsNurbCurv* circle = Circle2(0, 0, 1);
  double t = -1;
  for (double f : {0.0, 0.25, 0.5, 1.0}) {
    ASSERT_EQ(JkCrvFracToT(line, f, 1e-12, &t), 0);
    EXPECT_NEAR(t, line->kv.t0 + f * (line->kv.t1 - line->kv.t0), 1e-11) << f;
  }
  ASSERT_EQ(JkCrvFracToT(circle, 0.5, 1e-12, &t), 0);
  JsPoint half{};
  ASSERT_EQ(JkCrvEvalPnt(circle, t, &half), 0);
  JsPoint start{};
  ASSERT_EQ(JkCrvEvalEndPnt(circle, 0, &start), 0);
  // Half way round a full circle: the point opposite the start.
  EXPECT_NEAR(half.x, -start.x, 1e-9);
  EXPECT_NEAR(half.y, -start.y, 1e-9);
  t = 7;
  EXPECT_EQ(JkCrvFracToT(line, 1.5, 1e-12, &t), 1);
  EXPECT_EQ(JkCrvFracToT(line, 0.5, 0.0, &t), 1);
  EXPECT_EQ(t, 7);
  JkCrvFree(line);
  JkCrvFree(circle);
}

}  // namespace
