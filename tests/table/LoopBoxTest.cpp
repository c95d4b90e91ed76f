// Loop, face and shell boxes and the heal of a collapsed outer loop.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "TtShapes.h"
#include "repair/LoopBoxHeal.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "query/FaceLim.h"
#include "table/LoopLim.h"

using namespace tttest;

namespace {

using Box2 = std::array<double, 4>;

// Looked up by index from the table at each call; the tests call it again after an API call
// instead of keeping the pointer.
JsLoop* Lp(JsApplTopTable* tt, int loop) { return At<JsLoop>(tt->tbl_loop, loop); }
JsPreEdge* Pe(JsApplTopTable* tt, int loop, int i) { return At<JsPreEdge>(Lp(tt, loop)->list_uvcv, i); }
// A pre-edge holds its curve as an index into list_geom, so two lookups are needed. The curve
// still belongs to that table entry, and callers must not free it.
JsNurbCurv* Uvcv(JsApplTopTable* tt, int loop, int i) {
  return At<JsLocGeomDat>(tt->list_geom, Pe(tt, loop, i)->uvcv)->geom_ent.crv;
}
// Returns a copy in the order u min, u max, v min, v max, so a box taken before a call can be
// compared with the one stored after it.
Box2 Stored(JsApplTopTable* tt, int loop) {
  const JsLoop* lp = Lp(tt, loop);
  return {lp->box[0], lp->box[1], lp->box[2], lp->box[3]};
}
JsFace* Fc(JsApplTopTable* tt, int shell, int face) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
}

// Puts the 2D arc from (0, 0) to (10, 0) bulging down to v = 5 - 5 sqrt 2 in
// place of the outer loop's first pre-edge curve; its middle control point
// lies at (5, -5).
void BulgeBottom(JsApplTopTable* tt, int loop) {
  // The circle about (5, 5) through (0, 0) has radius sqrt(25 + 25) = 5 sqrt 2, about 7.07.
  const double r = 5.0 * std::sqrt(2.0);
  // Radius, start angle, end angle, centre. At 1.25 pi the point is (5 - 5, 5 - 5) = (0, 0) and at
  // 1.75 pi it is (10, 0), so the loop still closes.
  const double form[5] = {r, 1.25 * M_PI, 1.75 * M_PI, 5.0, 5.0};
  JsNurbCurv* arc = nullptr;
  ASSERT_EQ(JkNrbMkCrv(23, 2, form, 0.0, &arc), 0);
  JsPreEdge* pe = Pe(tt, loop, 0);
  // The pre-edge keeps a parameter interval of its own, which has to match the knot range of the
  // new curve.
  pe->interval[0] = arc->kv.t0;
  pe->interval[1] = arc->kv.t1;
  JsLocGeomDat* g = At<JsLocGeomDat>(tt->list_geom, pe->uvcv);
  // The old curve is freed before its pointer is overwritten. The entry then owns the arc, so the
  // arc is not freed here.
  JkCrvFree(&g->geom_ent.crv);
  g->geom_ent.crv = arc;
}
// Lowest v of the arc itself, about -2.07, against -5 for its control polygon.
const double kBulge = 5.0 - 5.0 * std::sqrt(2.0);

TEST(LoopBox, LinesGetNoMargin) {
  for (int tight : {0, 1}) {
    Table t;
    SquareHole s = MakeSquareHole(t.get(), false);
    // A wrong upper u makes the stored box differ from the computed one; otherwise nothing would
    // be written and the loop would not be marked.
    Lp(t.get(), s.outer)->box[1] = 3.0;
    EXPECT_EQ(JkLoopSetUVBox(t.get(), s.outer, tight), 0);
    EXPECT_EQ(Stored(t.get(), s.outer), (Box2{0, 10, 0, 10})) << tight;
    EXPECT_EQ(Lp(t.get(), s.outer)->mod, JK_TT_MODIFIED);
  }
}

TEST(LoopBox, MarginOfStraightFreeFormCurvesByVersion) {
  const double e10 = 10.0 * JgTolPoint;
  struct Case {
    // 1000 and 999 pin the switch: from 1000 on the margin is ten point tolerances, below that 0.2
    // for this square.
    int version;
    double e;
  } cases[] = {{2300, e10}, {1800, e10}, {1500, e10}, {1000, e10}, {999, 0.2}, {500, 0.2}};
  for (const Case& c : cases) {
    FtrVersion fv(c.version);
    Table t;
    SquareHole s = MakeSquareHole(t.get(), false);
    // Only the kind changes. The curves remain the same straight lines, so whatever the box gains
    // over 0 to 10 is pure margin.
    for (int i = 0; i < 4; ++i) Uvcv(t.get(), s.outer, i)->kind = JK_CRV_FREE;
    EXPECT_EQ(JkLoopSetUVBox(t.get(), s.outer, 0), 0);
    const Box2 b = Stored(t.get(), s.outer);
    const Box2 want{-c.e, 10 + c.e, -c.e, 10 + c.e};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(b[k], want[k], 1e-12) << c.version << " " << k;
  }
}

TEST(LoopBox, SmallChangeKeepsTheStoredBox) {
  Table t;
  SquareHole s = MakeSquareHole(t.get(), false);
  JsLoop* lp = Lp(t.get(), s.outer);
  // Two sides are off by 5e-13, which is too little to count as a change: the box keeps these
  // values and the loop stays unmarked.
  lp->box[0] = 5e-13;
  lp->box[3] = 10 - 5e-13;
  EXPECT_EQ(JkLoopSetUVBox(t.get(), s.outer, 1), 0);
  EXPECT_EQ(Stored(t.get(), s.outer), (Box2{5e-13, 10, 0, 10 - 5e-13}));
  EXPECT_EQ(Lp(t.get(), s.outer)->mod, JK_TT_UN_MODIFIED);
  // 2e-12 is over the limit. One such side is enough to rewrite the whole box, so side 3, still
  // only 5e-13 off, also becomes exactly 10.
  Lp(t.get(), s.outer)->box[0] = 2e-12;
  EXPECT_EQ(JkLoopSetUVBox(t.get(), s.outer, 1), 0);
  EXPECT_EQ(Stored(t.get(), s.outer), (Box2{0, 10, 0, 10}));
  EXPECT_EQ(Lp(t.get(), s.outer)->mod, JK_TT_MODIFIED);
}

TEST(LoopBox, TightBoxFollowsTheCurveNotItsPolygon) {
  Table t;
  SquareHole s = MakeSquareHole(t.get(), false);
  BulgeBottom(t.get(), s.outer);
  // With tight 0 the box comes from the control points, hence v = -5 from the middle one; with
  // tight 1 it follows the curve up to about -2.07.
  EXPECT_EQ(JkLoopSetUVBox(t.get(), s.outer, 0), 0);
  Box2 b = Stored(t.get(), s.outer);
  EXPECT_NEAR(b[2], -5.0, 1e-9);
  EXPECT_EQ(JkLoopSetUVBox(t.get(), s.outer, 1), 0);
  b = Stored(t.get(), s.outer);
  EXPECT_NEAR(b[2], kBulge, 1e-9);
  EXPECT_NEAR(b[0], 0.0, 1e-9);
  EXPECT_NEAR(b[1], 10.0, 1e-9);
  EXPECT_NEAR(b[3], 10.0, 1e-9);
}

TEST(LoopBox, FailuresLeaveTheStoredBox) {
  Table t;
  SquareHole s = MakeSquareHole(t.get(), false);
  // Were the box recomputed, this 3 would turn into 10, so an unchanged box proves that the
  // failing call wrote nothing.
  Lp(t.get(), s.outer)->box[1] = 3.0;
  const Box2 before = Stored(t.get(), s.outer);
  // No surface has index 77, so the face's surface cannot be found and the call fails before it
  // stores a box.
  Fc(t.get(), s.shell, s.face)->surf = 77;
  EXPECT_EQ(JkLoopSetUVBox(t.get(), s.outer, 1), 1);
  EXPECT_EQ(Stored(t.get(), s.outer), before);
  EXPECT_EQ(Lp(t.get(), s.outer)->mod, JK_TT_UN_MODIFIED);
  EXPECT_NE(JkLoopSetUVBox(t.get(), 99, 1), 0);
  EXPECT_EQ(JkLoopSetUVBox(nullptr, s.outer, 1), 1);
}

TEST(LoopBox, ExtremumBoxOfOneLoop) {
  Table t;
  SquareHole s = MakeSquareHole(t.get(), false);
  Box2 b{};
  EXPECT_EQ(JkLoopGtExtremumBox(t.get(), s.hole, b.data()), 0);
  EXPECT_EQ(b, (Box2{4, 6, 4, 6}));
  BulgeBottom(t.get(), s.outer);
  EXPECT_EQ(JkLoopGtExtremumBox(t.get(), s.outer, b.data()), 0);
  EXPECT_NEAR(b[2], kBulge, 1e-9);
  EXPECT_NEAR(b[3], 10.0, 1e-12);
  // A deleted pre-edge adds nothing: without the bulging side the other
  // three span the square.
  Pe(t.get(), s.outer, 0)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkLoopGtExtremumBox(t.get(), s.outer, b.data()), 0);
  EXPECT_EQ(b, (Box2{0, 10, 0, 10}));
  // With no live pre-edge the call still succeeds and hands back the inverted start box, min 1e20
  // and max -1e20. Callers have to recognise it, since status 0 does not mean a usable box.
  for (int i = 0; i < 4; ++i) Pe(t.get(), s.outer, i)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkLoopGtExtremumBox(t.get(), s.outer, b.data()), 0);
  EXPECT_EQ(b, (Box2{1e20, -1e20, 1e20, -1e20}));
  EXPECT_NE(JkLoopGtExtremumBox(t.get(), 99, b.data()), 0);
  EXPECT_EQ(JkLoopGtExtremumBox(t.get(), s.hole, nullptr), 1);
}

TEST(FaceBox, UvBoxOfOuterLoopsClippedToTheDomain) {
  Table t;
  SquareHole s = MakeSquareHole(t.get(), false);
  Box2 b{};
  EXPECT_EQ(JkFaceGetUvBox(t.get(), s.shell, s.face, b.data()), 0);
  EXPECT_EQ(b, (Box2{0, 10, 0, 10}));
  // Holes do not count; a second outer loop does, cut at the domain.
  JsLoop* hole = Lp(t.get(), s.hole);
  // Only the stored box is edited, not the curves, which shows that the face box is built from
  // stored loop boxes.
  hole->box[0] = -40;
  // Moves the hole from the outer loop's inner link to its next link, which makes it a second
  // outer loop.
  Lp(t.get(), s.outer)->lp_in = -1;
  Lp(t.get(), s.outer)->lp_nxt = s.hole;
  hole->box[3] = 30;
  EXPECT_EQ(JkFaceGetUvBox(t.get(), s.shell, s.face, b.data()), 0);
  // The hole's box is now {-40, 6, 4, 30}. Joined with {0, 10, 0, 10} it gives {-40, 10, 0, 30},
  // and the surface range -5 to 15 cuts that to {-5, 10, 0, 15}.
  EXPECT_EQ(b, (Box2{-5, 10, 0, 15}));
  Lp(t.get(), s.outer)->lp_nxt = -1;
  Lp(t.get(), s.outer)->lp_in = s.hole;
  EXPECT_EQ(JkFaceGetUvBox(t.get(), s.shell, s.face, b.data()), 0);
  EXPECT_EQ(b, (Box2{0, 10, 0, 10}));
}

TEST(FaceBox, FaceWithoutLoopsIsItsSurfacesRange) {
  Table t;
  SquareHole s = MakeSquareHole(t.get(), false);
  // -1 means no first loop, and the face then covers the full range of its surface.
  Fc(t.get(), s.shell, s.face)->lp_indx = -1;
  Box2 b{};
  EXPECT_EQ(JkFaceGetUvBox(t.get(), s.shell, s.face, b.data()), 0);
  EXPECT_EQ(b, (Box2{-5, 15, -5, 15}));
}

TEST(FaceBox, UvBoxFailures) {
  Table t;
  SquareHole s = MakeSquareHole(t.get(), false);
  // Recognisable values, to show that a failing call leaves the caller's box alone.
  Box2 b{1, 2, 3, 4};
  // A loop that names itself as next would make a plain walk along the chain endless; the call has
  // to notice this and return 1.
  Lp(t.get(), s.outer)->lp_nxt = s.outer;
  EXPECT_EQ(JkFaceGetUvBox(t.get(), s.shell, s.face, b.data()), 1);
  EXPECT_EQ(b, (Box2{1, 2, 3, 4}));
  Lp(t.get(), s.outer)->lp_nxt = 99;
  EXPECT_NE(JkFaceGetUvBox(t.get(), s.shell, s.face, b.data()), 0);
  EXPECT_NE(JkFaceGetUvBox(t.get(), s.shell, 5, b.data()), 0);
  Fc(t.get(), s.shell, s.face)->surf = 77;
  EXPECT_EQ(JkFaceGetUvBox(t.get(), s.shell, s.face, b.data()), 1);
  EXPECT_EQ(JkFaceGetUvBox(t.get(), s.shell, s.face, nullptr), 1);
  EXPECT_EQ(b, (Box2{1, 2, 3, 4}));
}

TEST(ShellBox, CopiesTheStoredBox) {
  Table t;
  Cube c = MakeCube(t.get());
  std::array<double, 6> b{};
  EXPECT_EQ(JkShlGetBndBox(t.get(), c.shell, b.data()), 0);
  EXPECT_EQ(b, (std::array<double, 6>{0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(JkShlGetBndBox(t.get(), c.shell, nullptr), 0);
  // A null box is answered with 0 before the shell is looked up, so even the missing shell 42
  // passes; with a real box the same shell fails.
  EXPECT_EQ(JkShlGetBndBox(t.get(), 42, nullptr), 0);
  EXPECT_NE(JkShlGetBndBox(t.get(), 42, b.data()), 0);
  EXPECT_EQ(JkShlGetBndBox(nullptr, c.shell, b.data()), 1);
}

// ---- the heal of a collapsed outer loop -------------------------------------

void Collapse(JsApplTopTable* tt, int loop, bool inU) {
  // Narrows just the stored box and leaves the curves as they are, so the heal must judge by the
  // box.
  JsLoop* lp = Lp(tt, loop);
  if (inU) {
    // Half a point tolerance wide, so a width above zero but under the tolerance counts as
    // collapsed too; the v case below uses exactly zero.
    lp->box[1] = lp->box[0] + 0.5 * JgTolPoint;
  } else {
    lp->box[3] = lp->box[2];
  }
}

TEST(LoopBoxHeal, CollapsedOuterLoopRemovesTheFace) {
  FtrVersion fv(1800);
  for (bool inU : {true, false}) {
    Table t;
    Cube c = MakeCube(t.get());
    Collapse(t.get(), c.loop[kTop], inU);
    // Starts at 7 so that the 1 expected below must have been written by the call.
    int removed = 7;
    EXPECT_EQ(JkHealLpBox(t.get(), c.loop[kTop], 1.0, &removed), 0);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(JkFaceGetMod(Fc(t.get(), c.shell, c.face[kTop])), JK_TT_DELETED);
    EXPECT_EQ(Lp(t.get(), c.loop[kTop])->mod, JK_TT_DELETED);
    const JsShell* shl = At<JsShell>(t->tbl_shell, c.shell);
    // Without its top the cube no longer encloses a volume, so the shell becomes open and is
    // marked as modified.
    EXPECT_EQ(shl->open_flag, 1);
    EXPECT_EQ(shl->mod, JK_TT_MODIFIED);
    EXPECT_EQ(JkFaceGetMod(Fc(t.get(), c.shell, c.face[kBottom])), JK_TT_UN_MODIFIED);
  }
}

TEST(LoopBoxHeal, LastFaceTakesItsShell) {
  FtrVersion fv(1800);
  Table t;
  SquareHole s = MakeSquareHole(t.get(), false);
  // The shell has this one face only, so removing the face leaves it empty and it is deleted as
  // well.
  Collapse(t.get(), s.outer, true);
  int removed = 0;
  EXPECT_EQ(JkHealLpBox(t.get(), s.outer, 1.0, &removed), 0);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(JkFaceGetMod(Fc(t.get(), s.shell, s.face)), JK_TT_DELETED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s.shell)->mod, JK_TT_DELETED);
}

TEST(LoopBoxHeal, WhatStays) {
  enum Which { kHole, kOuter, kMissing };
  struct Case {
    const char* what;
    int version;
    Which loop;
    bool collapse, deleted;
    double tol;
  } cases[] = {
      {"collapsed hole", 1800, kHole, true, false, 1.0},
      {"the given tolerance counts only from 1900", 1800, kOuter, false, false, 100.0},
      {"deleted loop", 1800, kOuter, true, true, 1.0},
      {"no such loop", 1800, kMissing, false, false, 1.0},
      // 100 makes the square narrow, but the sewing this needs is not here.
      {"from 1900 the face would be sewn", 1900, kOuter, false, false, 100.0},
  };
  for (const Case& c : cases) {
    FtrVersion fv(c.version);
    Table t;
    SquareHole s = MakeSquareHole(t.get(), false);
    // 99 is no loop of the table. Its case sets neither collapse nor deleted, so the two lines
    // below never look it up.
    const int loop = c.loop == kHole ? s.hole : c.loop == kOuter ? s.outer : 99;
    if (c.collapse) Collapse(t.get(), loop, true);
    if (c.deleted) Lp(t.get(), loop)->mod = JK_TT_DELETED;
    // Each case must reset this to 0, even when the loop is missing or deleted.
    int removed = 7;
    EXPECT_EQ(JkHealLpBox(t.get(), loop, c.tol, &removed), 0) << c.what;
    EXPECT_EQ(removed, 0) << c.what;
    // The count is optional. The first call changed nothing, so this one meets the same table, and
    // the checks below cover both calls.
    EXPECT_EQ(JkHealLpBox(t.get(), loop, c.tol, nullptr), 0) << c.what;
    EXPECT_EQ(JkFaceGetMod(Fc(t.get(), s.shell, s.face)), JK_TT_UN_MODIFIED) << c.what;
    EXPECT_EQ(At<JsShell>(t->tbl_shell, s.shell)->mod, JK_TT_UN_MODIFIED) << c.what;
  }
}

}  // namespace
