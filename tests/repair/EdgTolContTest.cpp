// Edge checks and settings: the tolerance between two open edges
// (Ye2EdgGetTol), the pre-edge direction repair (JkEdgDirHeal), the
// continuity flag (JkEdgSetCont, JkEdgSetCont2, JkEdgCalcCont), thread seams
// (JkEdgIsThreadBnd), loop uses (JkEdgCntLpUse) and counts (JkGetEdgCnt).
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "repair/EdgTolCont.h"
#include "table/GeomLoad.h"
#include "table/TtRecFlags.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

class EdgTolCont : public TableTest {};

JsPreEdge* PEdg(JsApplTopTable* tt, int loop, int k) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, k);
}

// The edge of the loop between the two points (-1 none).
int EdgeAt(JsApplTopTable* tt, int loop, JsPoint a, JsPoint b) {
  // Vertices are compared by position, not by index, so a test can name an edge by its end points
  // without knowing the order in which the builder made it.
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
    const int e = At<JsPreEdge>(lp->list_uvcv, k)->edg_indx;
    const JsEdge* er = At<JsEdge>(tt->tbl_edge, e);
    const JsPoint p = At<JsVertex>(tt->tbl_vrtx, er->vertices[0])->pnt,
                  q = At<JsVertex>(tt->tbl_vrtx, er->vertices[1])->pnt;
    auto near = [](JsPoint x, JsPoint y) {
      return std::fabs(x.x - y.x) + std::fabs(x.y - y.y) + std::fabs(x.z - y.z) < 1e-9;
    };
    // Both orders of the end points match, because an edge may be stored running either way.
    if ((near(p, a) && near(q, b)) || (near(p, b) && near(q, a))) return e;
  }
  return -1;
}

// The record is allocated here and then handed to a face with JkFcAttrAdd; the tests do not free
// it themselves. Allocation is checked with EXPECT because gtest's ASSERT macros cannot be used in
// a function that returns a value.
JsTtAttrThread* Thread(int side, double value, int count) {
  JsTtAttrThread* a = nullptr;
  EXPECT_EQ(JkMemAlloc(sizeof(JsTtAttrThread), &a), 0);
  JkTtAttrInit(a, kTtAttrThread, 1, 0);
  a->side = static_cast<uint8_t>(side);
  a->value = value;
  a->count = count;
  return a;
}

}  // namespace

TEST_F(EdgTolCont, TwoOpenEdgesTolerance) {
  // Two unit squares of one plane, the second 0.5 above the first: the
  // first's top edge and the second's bottom one are open and run apart.
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 2.5, 0, 0};
  const int shell = b.Shell(1, box);
  int loops[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    b.edgeAt.clear();
    int surf = -1;
    const int f = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 2, -1, 4), nullptr, box, &surf);
    // The squares cover y from 0 to 1 and from 1.5 to 2.5, which leaves a gap of 0.5 and explains
    // the upper limit 2.5 of the box.
    const double y = 1.5 * k;
    const JsPoint2 sq[4] = {{0, y}, {1, y}, {1, y + 1}, {0, y + 1}};
    loops[k] = b.Loop(shell, f, sq, 4);
  }
  const int top = EdgeAt(t.get(), loops[0], {0, 1, 0}, {1, 1, 0});
  const int bottom = EdgeAt(t.get(), loops[1], {0, 1.5, 0}, {1, 1.5, 0});
  ASSERT_GE(top, 0);
  ASSERT_GE(bottom, 0);
  // The start values cannot be mistaken for the expected results, so the checks prove that the
  // call wrote them.
  int flag = 7;
  double tol = -1;
  JsNurbCurv* gap = nullptr;
  ASSERT_EQ(Ye2EdgGetTol(t.get(), top, bottom, &flag, &tol, &gap), 0);
  EXPECT_NEAR(tol, 0.5, 1e-12);
  // Following the corner order, the first square's top side runs towards -x and the second's
  // bottom side towards +x; for this pair the flag is -1.
  EXPECT_EQ(flag, -1);
  ASSERT_NE(gap, nullptr);
  JsEvalCurv mid{};
  ASSERT_EQ(JkCrvEvalGeom(gap, 0.5 * (gap->kv.t0 + gap->kv.t1), 0, 0, &mid), 0);
  // The returned curve runs midway between the two edges: (1 + 1.5) / 2 = 1.25. It belongs to the
  // caller, who frees it.
  EXPECT_NEAR(mid.pnt.y, 1.25, 1e-12);
  JkCrvFree(&gap);
  // flag is optional.
  ASSERT_EQ(Ye2EdgGetTol(t.get(), top, bottom, nullptr, &tol), 0);
  EXPECT_NEAR(tol, 0.5, 1e-12);

  // An edge of two faces is refused, outputs cleared.
  Table two;
  const TwoSquares sq = MakeTwoSquares(two.get());
  const int shared = CommonEdge(two.get(), sq.shell, sq.face[0], sq.face[1]);
  const int open = EdgeAt(two.get(), sq.loop[0], {0, 0, 0}, {1, 0, 0});
  flag = 7;
  tol = 3;
  // The shared edge is tried in each position, since both arguments have to be open edges.
  EXPECT_EQ(Ye2EdgGetTol(two.get(), open, shared, &flag, &tol), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(tol, 0.0);
  EXPECT_EQ(Ye2EdgGetTol(two.get(), shared, open, &flag, &tol), 1);
  EXPECT_EQ(Ye2EdgGetTol(nullptr, open, open, &flag, &tol), 1);
}

TEST_F(EdgTolCont, DirectionHealBelow1100FromTheGeometry) {
  // The cylinder's side loop: bottom circle, seam up, top circle back, seam
  // down, every direction right. Two are turned wrong.
  FtrVersion v(1000);
  const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  PEdg(t.get(), c.sideLoop, 0)->edge_dir = -1;  // closed bottom circle
  PEdg(t.get(), c.sideLoop, 3)->edge_dir = 1;   // seam, downwards
  ASSERT_EQ(JkEdgDirHeal(t.get()), 0);
  const int want[4] = {1, 1, -1, -1};
  // Only the two pre-edges turned wrong above, 0 and 3, may be marked modified. The ones already
  // right keep their mark, so the repair does not touch them.
  const int mod[4] = {JK_TT_MODIFIED, JK_TT_UN_MODIFIED, JK_TT_UN_MODIFIED, JK_TT_MODIFIED};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(PEdg(t.get(), c.sideLoop, k)->edge_dir, want[k]) << k;
    EXPECT_EQ(PEdg(t.get(), c.sideLoop, k)->mod, mod[k]) << k;
  }
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, c.bottomCircle)->tol, JK_TT_TOL_UNSET);
  // The top and bottom faces' pre-edges have no uv curve: passed over.
  EXPECT_EQ(PEdg(t.get(), c.topLoop, 0)->edge_dir, 1);
  EXPECT_EQ(PEdg(t.get(), c.bottomLoop, 0)->edge_dir, -1);
  // A degenerate edge is never visited.
  At<JsEdge>(t->tbl_edge, c.seam)->type = JK_EDG_DEGEN;
  // The direction is made wrong on purpose: that it stays -1 shows the edge was passed over.
  PEdg(t.get(), c.sideLoop, 1)->edge_dir = -1;
  ASSERT_EQ(JkEdgDirHeal(t.get()), 0);
  EXPECT_EQ(PEdg(t.get(), c.sideLoop, 1)->edge_dir, -1);
  // A DELETED pre-edge is skipped.
  At<JsEdge>(t->tbl_edge, c.seam)->type = JK_EDG_SEAM;
  // The edge is a seam again and edge_dir is still wrong from the step before, so the DELETED mark
  // is all that keeps the repair from turning it.
  PEdg(t.get(), c.sideLoop, 1)->mod = JK_TT_DELETED;
  ASSERT_EQ(JkEdgDirHeal(t.get()), 0);
  EXPECT_EQ(PEdg(t.get(), c.sideLoop, 1)->edge_dir, -1);
  EXPECT_EQ(JkEdgDirHeal(nullptr), 1);
}

TEST_F(EdgTolCont, DirectionHealFrom1100ByTheTable) {
  FtrVersion v(1100);
  const Cube c = MakeCube(t.get());
  JsPreEdge* pe = PEdg(t.get(), c.loop[kTop], 2);
  // The right direction is read before it is turned, so the test does not depend on which sign the
  // cube builder gave it.
  const int right = pe->edge_dir;
  pe->edge_dir = -right;
  ASSERT_EQ(JkEdgDirHeal(t.get()), 0);
  EXPECT_EQ(PEdg(t.get(), c.loop[kTop], 2)->edge_dir, right);
  EXPECT_EQ(PEdg(t.get(), c.loop[kTop], 1)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(EdgTolCont, ContinuityFlag) {
  const TwoSquares sq = MakeTwoSquares(t.get());
  const int shared = CommonEdge(t.get(), sq.shell, sq.face[0], sq.face[1]);
  // Only the low byte is kept: 0x102 is 256 + 2, and 2 is stored.
  ASSERT_EQ(JkEdgSetCont(t.get(), shared, 0x102), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, shared)->cont, 2);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, shared)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(JkEdgSetCont(t.get(), 99, 1), 1);
  EXPECT_EQ(JkEdgSetCont2(nullptr, 1), 1);
  // Two faces of one plane meet tangentially; a cube's faces do not.
  ASSERT_EQ(JkEdgCalcCont(t.get(), shared, 5, 0.01), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, shared)->cont, 1);
  Table cube;
  const Cube c = MakeCube(cube.get());
  const int e = CommonEdge(cube.get(), c.shell, c.face[kTop], c.face[kFront]);
  ASSERT_EQ(JkEdgCalcCont(cube.get(), e, 5, 0.01), 0);
  EXPECT_EQ(At<JsEdge>(cube->tbl_edge, e)->cont, 0);
  EXPECT_EQ(At<JsEdge>(cube->tbl_edge, e)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(JkEdgCalcCont(cube.get(), 99, 5, 0.01), 1);
}

TEST_F(EdgTolCont, ThreadSeams) {
  const TwoSquares sq = MakeTwoSquares(t.get());
  const int shared = CommonEdge(t.get(), sq.shell, sq.face[0], sq.face[1]);
  const int open = EdgeAt(t.get(), sq.loop[0], {0, 0, 0}, {1, 0, 0});
  const JsXRef2 fa{sq.shell, sq.face[0]}, fb{sq.shell, sq.face[1]};
  // Starting from -1 shows that the answer, 0 or 1, was written by the call.
  auto bnd = [&](int edge) {
    int is = -1;
    EXPECT_EQ(JkEdgIsThreadBnd(t.get(), edge, &is), 0);
    return is;
  };
  EXPECT_EQ(bnd(shared), 0);
  EXPECT_EQ(bnd(open), 0);
  // Surface kinds 29 and 30 without attributes.
  auto srf = [&](const JsXRef2& f) {
    JsFace* fc = nullptr;
    EXPECT_EQ(JkFaceGet(t.get(), f.a, f.b, nullptr, &fc), 0);
    // This is the table's own surface record and not a copy, so setting kind through it changes
    // what JkEdgIsThreadBnd sees.
    return static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, fc->surf)->geom_ent.blk);
  };
  const int ka = srf(fa)->kind, kb = srf(fb)->kind;
  // The two faces need different kinds, one A and one B; with B on both sides the answer falls
  // back to 0.
  srf(fa)->kind = kThreadSrfKindB;
  srf(fb)->kind = kThreadSrfKindA;
  EXPECT_EQ(bnd(shared), 1);
  srf(fb)->kind = kThreadSrfKindB;
  EXPECT_EQ(bnd(shared), 0);
  // The old kinds are put back so that from here on the attributes alone decide.
  srf(fa)->kind = ka;
  srf(fb)->kind = kb;
  // Attributes: one alone says nothing; sides 1 and 2 with equal values.
  JsTtAttrThread* a = Thread(1, 0.75, 3);
  ASSERT_EQ(JkFcAttrAdd(t.get(), &fa, a), 0);
  EXPECT_EQ(bnd(shared), 0);
  JsTtAttrThread* b = Thread(2, 0.75, 3);
  ASSERT_EQ(JkFcAttrAdd(t.get(), &fb, b), 0);
  EXPECT_EQ(bnd(shared), 1);
  struct Case {
    int side;
    double value;
    int count, is;
  };
  // Each of the first three cases spoils one field: the same side twice, a value off by 1e-7,
  // another count. The last restores the match. Writing through b works because the face holds
  // this very record after JkFcAttrAdd.
  for (const Case& k : {Case{1, 0.75, 3, 0}, Case{2, 0.7500001, 3, 0}, Case{2, 0.75, 4, 0}, Case{2, 0.75, 3, 1}}) {
    b->side = static_cast<uint8_t>(k.side);
    b->value = k.value;
    b->count = k.count;
    EXPECT_EQ(bnd(shared), k.is) << k.side << " " << k.value << " " << k.count;
  }
  // Three pre-images: not a seam.
  ASSERT_EQ(AppendRef(At<JsEdge>(t->tbl_edge, shared)->list_img, {sq.loop[0], 0}), 2);
  EXPECT_EQ(bnd(shared), 0);
  int is = -1;
  EXPECT_EQ(JkEdgIsThreadBnd(t.get(), 99, &is), 1);
  EXPECT_EQ(is, 0);
}

TEST_F(EdgTolCont, LoopUsesAndCounts) {
  const Cylinder c = MakeCylinder(t.get());
  struct Case {
    int edge, loop, count;
  };
  // The side loop goes up the seam and down it again, so the seam counts twice. The bottom circle
  // is counted once there and not at all in the top loop, which uses the other circle.
  for (const Case& k : {Case{c.seam, c.sideLoop, 2}, Case{c.bottomCircle, c.sideLoop, 1},
                        Case{c.bottomCircle, c.topLoop, 0}, Case{c.topCircle, c.topLoop, 1}}) {
    int n = -1;
    ASSERT_EQ(JkEdgCntLpUse(t.get(), k.edge, k.loop, &n), 0);
    EXPECT_EQ(n, k.count) << k.edge << " " << k.loop;
  }
  int n = -1;
  EXPECT_EQ(JkEdgCntLpUse(t.get(), 99, c.sideLoop, &n), 1);
  // A failing call still writes the count, as 0.
  EXPECT_EQ(n, 0);
  int total = -1, live = -1;
  ASSERT_EQ(JkGetEdgCnt(t.get(), &total, &live), 0);
  EXPECT_EQ(total, 3);
  EXPECT_EQ(live, 3);
  // Marking the seam deleted leaves its record in the table: the total stays at 3 and only the
  // live count drops to 2.
  At<JsEdge>(t->tbl_edge, c.seam)->mod = JK_TT_DELETED;
  ASSERT_EQ(JkGetEdgCnt(t.get(), &total, &live), 0);
  EXPECT_EQ(total, 3);
  EXPECT_EQ(live, 2);
  Table empty;
  // A table without edges is no error: the status is 0 and both counts are overwritten with 0.
  ASSERT_EQ(JkGetEdgCnt(empty.get(), &total, &live), 0);
  EXPECT_EQ(total, 0);
  EXPECT_EQ(live, 0);
}
