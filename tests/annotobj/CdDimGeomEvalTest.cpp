// The measured curve of the dimension item a 3D point was picked on: the
// items of a horizontal dimension, what gives no curve, the failures and
// what they leave, and the point's geometry and the dimension reference
// that take it.
#include <gtest/gtest.h>

#include "PickedDimFixture.h"
#include "ViewFixture.h"
#include "access/CdNrb.h"
#include "access/CdTarg.h"
#include "annotobj/CdDimGeomEval.h"
#include "annotobj/CdDmPrim.h"
#include "annotobj/CdDmView.h"
#include "curve/CdPnt3.h"
#include "curve/CdPnt3Eval.h"
#include "curve/CurveHooks.h"
#include "dimcalc/DmPickTran.h"
#include "geom/GeomEval.h"
#include "om/OmGlobals.h"

namespace {

class DimGeomEval : public PickedDimTest {
 protected:
  static void ExpectEnds(const JsGeomEnt& g, const double a[2], const double b[2], const char* what) {
    ASSERT_NE(g.crv, nullptr) << what;
    JsPoint p{}, q{};
    ASSERT_EQ(JkCrvEvalPnt(g.crv, g.crv->kv.t0, &p), 0);
    ASSERT_EQ(JkCrvEvalPnt(g.crv, g.crv->kv.t1, &q), 0);
    EXPECT_NEAR(p.x, a[0], 1e-9) << what;
    EXPECT_NEAR(p.y, a[1], 1e-9) << what;
    EXPECT_NEAR(q.x, b[0], 1e-9) << what;
    EXPECT_NEAR(q.y, b[1], 1e-9) << what;
  }
};

TEST_F(DimGeomEval, ThePickedLineOfTheDimensionIsItsCurve) {
  // The dimension line at y = 8 is line 0 of the member; line 5 the
  // extension line of the second point, at x = 3.
  const int line = Picked(dim, kDmHitLine, 1, 0);
  JsGeomEnt g{};
  ASSERT_EQ(CdDimGeomEval(doc->activeSlot, line, &g), 0);
  EXPECT_EQ(g.kind, JK_ENT_CURVE);
  EXPECT_EQ(g.id, -1);
  const double a[2] = {0.0, 8.0}, b[2] = {3.0, 8.0};
  ExpectEnds(g, a, b, "dimension line");
  CdNrbFree(nullptr, &g);

  // Member 0 is taken as the first member.
  ASSERT_EQ(CdDimGeomEval(doc->activeSlot, Picked(dim, kDmHitLine, 0, 0), &g), 0);
  ExpectEnds(g, a, b, "member 0");
  CdNrbFree(nullptr, &g);

  ASSERT_EQ(CdDimGeomEval(doc->activeSlot, Picked(dim, kDmHitLine, 1, 5), &g), 0);
  ASSERT_NE(g.crv, nullptr);
  JsPoint p{}, q{};
  ASSERT_EQ(JkCrvEvalPnt(g.crv, g.crv->kv.t0, &p), 0);
  ASSERT_EQ(JkCrvEvalPnt(g.crv, g.crv->kv.t1, &q), 0);
  EXPECT_NEAR(p.x, 3.0, 1e-12);
  EXPECT_NEAR(q.x, 3.0, 1e-12);
  EXPECT_GT(q.y, 8.0);
  CdNrbFree(nullptr, &g);
}

TEST_F(DimGeomEval, TheCurveOfADimensionInAViewIsCarriedByTheViewsMatrix) {
  // Scale 2 at (10, 20): the drawing matrix takes (x, y) to
  // (x / 4 + 2.5, y / 4 + 5).
  CdView3ClassSetup();
  Dim(dim)->host = AddTestView(doc, Bin(), 2.0, 10.0, 20.0, -1);
  JsGeomEnt g{};
  ASSERT_EQ(CdDimGeomEval(doc->activeSlot, Picked(dim, kDmHitLine, 1, 0), &g), 0);
  const double a[2] = {2.5, 7.0}, b[2] = {3.25, 7.0};
  ExpectEnds(g, a, b, "in the view");
  CdNrbFree(nullptr, &g);
  // A view whose scale is refused: no curve handed out.
  Dim(dim)->host = AddTestView(doc, Bin(), 0.0, 10.0, 20.0, -1);
  EXPECT_EQ(CdDimGeomEval(doc->activeSlot, Picked(dim, kDmHitLine, 1, 0), &g), 1);
  EXPECT_EQ(g.crv, nullptr);
}

TEST_F(DimGeomEval, AnItemThatIsNoLineCircleOrArcGivesNoCurve) {
  struct Case {
    int kind, index;
    const char* what;
  } cases[] = {
      {kDmHitLine, 3, "an empty slot of the lines"},
      {kDmHitText, 0, "the text"},
      {kDmHitCrit, 0, "a critical point"},
  };
  for (const Case& c : cases) {
    JsGeomEnt g{};
    g.crv = reinterpret_cast<JsNurbCurv*>(&g);  // cleared first
    EXPECT_EQ(CdDimGeomEval(doc->activeSlot, Picked(dim, c.kind, 1, c.index), &g), 0) << c.what;
    EXPECT_EQ(g.crv, nullptr) << c.what;
    EXPECT_EQ(g.id, -1) << c.what;
  }
}

TEST_F(DimGeomEval, FailuresLeaveNothingAndPutTheStateBack) {
  const int notPicked = Picked(dim, 0, 0, 0);
  const int onDatum = Picked(dat, kDmHitLine, 1, 0);
  const int32_t slot = doc->activeSlot;
  struct Case {
    int index;
    const char* what;
  } cases[] = {
      {notPicked, "a point not picked on an item"},
      {onDatum, "a point whose entity is no dimension"},
      {dim, "no point"},
      {-1, "no object"},
  };
  for (const Case& c : cases) {
    doc->state = 5;
    JsGeomEnt g{};
    g.id = 3;
    EXPECT_EQ(CdDimGeomEval(slot, c.index, &g), 1) << c.what;
    EXPECT_EQ(g.crv, nullptr) << c.what;
    EXPECT_EQ(g.id, -1) << c.what;
    EXPECT_EQ(doc->state, 5) << c.what;
    EXPECT_EQ(doc->activeSlot, slot) << c.what;
    // The copy made of the point is gone again.
    EXPECT_EQ(Head(onDatum + 1), nullptr) << c.what;
  }
  EXPECT_EQ(CdDimGeomEval(slot, onDatum, nullptr), 1);
  doc->state = 0;
}

TEST_F(DimGeomEval, APointOnADimensionTakesTheCurveAsItsGeometry) {
  // As start-up fills it.
  const JsDbPnt3LinkCalls saved = JgDbPnt3LinkCalls;
  JgDbPnt3LinkCalls.geomEval = CdPnt3GeomEval;
  const int line = Picked(dim, kDmHitLine, 1, 0);
  JsObjHandle h{line, nullptr, 0};
  JsGeomEnt g{};
  JsCdPnt3Pick pick{{7, 7, 7}};
  double u = -1, v = -1;
  ASSERT_EQ(CdPnt3GetGeom(kCdPnt3GeomLabel, &h, 1, 0, 0, &g, &pick, &u, &v), 0);
  const double a[2] = {0.0, 8.0}, b[2] = {3.0, 8.0};
  ExpectEnds(g, a, b, "the point's geometry");
  EXPECT_EQ(pick.xyz[0], 0.0);
  CdNrbFree(nullptr, &g);
  JgDbPnt3LinkCalls = saved;

  // The point's input handle is the dimension; each output may be left out.
  JsObjHandle in{};
  ASSERT_EQ(CdPnt3GeomEval(doc->activeSlot, line, &in, &g), 0);
  EXPECT_EQ(in.idx, dim);
  ExpectEnds(g, a, b, "with the handle");
  CdNrbFree(nullptr, &g);
  EXPECT_EQ(CdPnt3GeomEval(doc->activeSlot, line, nullptr, nullptr), 0);
  EXPECT_EQ(CdPnt3GeomEval(doc->activeSlot, Picked(dat, kDmHitLine, 1, 0), nullptr, &g), 1);
  EXPECT_EQ(CdPnt3GeomEval(doc->activeSlot, -1, &in, nullptr), 1);
  EXPECT_EQ(in.idx, -1);
}

TEST_F(DimGeomEval, AReferenceOnTheMeasuredCurveTakesThePrimitiveAtTheSameFraction) {
  JsObjHandle d{dim, nullptr, 0};
  JsDmPrim3 l{kCdDmPrimLine, 2, {{0, 0, 0}, {0, 0, 8}}, 0, {}};
  ASSERT_EQ(CdDmPrimAttach(&l, &d), 0);
  const int ref = Picked(dim, kDmHitLine, 1, 0);
  const double on[3] = {0.75, 8.0, 0.0};  // a quarter along the dimension line
  double out[3] = {-7, -7, -7};
  ASSERT_EQ(CdDmGetPnt3D(1, &d, ref, 0, on, out), 0);
  EXPECT_NEAR(out[0], 0.0, 1e-9);
  EXPECT_NEAR(out[1], 0.0, 1e-9);
  EXPECT_NEAR(out[2], 2.0, 1e-9);
  // A reference whose item gives no curve falls back on the stored point.
  const double far[3] = {100.0, 100.0, 0.0};
  ASSERT_EQ(CdDmGetPnt3D(1, &d, Picked(dim, kDmHitText, 1, 0), 1, far, out), 0);
  EXPECT_DOUBLE_EQ(out[2], 8.0);
  // A reference not picked on an item has no measured curve.
  EXPECT_EQ(CdDmGetPnt3D(1, &d, Picked(dim, 0, 0, 0), 1, on, out), 1);
}

}  // namespace
