// Wire record evaluation: fitting boxes, end points and directions, and the
// geometry-library curves made from wire records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "curve/CdCvt.h"
#include "curve/CdWire.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"

namespace {

// Copies the list into v from index 0; w{} has already zeroed the rest, so a short list leaves
// trailing zeros. The list must not be longer than v.
JsObjWire Wire(int cls, std::initializer_list<double> v) {
  JsObjWire w{};
  w.cls = cls;
  int i = 0;
  for (double x : v) w.v[i++] = x;
  return w;
}

// A 3D circle or arc form in the XY plane about (cx, cy, cz).
JsObjWire Placed(int cls, double cx, double cy, double cz, double r, double a0, double a1) {
  // The zero start matters: only the diagonal and the translation are written below, so the other
  // matrix entries rely on it.
  JsObjWire w{};
  w.cls = cls;
  // The arc form lies directly in the storage of v, so writing through this pointer fills the
  // record itself.
  auto* a = reinterpret_cast<JsCdArc3Form*>(w.v);
  for (int i = 0; i < 4; ++i) a->m[i][i] = 1.0;
  // The centre is the fourth column of the placement, so angles are measured from the matrix's own
  // x axis around (cx, cy, cz).
  a->m[0][3] = cx, a->m[1][3] = cy, a->m[2][3] = cz;
  a->radius = r, a->start = a0, a->end = a1;
  return w;
}

// A wire of class 54 holding a new straight curve from p to q (free with
// JkCrvFree on the answer).
JsNurbCurv* LineWire(int dim, const double p[3], const double q[3], JsObjWire* w) {
  // Stays null if the curve cannot be made. The callers test the answer with ASSERT_NE, since an
  // ASSERT macro cannot be used in a function that returns a value.
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbMkCrv(1, dim, p, q, JgTolPoint, &c), 0);
  *w = JsObjWire{};
  w->cls = kCdClsNurbCurve;
  // A plain struct copy: w->crv shares its control points with c. The wire is usable only until c
  // is freed, and must not be freed on its own.
  if (c) w->crv = *c;
  return c;
}

// Compares as many numbers as want holds, so got needs at least that many; anything beyond them
// goes unchecked.
void ExpectVec(const double* got, std::initializer_list<double> want, const char* what) {
  int i = 0;
  for (double x : want) {
    EXPECT_NEAR(got[i], x, 1e-12) << what << " [" << i << "]";
    ++i;
  }
}

// The box is ordered low x, high x, low y, high y, so the point (3, 4) gives 3, 3, 4, 4. The
// sevens in extra show that it is written with zeros and not just left alone.
TEST(CdWireBndBox2D, PointGivesAZeroBoxWithFourEqualCorners) {
  const JsObjWire w = Wire(kCdClsPoint2, {3, 4});
  double box[4], extra[2] = {7, 7}, corners[8];
  ASSERT_EQ(CdWireBndBox2D(&w, box, extra, corners), 0);
  ExpectVec(box, {3, 3, 4, 4}, "box");
  ExpectVec(extra, {0, 0}, "extra");
  ExpectVec(corners, {3, 4, 3, 4, 3, 4, 3, 4}, "corners");
}

TEST(CdWireBndBox2D, FormsOfEachClass) {
  struct Case {
    JsObjWire w;
    double box[4];
    double extra[2];
  } cases[] = {
      {Wire(kCdClsLine2, {4, 1, 0, 4}), {0, 4, 1, 4}, {-0.8, 0.6}},
      {Wire(kCdClsCircle2, {1, 2, 3}), {-2, 4, -1, 5}, {0, 0}},
      {Wire(kCdClsArc2, {2, 0, M_PI / 2, 1, 1}), {1, 3, 1, 3}, {0, 0}},
  };
  for (const Case& c : cases) {
    double box[4], extra[2] = {9, 9}, corners[8];
    ASSERT_EQ(CdWireBndBox2D(&c.w, box, extra, corners), 0) << c.w.cls;
    ExpectVec(box, {c.box[0], c.box[1], c.box[2], c.box[3]}, "box");
    ExpectVec(extra, {c.extra[0], c.extra[1]}, "extra");
    // The corners run round the box from the low corner: low x with low y, high x with low y, high
    // x with high y, low x with high y.
    ExpectVec(corners, {c.box[0], c.box[2], c.box[1], c.box[2], c.box[1], c.box[3], c.box[0], c.box[3]}, "corners");
  }
}

// A straight curve has its two end points as control points, so the polygon's box is exactly that
// of (0, 0) and (2, -1).
TEST(CdWireBndBox2D, CurveUsesItsControlPolygon) {
  const double p[3] = {0, 0, 0}, q[3] = {2, -1, 0};
  JsObjWire w;
  JsNurbCurv* c = LineWire(2, p, q, &w);
  ASSERT_NE(c, nullptr);
  double box[4], extra[2], corners[8];
  ASSERT_EQ(CdWireBndBox2D(&w, box, extra, corners), 0);
  ExpectVec(box, {0, 2, -1, 0}, "box");
  JkCrvFree(&c);
}

// A refused class still clears extra but leaves the box as it was, so a caller must look at the
// result before reading the box.
TEST(CdWireBndBox2D, ClassesNotListedGiveOneAndLeaveTheBox) {
  for (int cls : {kCdClsLine3, 53, 120, kCdClsCircle3, kCdClsPoint3}) {
    const JsObjWire w = Wire(cls, {1, 2, 3, 4, 5, 6});
    double box[4] = {9, 9, 9, 9}, extra[2] = {9, 9}, corners[8] = {};
    EXPECT_EQ(CdWireBndBox2D(&w, box, extra, corners), 1) << cls;
    ExpectVec(box, {9, 9, 9, 9}, "box");
    ExpectVec(extra, {0, 0}, "extra cleared");
  }
  double box[4], extra[2], corners[8];
  EXPECT_EQ(CdWireBndBox2D(nullptr, box, extra, corners), 1);
  // A circle with a negative radius is refused with 1, although its class is one of those handled.
  const JsObjWire bad = Wire(kCdClsCircle2, {0, 0, -1});
  EXPECT_EQ(CdWireBndBox2D(&bad, box, extra, corners), 1);
}

// Both ends of a full circle lie at angle 0: centre (1, 2) plus radius 3 along x gives (4, 2). The
// direction there is the counter-clockwise tangent, and the third coordinate is filled with 0.
TEST(CdObjEndPntDirEval, Circle2InThreeDimensions) {
  const JsObjWire w = Wire(kCdClsCircle2, {1, 2, 3});
  double pts[6], dirs[6];
  ASSERT_EQ(CdObjEndPntDirEval(&w, 3, 1, pts, dirs), 0);
  ExpectVec(pts, {4, 2, 0, 4, 2, 0}, "points");
  ExpectVec(dirs, {0, 1, 0, 0, 1, 0}, "directions");
}

// The results are packed by dimension: the second point starts at index 2 in two dimensions and at
// index 3 in three. The quarter arc shows the tangent turning, from (0, 1) at its start to (-1, 0)
// at its end.
TEST(CdObjEndPntDirEval, EachClassOfTheTable) {
  struct Case {
    JsObjWire w;
    int dim;
    double pts[6];
    double dirs[6];
  } cases[] = {
      {Wire(kCdClsLine3, {1, 1, 1, 1, 1, 3}), 3, {1, 1, 1, 1, 1, 3}, {0, 0, 1, 0, 0, 1}},
      {Wire(kCdClsLine2, {0, 0, 3, 4}), 2, {0, 0, 3, 4}, {0.6, 0.8, 0.6, 0.8}},
      // A zero-length line answers zero directions.
      {Wire(kCdClsLine2, {2, 2, 2, 2}), 2, {2, 2, 2, 2}, {0, 0, 0, 0}},
      {Placed(kCdClsCircle3, 1, 2, 3, 2, 0, 0), 3, {3, 2, 3, 3, 2, 3}, {0, 1, 0, 0, 1, 0}},
      {Placed(kCdClsArc3, 0, 0, 0, 1, 0, M_PI / 2), 3, {1, 0, 0, 0, 1, 0}, {0, 1, 0, -1, 0, 0}},
      {Wire(kCdClsArc2, {2, 0, M_PI / 2, 1, 1}), 2, {3, 1, 1, 3}, {0, 1, -1, 0}},
      {Wire(kCdClsPoint3, {5, 6, 7}), 3, {5, 6, 7, 5, 6, 7}, {0, 0, 0, 0, 0, 0}},
      {Wire(kCdClsPoint2, {5, 6}), 3, {5, 6, 0, 5, 6, 0}, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    double pts[6], dirs[6];
    ASSERT_EQ(CdObjEndPntDirEval(&c.w, c.dim, 1, pts, dirs), 0) << c.w.cls;
    // Only 2 * dim numbers are meaningful; in two dimensions the last two entries of pts and dirs
    // are not set by this loop's cases.
    for (int i = 0; i < 2 * c.dim; ++i) {
      EXPECT_NEAR(pts[i], c.pts[i], 1e-12) << c.w.cls << " point " << i;
      EXPECT_NEAR(dirs[i], c.dirs[i], 1e-12) << c.w.cls << " direction " << i;
    }
  }
}

// The directions come out with unit length: the curve runs 4 along z, yet both ends answer (0, 0,
// 1). CdWireEndPnt has to agree on the points without being asked for directions.
TEST(CdObjEndPntDirEval, CurveEndsAndDerivatives) {
  const double p[3] = {1, 0, 0}, q[3] = {1, 0, 4};
  JsObjWire w;
  JsNurbCurv* c = LineWire(3, p, q, &w);
  ASSERT_NE(c, nullptr);
  double pts[6], dirs[6];
  ASSERT_EQ(CdObjEndPntDirEval(&w, 3, 1, pts, dirs), 0);
  ExpectVec(pts, {1, 0, 0, 1, 0, 4}, "points");
  ExpectVec(dirs, {0, 0, 1, 0, 0, 1}, "directions");
  double ends[6];
  ASSERT_EQ(CdWireEndPnt(&w, 3, ends), 0);
  ExpectVec(ends, {1, 0, 0, 1, 0, 4}, "CdWireEndPnt");
  JkCrvFree(&c);
}

// There are two kinds of failure: kCdWireNoEnds for a class that has no ends here, and 1 for bad
// arguments such as dimension 4, a null record, or directions requested with no array to hold
// them.
TEST(CdObjEndPntDirEval, ClassOutsideTheTableGivesMinusOne) {
  for (int cls : {57, 53, 120, 59}) {
    const JsObjWire w = Wire(cls, {1, 2, 3, 4, 5, 6});
    double pts[6] = {9, 9, 9, 9, 9, 9}, dirs[6];
    EXPECT_EQ(CdObjEndPntDirEval(&w, 3, 1, pts, dirs), kCdWireNoEnds) << cls;
    EXPECT_EQ(pts[0], 9.0);
  }
  const JsObjWire w = Wire(kCdClsPoint2, {1, 2});
  double pts[6];
  EXPECT_EQ(CdObjEndPntDirEval(&w, 4, 0, pts, nullptr), 1);
  EXPECT_EQ(CdObjEndPntDirEval(&w, 2, 1, pts, nullptr), 1);
  EXPECT_EQ(CdWireEndPnt(nullptr, 3, pts), 1);
}

// With end numbers 0 and 1 the directions must be opposed to count as parallel; with 1 and 1
// either sense counts. Lengths do not matter, as the vector (2, 0) shows. The return value only
// tells whether the question could be answered; the verdict is in answer.
TEST(CdWireEndDirParallel, SenseDependsOnTheEndNumbers) {
  const JsObjWire w = Wire(kCdClsLine2, {0, 0, 1, 0});
  const double along[2] = {2, 0}, against[2] = {-1, 0}, across[2] = {0, 1};
  struct Case {
    int wireEnd, otherEnd;
    const double* dir;
    int answer;
  } cases[] = {
      {0, 1, against, 1}, {0, 1, along, 0}, {1, 1, along, 1}, {1, 1, against, 1}, {0, 0, across, 0}, {2, 0, along, 0},
  };
  for (const Case& c : cases) {
    int answer = 7;
    EXPECT_EQ(CdWireEndDirParallel(&w, c.wireEnd, c.dir, c.otherEnd, 2, &answer), 0);
    EXPECT_EQ(answer, c.answer) << c.wireEnd << " " << c.otherEnd;
  }
  const JsObjWire bad = Wire(57, {});
  int answer = 7;
  EXPECT_EQ(CdWireEndDirParallel(&bad, 0, along, 1, 2, &answer), kCdWireNoEnds);
  // The 7 set before the call is replaced by 0, so a failed call does not leave an old verdict
  // behind.
  EXPECT_EQ(answer, 0);
}

// The entity is already marked as a curve when the class is refused, so kind alone does not prove
// that there is a curve; the result or crv has to be checked.
TEST(Cd2DWireToGeom, ThreeDLineGivesOneAndAnEmptyCurveEntity) {
  const JsObjWire w = Wire(kCdClsLine3, {0, 0, 0, 1, 1, 1});
  JsGeomEnt g{};
  g.kind = JK_ENT_NONE;
  EXPECT_EQ(Cd2DWireToGeom(&w, &g), 1);
  EXPECT_EQ(g.kind, JK_ENT_CURVE);
  EXPECT_EQ(g.crv, nullptr);
  EXPECT_EQ(g.srf, nullptr);
}

// Unlike the 3D line, a point is turned away before the entity is touched, so kind keeps its
// earlier value.
TEST(Cd2DWireToGeom, PointWireAndNullEntityGiveOneUntouched) {
  const JsObjWire w = Wire(kCdClsPoint2, {1, 2});
  JsGeomEnt g{};
  g.kind = JK_ENT_NONE;
  EXPECT_EQ(Cd2DWireToGeom(&w, &g), 1);
  EXPECT_EQ(g.kind, JK_ENT_NONE);
  EXPECT_EQ(Cd2DWireToGeom(&w, nullptr), 1);
  EXPECT_EQ(Cd3DWireToGeom(nullptr, &g), 1);
}

// Each record's curve runs between the record's own end points.
TEST(CdWireToGeom, CurvesOfEachClassMeetTheRecordsEnds) {
  // The converter is part of each case, so that 2D and 3D records share one loop. A full circle
  // has equal start and end points.
  struct Case {
    JsObjWire w;
    int (*conv)(const JsObjWire*, JsGeomEnt*);
    double start[3], end[3];
  } cases[] = {
      {Wire(kCdClsLine2, {0, 0, 3, 4}), Cd2DWireToGeom, {0, 0, 0}, {3, 4, 0}},
      {Wire(kCdClsCircle2, {1, 2, 3}), Cd2DWireToGeom, {4, 2, 0}, {4, 2, 0}},
      {Wire(kCdClsArc2, {2, 0, M_PI / 2, 1, 1}), Cd2DWireToGeom, {3, 1, 0}, {1, 3, 0}},
      {Wire(kCdClsLine3, {1, 1, 1, 1, 1, 3}), Cd3DWireToGeom, {1, 1, 1}, {1, 1, 3}},
      {Placed(kCdClsArc3, 0, 0, 0, 1, 0, M_PI / 2), Cd3DWireToGeom, {1, 0, 0}, {0, 1, 0}},
      {Placed(kCdClsCircle3, 1, 2, 3, 2, 0, 0), Cd3DWireToGeom, {3, 2, 3}, {3, 2, 3}},
  };
  for (const Case& c : cases) {
    JsGeomEnt g{};
    ASSERT_EQ(c.conv(&c.w, &g), 0) << c.w.cls;
    ASSERT_NE(g.crv, nullptr);
    JsPoint s{}, e{};
    ASSERT_EQ(JkCrvEvalEndPnt(g.crv, 0, &s), 0);
    ASSERT_EQ(JkCrvEvalEndPnt(g.crv, 1, &e), 0);
    EXPECT_NEAR(s.x, c.start[0], 1e-9) << c.w.cls;
    EXPECT_NEAR(s.y, c.start[1], 1e-9) << c.w.cls;
    EXPECT_NEAR(s.z, c.start[2], 1e-9) << c.w.cls;
    EXPECT_NEAR(e.x, c.end[0], 1e-9) << c.w.cls;
    EXPECT_NEAR(e.y, c.end[1], 1e-9) << c.w.cls;
    EXPECT_NEAR(e.z, c.end[2], 1e-9) << c.w.cls;
    // Each successful conversion hands over a new curve, which the caller has to free.
    JkCrvFree(&g.crv);
  }
  // A 2D circle is not accepted by the 3D converter; crv stays null, so there is nothing to free.
  const JsObjWire c2 = Wire(kCdClsCircle2, {0, 0, 1});
  JsGeomEnt g{};
  EXPECT_EQ(Cd3DWireToGeom(&c2, &g), 1);
  EXPECT_EQ(g.crv, nullptr);
}

// The entity gets its own control points, so changing or freeing one curve leaves the other
// intact, and both are freed at the end. The entry at c->stride is the x of the second control
// point, 2.
TEST(Cd2DWireToGeom, CurveIsCopied) {
  const double p[3] = {0, 0, 0}, q[3] = {2, 0, 0};
  JsObjWire w;
  JsNurbCurv* c = LineWire(2, p, q, &w);
  ASSERT_NE(c, nullptr);
  JsGeomEnt g{};
  ASSERT_EQ(Cd2DWireToGeom(&w, &g), 0);
  ASSERT_NE(g.crv, nullptr);
  EXPECT_NE(g.crv->cps, c->cps);
  EXPECT_EQ(g.crv->ncp, 2);
  EXPECT_EQ(g.crv->cps[c->stride], 2.0);
  JkCrvFree(&g.crv);
  JkCrvFree(&c);
}

}  // namespace
