// Trimming intersection records to their curves' ranges and their faces'
// loops, side by side.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "edit/IsectTrim.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"

using tttest::Cube;
using tttest::kTop;
using tttest::MakeCube;
using tttest::MakeLine2;
using tttest::MakeLine3;

namespace {

// A list of intersection records released with its records.
struct Recs {
  JsListObj* list = nullptr;
  // The checks here are non-fatal because gtest's ASSERT macros return from the function, which a
  // constructor does not allow.
  Recs() { EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsGenIsect)), 4, 4, 0, &list), 0); }
  ~Recs() {
    // A record can hold curve data of its own, as the uv curve test stores, so each one is purged
    // before the list that holds it goes.
    for (int i = 0; i < JkTtCount(list); ++i) JkGenIsectPurge(At(i));
    JkListDel(&list);
  }
  JsGenIsect* At(int i) { return tttest::At<JsGenIsect>(list, i); }
  // Setting at index count appends, so records sit in the order they were added.
  void Add(const JsGenIsect& r) { EXPECT_EQ(JkListSet(list, list->count, &r), 0); }
};

JsGeomEnt CurveEnt(JsNurbCurv* crv) {
  JsGeomEnt e{};
  e.kind = JK_ENT_CURVE;
  e.crv = crv;
  // The curve is reached through its pointer, so both table indices stay at -1.
  e.id = -1;
  e.id2 = -1;
  return e;
}

JsGeomEnt FaceEnt(int shell, int face) {
  JsGeomEnt e{};
  e.kind = JK_ENT_SURF;
  // The face index goes in id and its shell in id2; (-1, -1) stands for a side without a face.
  e.id = face;
  e.id2 = shell;
  return e;
}

// A record of a point at t on the curve (side 0) and a (u, v) point on a side
// without a face (side 1), kept by side 1 whatever it holds.
JsGenIsect CurvePoint(JsNurbCurv* crv, double t) {
  // Zeroing leaves kind at 0 and the second side at uv (0, 0), so a test sets just the fields it
  // is about.
  JsGenIsect r{};
  r.ent[0] = CurveEnt(crv);
  r.side[0].type = JK_IGEOM_POINT;
  r.side[0].par[0] = t;
  r.ent[1] = FaceEnt(-1, -1);
  r.side[1].type = JK_IGEOM_UV;
  return r;
}

class IsectTrim : public tttest::TableTest {
 protected:
  // The parameter range runs from 0 to 1 along x, which makes a parameter equal to its x
  // coordinate.
  JsNurbCurv* line = MakeLine3({0, 0, 0}, {1, 0, 0});
  void TearDown() override {
    JkCrvFree(&line);
    tttest::TableTest::TearDown();
  }
};

TEST_F(IsectTrim, CurvePointsOutsideTheRangeGoAndEndPointsAreFlagged) {
  struct Case {
    double t;
    bool kept;
    int changed;
  };
  // The ends have a small tolerance of their own: 1 + 5e-10 still counts as the end point, while 1
  // + 1e-6 is dropped although 1e-6 is the tolerance passed in. A point is flagged both when it
  // lies on an end and when it is dropped.
  const Case cases[] = {
      {0.5, true, 0}, {0.0, true, 1}, {1.0 + 5e-10, true, 1}, {1.0 + 1e-6, false, 1}, {-1e-6, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    Recs recs;
    recs.Add(CurvePoint(line, c.t));
    // Starting from 7 shows that the call writes the flag itself, even when the answer is 0.
    int changed = 7;
    ASSERT_EQ(TopTabIsectTrim(t.get(), 1e-6, &changed, recs.list), 0);
    EXPECT_EQ(recs.list->count, c.kept ? 1 : 0);
    EXPECT_EQ(changed, c.changed);
  }
}

TEST_F(IsectTrim, CurveRangesAreClampedAndDroppedWhenNothingIsLeft) {
  struct Case {
    double p, q;
    int count;
    double p1, q1;
  };
  // The kept range is the overlap with 0 to 1: -0.5 to 0.5 becomes 0 to 0.5, and 1.2 to 1.6 has no
  // overlap, so its record goes.
  const Case cases[] = {
      {0.2, 0.7, 1, 0.2, 0.7},
      {-0.5, 0.5, 1, 0.0, 0.5},
      {0.5, 1.5, 1, 0.5, 1.0},
      {1.2, 1.6, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    Recs recs;
    JsGenIsect r = CurvePoint(line, 0);
    r.kind = 1;
    r.side[0].type = JK_IGEOM_CURVE;
    // For a curve side par[0] and par[1] are the start and end of the range, not a single point.
    r.side[0].par[0] = c.p;
    r.side[0].par[1] = c.q;
    recs.Add(r);
    int changed = 0;
    ASSERT_EQ(TopTabIsectTrim(t.get(), 1e-6, &changed, recs.list), 0);
    ASSERT_EQ(recs.list->count, c.count);
    // Clamping or dropping a range leaves the flag at 0, unlike dropping a point that lies off the
    // curve.
    EXPECT_EQ(changed, 0);
    if (c.count == 1) {
      EXPECT_DOUBLE_EQ(recs.At(0)->side[0].par[0], c.p1);
      EXPECT_DOUBLE_EQ(recs.At(0)->side[0].par[1], c.q1);
    }
  }
}

TEST_F(IsectTrim, UvPointsOutsideTheFaceGoAndPointsOnItsLoopAreFlagged) {
  const Cube c = MakeCube(t.get());
  struct Case {
    double u, v;
    bool kept;
    int changed;
  };
  // The top face covers u from 0 to 1, so u = 1 lies on its loop. A point outside is dropped
  // without raising the flag, which differs from the curve point case.
  const Case cases[] = {{0.5, 0.5, true, 0}, {1.0, 0.5, true, 1}, {1.5, 0.5, false, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.u);
    Recs recs;
    // Parameter 0.5 is inside the line's range, so the outcome depends on the face side alone.
    JsGenIsect r = CurvePoint(line, 0.5);
    r.ent[1] = FaceEnt(c.shell, c.face[kTop]);
    r.side[1].par[0] = k.u;
    r.side[1].par[1] = k.v;
    recs.Add(r);
    int changed = 0;
    ASSERT_EQ(TopTabIsectTrim(t.get(), 1e-6, &changed, recs.list), 0);
    EXPECT_EQ(recs.list->count, k.kept ? 1 : 0);
    EXPECT_EQ(changed, k.changed);
  }
}

TEST_F(IsectTrim, SurvivorsKeepTheirOrder) {
  Recs recs;
  // 2.0 and -1.0 fall off the line, leaving gaps that the later records must close without being
  // swapped.
  for (double tp : {0.25, 2.0, 0.75, -1.0, 0.5}) recs.Add(CurvePoint(line, tp));
  int changed = 0;
  ASSERT_EQ(TopTabIsectTrim(t.get(), 1e-6, &changed, recs.list), 0);
  std::vector<double> left;
  for (int i = 0; i < recs.list->count; ++i) left.push_back(recs.At(i)->side[0].par[0]);
  EXPECT_EQ(left, (std::vector<double>{0.25, 0.75, 0.5}));
  EXPECT_EQ(changed, 1);
}

TEST_F(IsectTrim, AFailingCheckKeepsTheFailingRecordAndThoseItDidNotReach) {
  const Cube c = MakeCube(t.get());
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), c.shell, c.face[kTop], nullptr, &fc), 0);
  // The record stays readable in the shell but is marked deleted, which makes the check of the
  // second record fail.
  fc->mod = JK_TT_DELETED;
  Recs recs;
  recs.Add(CurvePoint(line, 0.25));
  JsGenIsect onDeleted = CurvePoint(line, 0.5);
  onDeleted.ent[1] = FaceEnt(c.shell, c.face[kTop]);
  recs.Add(onDeleted);
  recs.Add(CurvePoint(line, 0.75));
  int changed = 0;
  EXPECT_NE(TopTabIsectTrim(t.get(), 1e-6, &changed, recs.list), 0);
  // The list must stay whole on failure: the record that passed, the one that failed and the one
  // not yet looked at.
  ASSERT_EQ(recs.list->count, 3);
  EXPECT_EQ(recs.At(0)->side[0].par[0], 0.25);
  EXPECT_EQ(recs.At(1)->side[0].par[0], 0.5);
  EXPECT_EQ(recs.At(1)->ent[1].id, c.face[kTop]);
  EXPECT_EQ(recs.At(2)->side[0].par[0], 0.75);
}

TEST_F(IsectTrim, AUvCurveIsCutToThePieceInsideTheFace) {
  const Cube c = MakeCube(t.get());
  Recs recs;
  JsGenIsect r{};
  r.ent[0] = FaceEnt(c.shell, c.face[kTop]);
  r.side[0].type = JK_IGEOM_UVCURVE;
  JsNurbCurv* uv = MakeLine2({-1, 0.5}, {2, 0.5});
  // The struct copy shares the curve's inner arrays, so only the outer block is freed next; a full
  // JkCrvFree would leave the record with dangling pointers.
  r.side[0].crv = *uv;
  JkMemFree(&uv);
  r.ent[1] = FaceEnt(-1, -1);
  r.side[1].type = JK_IGEOM_UV;
  // This is the same line in space, at height 1, over the same stretch as the uv curve.
  JsNurbCurv* res = MakeLine3({-1, 0.5, 1}, {2, 0.5, 1});
  r.res.type = JK_IGEOM_CURVE;
  r.res.crv = *res;
  JkMemFree(&res);
  recs.Add(r);
  int changed = 0;
  ASSERT_EQ(TopTabIsectTrim(t.get(), 1e-6, &changed, recs.list), 0);
  ASSERT_EQ(recs.list->count, 1);
  JsPoint2 a{}, b{};
  ASSERT_EQ(JkCrvEvalEndPnt(&recs.At(0)->side[0].crv, 0, &a), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(&recs.At(0)->side[0].crv, 1, &b), 0);
  // Cut at the loop within the trimming tolerance.
  EXPECT_NEAR(a.u, 0.0, 2e-6);
  // The line ran from u = -1 to 2, so the piece left is the face's width, still in its first
  // direction.
  EXPECT_NEAR(b.u, 1.0, 2e-6);
  EXPECT_NEAR(a.v, 0.5, 1e-9);
}

TEST_F(IsectTrim, BadArgumentsFail) {
  Recs recs;
  int changed = 5;
  EXPECT_EQ(TopTabIsectTrim(nullptr, 1e-6, &changed, recs.list), 1);
  // The flag is cleared even when the table is refused, so the 5 does not survive.
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(TopTabIsectTrim(t.get(), 1e-6, &changed, nullptr), 1);
  // A list of 4-byte elements cannot hold intersection records and is refused by its element size.
  JsListObj* ints = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &ints), 0);
  EXPECT_EQ(TopTabIsectTrim(t.get(), 1e-6, &changed, ints), 1);
  JkListDel(&ints);
  JsGenIsect r = CurvePoint(line, 0.5);
  EXPECT_EQ(TopTabTrimChk(t.get(), &r, 2, 1e-6, nullptr, recs.list), 1);
  EXPECT_EQ(recs.list->count, 0);
}

}  // namespace
