// The G1 match of trimmed faces (TrmFcG1MatchII): faces that share no edge,
// self-matched faces with and without a seam, DELETED faces and bad
// arguments, the application data put back; a tilted face bent tangent to
// its floor, with its side edges rebuilt and, between two tilted faces,
// split off; what a failure leaves; the smoothing weight and the continuity
// check (G1MatchCheck).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "core/TestFailingNew.h"
#include "core/JkMsg.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/EdgGap.h"
#include "query/EdgTToPEdgT.h"
#include "table/GeomLoad.h"
#include "repair/TrmFcG1Match.h"
#include "table/CubeEdge.h"
#include "table/TtBuild.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

class G1Match : public TableTest {
 protected:
  void SetUp() override { cube = MakeCube(t.get()); }
  JsXRef2 F(int k) const { return JsXRef2{cube.shell, cube.face[k]}; }
  JsFace* Rec(const JsXRef2& f) { return At<JsFace>(At<JsShell>(t->tbl_shell, f.a)->list_face, f.b); }
  // Every face and edge record's state and application data unchanged.
  void ExpectUnchanged() {
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(Rec(F(k))->mod, JK_TT_UN_MODIFIED) << k;
      EXPECT_EQ(Rec(F(k))->app.kind, k == kFront ? 77 : 0) << k;
    }
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
      EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_UN_MODIFIED) << e;
      EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->app.kind, 0) << e;
    }
  }
  Cube cube;
};

TEST_F(G1Match, ResultsBeforeAnyChange) {
  int marker = 0;
  Rec(F(kFront))->app = JsAppData{77, &marker};
  struct Case {
    std::vector<int> chg, ref;
    int result;
  } cases[] = {
      {{kBottom}, {kTop}, kG1NotConnected},     // opposite faces share no edge
      {{kFront}, {kBottom, kBack}, kG1NoSeam},  // the back borders no face to change and has no seam
      {{kFront, kTop}, {kBottom}, kG1NotConnected},
  };
  for (const Case& c : cases) {
    std::vector<JsXRef2> chg, ref;
    for (int k : c.chg) chg.push_back(F(k));
    for (int k : c.ref) ref.push_back(F(k));
    EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), static_cast<int>(chg.size()), chg.data(), static_cast<int>(ref.size()),
                             ref.data(), 1.0),
              c.result);
    ExpectUnchanged();
  }
  EXPECT_EQ(Rec(F(kFront))->app.data, &marker);
}

// A cylinder side in a shell of its own borders no face to change: it is
// matched to itself across its seam, which samples both of its uses.
TEST_F(G1Match, SeamedReferenceIsMatchedToItself) {
  const Cylinder cyl = MakeCylinder(t.get(), 1.0, 2.0, true);
  const JsXRef2 chg[1] = {F(kFront)}, ref[2] = {F(kBottom), {cyl.shell, cyl.side}};
  JkErrTestClear();
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), 1, chg, 2, ref, 1.0), 0);
  const JsFace* side = At<JsFace>(At<JsShell>(t->tbl_shell, cyl.shell)->list_face, cyl.side);
  EXPECT_EQ(side->mod, JK_TT_MODIFIED);
  EXPECT_EQ(G1MatchCheck(t.get(), {cyl.seam, BottomFrontEdge(t.get())}), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, cyl.seam)->app.kind, 0);
  // The cylinder's caps without their side's seam: no seam, 2.
  const JsXRef2 capRef[2] = {F(kBottom), {cyl.shell, cyl.top}};
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), 1, chg, 2, capRef, 1.0), kG1NoSeam);
}

// The front of the cube cannot meet both the floor and a side wall G1 at
// their common corner: every change is made, and the check answers 6.
TEST_F(G1Match, CornerOfTwoReferencesStaysNotTangent) {
  int marker = 0;
  Rec(F(kFront))->app = JsAppData{77, &marker};
  const JsXRef2 chg[1] = {F(kFront)}, ref[2] = {F(kBottom), F(kLeft)};
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), 1, chg, 2, ref, 1.0), kG1NotTangent);
  EXPECT_EQ(Rec(F(kFront))->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Rec(F(kFront))->app.data, &marker);
  for (int k : {kBottom, kLeft, kTop, kBack, kRight}) EXPECT_EQ(Rec(F(k))->mod, JK_TT_UN_MODIFIED) << k;
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->app.kind, 0) << e;
}

TEST_F(G1Match, DeletedFacesAndBadArguments) {
  const JsXRef2 chg[1] = {F(kFront)}, ref[1] = {F(kBottom)};
  Rec(F(kBottom))->mod = JK_TT_DELETED;
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), 1, chg, 1, ref, 1.0), 1);
  Rec(F(kBottom))->mod = JK_TT_UN_MODIFIED;
  EXPECT_EQ(TrmFcG1MatchII(1e-3, nullptr, 1, chg, 1, ref, 1.0), 1);
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), 1, nullptr, 1, ref, 1.0), 1);
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), -1, chg, 1, ref, 1.0), 1);
}

// A floor [0, 1] x [0, n] of z = 0 and n unit squares beside it along x = 1,
// tilted up by kTilt about that line ((u, v) -> (1 + u cos, v, u sin)), one
// open shell: the floor's side x = 1 is cut into n edges, so each tilted
// square shares one edge with the floor and, for n = 2, the two share the
// edge y = 1, which touches the floor at a vertex. With wall, a unit square
// of x = 1 stands on the first fold line ((u, v) -> (1, v, u)).
constexpr double kTilt = 0.35;    // radians, about 20 degrees
constexpr double kOnFace = 1e-4;  // a rebuilt edge keeps this close to its face: a tenth of the match tolerance
struct Fold {
  int shell = -1, floor = -1, tilt[2] = {-1, -1}, wall = -1;
};
Fold MakeFold(JsApplTopTable* tt, int n, bool wall = false) {
  Builder b(tt);
  Fold f;
  const double box[6] = {0, 1 + std::cos(kTilt), 0, double(n), 0, std::sin(kTilt)};
  f.shell = b.Shell(1, box);
  int surf = -1;
  f.floor = b.Face(f.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, n), nullptr, box, &surf);
  std::vector<JsPoint2> floor = {{0, 0}, {1, 0}};
  for (int k = 1; k <= n; ++k) floor.push_back({1, double(k)});
  floor.push_back({0, double(n)});
  b.Loop(f.shell, f.floor, floor.data(), static_cast<int>(floor.size()));
  for (int k = 0; k < n; ++k) {
    f.tilt[k] = b.Face(f.shell, MakePlane({1, 0, 0}, {std::cos(kTilt), 0, std::sin(kTilt)}, {0, 1, 0}, 0, 1, k, k + 1),
                       nullptr, box, &surf);
    const JsPoint2 sq[4] = {{0, double(k)}, {1, double(k)}, {1, k + 1.0}, {0, k + 1.0}};
    b.Loop(f.shell, f.tilt[k], sq, 4);
  }
  if (wall) {
    f.wall = b.Face(f.shell, MakePlane({1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    b.Loop(f.shell, f.wall, sq, 4);
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return f;
}

class G1Fold : public TableTest {
 protected:
  JsFace* Face(int k) { return At<JsFace>(At<JsShell>(t->tbl_shell, fold.shell)->list_face, k); }
  const JsNurbSurf* Surf(int k) {
    return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, Face(k)->surf)->geom_ent.blk);
  }
  JsEvalSurf Eval(int k, double u, double v) {
    JsEvalSurf e{};
    EXPECT_EQ(JkSrfEvalGeom(Surf(k), u, v, 1, &e), 0);
    return e;
  }
  // The floor's surface record and control points as they are now.
  void KeepFloor() {
    floorSurf = Face(fold.floor)->surf;
    const JsNurbSurf* s = Surf(fold.floor);
    floorCps.assign(s->cps, s->cps + s->ncp * s->stride);
  }
  void ExpectFloorKept() {
    EXPECT_EQ(Face(fold.floor)->mod, JK_TT_UN_MODIFIED);
    EXPECT_EQ(Face(fold.floor)->surf, floorSurf);
    const JsNurbSurf* s = Surf(fold.floor);
    ASSERT_EQ(static_cast<size_t>(s->ncp * s->stride), floorCps.size());
    EXPECT_EQ(std::memcmp(s->cps, floorCps.data(), floorCps.size() * sizeof(double)), 0);
  }
  // The edge's curve against the surface of its pre-edge's face, at nine
  // parameters of the edge.
  double EdgeOffSurface(int edge, const JsXRef2& img, int face) {
    JsNurbCurv* crv = nullptr;
    EXPECT_EQ(JkEdgGetCrv(t.get(), edge, &crv), 0);
    const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
    double worst = 0;
    for (int k = 0; k <= 8; ++k) {
      const double te = e->interval[0] + (e->interval[1] - e->interval[0]) * k / 8;
      double s = 0, uv[3] = {0, 0, 0};
      EXPECT_EQ(JkEdgTToPEdgT(t.get(), edge, te, img.b, img.a, &s), 0);
      EXPECT_EQ(JkPEdgEvalPt2D(t.get(), img.b, img.a, s, 0, uv, nullptr, nullptr), 0);
      JsEvalCurv c{};
      EXPECT_EQ(JkCrvEvalGeom(crv, te, 0, 1, &c), 0);
      const JsPoint p = Eval(face, uv[0], uv[1]).pnt;
      worst = std::max(worst, std::hypot(p.x - c.pnt.x, p.y - c.pnt.y, p.z - c.pnt.z));
    }
    JkCrvFree(&crv);
    return worst;
  }
  JsXRef2 F(int k) const { return JsXRef2{fold.shell, k}; }
  Fold fold;
  int floorSurf = -1;
  std::vector<double> floorCps;
};

// The match bends the tilted face so that its tangent plane along the fold
// is the floor's; the floor, the tilted face's far side and the vertices of
// its side edges stay where they were, the side edges follow the new surface.
TEST_F(G1Fold, TiltedFaceIsBentTangentToTheFloor) {
  fold = MakeFold(t.get(), 1);
  KeepFloor();
  int marker = 0;
  Face(fold.floor)->app = JsAppData{77, &marker};
  const int crease = CommonEdge(t.get(), fold.shell, fold.floor, fold.tilt[0]);
  ASSERT_GE(crease, 0);
  EXPECT_EQ(G1MatchCheck(t.get(), {crease}), kG1NotTangent);
  const JsXRef2 chg[1] = {F(fold.tilt[0])}, ref[1] = {F(fold.floor)};
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), 1, chg, 1, ref, 1.0), 0);
  EXPECT_EQ(G1MatchCheck(t.get(), {crease}), 0);
  ExpectFloorKept();
  EXPECT_EQ(Face(fold.floor)->app.data, &marker);
  EXPECT_EQ(Face(fold.tilt[0])->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Face(fold.tilt[0])->geom_mod, 1);
  EXPECT_EQ(Surf(fold.tilt[0])->uk.degree, 3);
  const double c = std::cos(kTilt), s = std::sin(kTilt);
  const double maxAngle = 20 * std::acos(1 - JgTolAngCos);
  for (int k = 0; k <= 20; ++k) {
    const double v = k / 20.0;
    const JsEvalSurf a = Eval(fold.tilt[0], 0, v), b = Eval(fold.tilt[0], 1, v);
    EXPECT_NEAR(a.pnt.x, 1, 1e-6) << v;
    EXPECT_NEAR(a.pnt.y, v, 1e-6) << v;
    EXPECT_NEAR(a.pnt.z, 0, 1e-6) << v;
    EXPECT_GT(std::fabs(a.norm.z), std::cos(maxAngle)) << v;
    EXPECT_NEAR(b.pnt.x, 1 + c, 1e-6) << v;
    EXPECT_NEAR(b.pnt.z, s, 1e-6) << v;
  }
  // The middle of the face sinks below the old plane: the bend is real.
  EXPECT_LT(Eval(fold.tilt[0], 0.5, 0.5).pnt.z, 0.5 * s - 0.01);
  // The side edges y = 0 and y = 1: free-form curves on the new surface,
  // ending where they did.
  int sides = 0;
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
    const JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    EXPECT_EQ(rec->app.kind, 0) << e;
    const JsVertex* v0 = At<JsVertex>(t->tbl_vrtx, rec->vertices[0]);
    const JsVertex* v1 = At<JsVertex>(t->tbl_vrtx, rec->vertices[1]);
    if (std::fabs(v0->pnt.y - v1->pnt.y) > 0.5 || v0->pnt.x + v1->pnt.x < 2.5) continue;
    ++sides;
    const JsXRef2 img = *At<JsXRef2>(rec->list_img, 0);
    EXPECT_EQ(rec->mod, JK_TT_MODIFIED) << e;
    EXPECT_LT(EdgeOffSurface(e, img, fold.tilt[0]), kOnFace) << e;
    JsNurbCurv* crv = nullptr;
    ASSERT_EQ(JkEdgGetCrv(t.get(), e, &crv), 0);
    EXPECT_EQ(crv->kind, JK_CRV_FREE);
    EXPECT_EQ(rec->interval[0], crv->kv.t0);
    EXPECT_EQ(rec->interval[1], crv->kv.t1);
    for (int end = 0; end < 2; ++end) {
      JsEvalCurv ev{};
      ASSERT_EQ(JkCrvEvalGeom(crv, rec->interval[end], 0, 1, &ev), 0);
      const JsPoint& at = (rec->interval[end] == crv->kv.t0) == (end == 0) ? (end ? v1 : v0)->pnt : v0->pnt;
      EXPECT_NEAR(ev.pnt.x, at.x, 1e-9);
      EXPECT_NEAR(ev.pnt.z, at.z, 1e-9);
    }
    JkCrvFree(&crv);
  }
  EXPECT_EQ(sides, 2);
}

// Two tilted faces: the edge between them touches the floor only at a
// vertex; it is split off, and each face's side gets its own edge rebuilt on
// that face's new surface.
TEST_F(G1Fold, EdgeBetweenTwoChangedFacesIsSplitOff) {
  fold = MakeFold(t.get(), 2);
  KeepFloor();
  const int between = CommonEdge(t.get(), fold.shell, fold.tilt[0], fold.tilt[1]);
  ASSERT_GE(between, 0);
  const int edges = JkTtCount(t->tbl_edge);
  const JsXRef2 chg[2] = {F(fold.tilt[0]), F(fold.tilt[1])}, ref[1] = {F(fold.floor)};
  ASSERT_EQ(TrmFcG1MatchII(1e-3, t.get(), 2, chg, 1, ref, 3.0), 0);
  ExpectFloorKept();
  ASSERT_EQ(JkTtCount(t->tbl_edge), edges + 1);
  const int split = edges;
  const JsEdge* old = At<JsEdge>(t->tbl_edge, between);
  const JsEdge* fresh = At<JsEdge>(t->tbl_edge, split);
  ASSERT_EQ(JkTtCount(old->list_img), 1);
  ASSERT_EQ(JkTtCount(fresh->list_img), 1);
  EXPECT_EQ(fresh->mod, JK_TT_ADDED);
  EXPECT_EQ(fresh->app.kind, 0);
  for (const int e : {between, split}) {
    const JsXRef2 img = *At<JsXRef2>(At<JsEdge>(t->tbl_edge, e)->list_img, 0);
    const int face = At<JsLoop>(t->tbl_loop, img.a)->face_indx.b;
    EXPECT_LT(EdgeOffSurface(e, img, face), kOnFace) << e;
    JsNurbCurv* crv = nullptr;
    ASSERT_EQ(JkEdgGetCrv(t.get(), e, &crv), 0);
    EXPECT_EQ(crv->kind, JK_CRV_FREE) << e;
    JkCrvFree(&crv);
  }
  for (int k = 0; k < 2; ++k) EXPECT_EQ(Face(fold.tilt[k])->mod, JK_TT_MODIFIED) << k;
}

// A wall standing on the fold line makes it an edge of three faces of the
// match: 1 before anything changes.
TEST_F(G1Fold, EdgeOfThreeMatchedFacesFails) {
  fold = MakeFold(t.get(), 1, true);
  const int wall = fold.wall;
  const int crease = CommonEdge(t.get(), fold.shell, fold.floor, fold.tilt[0]);
  ASSERT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, crease)->list_img), 3);
  KeepFloor();
  const JsXRef2 chg[2] = {F(fold.tilt[0]), F(wall)}, ref[1] = {F(fold.floor)};
  EXPECT_EQ(TrmFcG1MatchII(1e-3, t.get(), 2, chg, 1, ref, 1.0), 1);
  ExpectFloorKept();
  for (const int k : {fold.tilt[0], wall}) {
    EXPECT_EQ(Face(k)->mod, JK_TT_UN_MODIFIED) << k;
    EXPECT_EQ(Face(k)->app.kind, 0) << k;
  }
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->app.kind, 0) << e;
}

// Every allocation of the match failing in turn, up to its closing check
// (which only reads the table): 1, the floor as it was, every face's and
// edge's application data put back, nothing leaked (the fixture counts the
// blocks); the tilted face either as it was or refitted whole.
TEST_F(G1Fold, FailureLeavesTheReferenceAndTheAppData) {
  fold = MakeFold(t.get(), 1);
  const JsXRef2 chg[1] = {F(fold.tilt[0])}, ref[1] = {F(fold.floor)};
  const long b0 = JkMemTestAllocCount();
  ASSERT_EQ(TrmFcG1MatchII(1e-3, t.get(), 1, chg, 1, ref, 1.0), 0);
  const long total = JkMemTestAllocCount() - b0;
  const long b1 = JkMemTestAllocCount();
  ASSERT_EQ(G1MatchCheck(t.get(), {CommonEdge(t.get(), fold.shell, fold.floor, fold.tilt[0])}), 0);
  const long check = JkMemTestAllocCount() - b1;
  ASSERT_GT(total, check);
  for (long n = 1; n <= total - check; ++n) {
    SCOPED_TRACE(n);
    JkTopTabDel(t.get());
    fold = MakeFold(t.get(), 1);
    KeepFloor();
    JkMemTestFailAt(n);
    const int st = TrmFcG1MatchII(1e-3, t.get(), 1, chg, 1, ref, 1.0);
    JkMemTestFailAt(0);
    EXPECT_EQ(st, 1);
    ExpectFloorKept();
    for (int k = 0; k < 2; ++k) EXPECT_EQ(Face(k)->app.kind, 0) << k;
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->app.kind, 0) << e;
    EXPECT_EQ(Face(fold.tilt[0])->mod == JK_TT_MODIFIED, Surf(fold.tilt[0])->uk.degree == 3);
  }
}

// The same walk over the C++ library's allocations (std::bad_alloc caught at
// the boundary), every seventh of its five thousand or so: 1 and the same
// leftovers, or, where the failing allocation lay in an evaluation that
// falls back (a sampling step, a sample of the check), the whole match.
TEST_F(G1Fold, FailedNewLeavesTheReferenceAndTheAppData) {
  for (long n = 1;; n += 7) {
    SCOPED_TRACE(n);
    JkTopTabDel(t.get());
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    fold = MakeFold(t.get(), 1);
    KeepFloor();
    const JsXRef2 chg[1] = {F(fold.tilt[0])}, ref[1] = {F(fold.floor)};
    TestFailNewAt(n);
    const int st = TrmFcG1MatchII(1e-3, t.get(), 1, chg, 1, ref, 1.0);
    const bool reached = TestFailNewPending() == 0;
    TestFailNewAt(0);
    ExpectFloorKept();
    for (int k = 0; k < 2; ++k) EXPECT_EQ(Face(k)->app.kind, 0) << k;
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->app.kind, 0) << e;
    if (st == 0) {
      EXPECT_EQ(Face(fold.tilt[0])->mod, JK_TT_MODIFIED);
      EXPECT_EQ(G1MatchCheck(t.get(), {CommonEdge(t.get(), fold.shell, fold.floor, fold.tilt[0])}), 0);
      if (!reached) break;
      continue;
    }
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(reached);
    EXPECT_EQ(Face(fold.tilt[0])->mod == JK_TT_MODIFIED, Surf(fold.tilt[0])->uk.degree == 3);
  }
}

TEST(G1MatchWeight, GrowsWithTheFourthPowerOfTheLevel) {
  EXPECT_EQ(G1MatchSmoothWeight(1.0), 0.0);
  EXPECT_DOUBLE_EQ(G1MatchSmoothWeight(5.0), 1.0 / 500);
  EXPECT_DOUBLE_EQ(G1MatchSmoothWeight(3.0), 0.0625 / 500);
  EXPECT_DOUBLE_EQ(G1MatchSmoothWeight(9.0), 16.0 / 500);
}

// A cube edge turns by 90 degrees: not tangent; two squares of one plane
// meet tangentially.
TEST_F(G1Match, CheckTellsTangentEdges) {
  const int corner = BottomFrontEdge(t.get());
  ASSERT_GE(corner, 0);
  EXPECT_EQ(G1MatchCheck(t.get(), {corner}), kG1NotTangent);
  Table flat;
  const TwoSquares sq = MakeTwoSquares(flat.get());
  const int shared = CommonEdge(flat.get(), sq.shell, sq.face[0], sq.face[1]);
  ASSERT_GE(shared, 0);
  EXPECT_EQ(G1MatchCheck(flat.get(), {shared}), 0);
  EXPECT_EQ(G1MatchCheck(t.get(), {}), 0);
  EXPECT_EQ(G1MatchCheck(nullptr, {corner}), 1);
}

}  // namespace
