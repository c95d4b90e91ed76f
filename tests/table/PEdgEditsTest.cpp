// Tiny-edge joins and the small pre-edge edits: a tiny edge joined with its
// smoother neighbour (or neither), a shared neighbour given an edge of its
// own first, valence-two vertices dissolved (the changed-only rule), a
// pre-edge taken out of its loop with and without deletion, pre-edges at a
// pole merged, and the table swap.
#include <gtest/gtest.h>

#include <vector>

#include "SewFixtures.h"
#include "TtShapes.h"
#include "geom/GeomEval.h"
#include "sew/ConcatTinyEdgs.h"
#include "sew/PEdgEdits.h"

namespace {

using namespace tttest;

// One face of z = 0 with one loop through the uv points (the plane maps
// (u, v) to (u, v, 0)).
struct Poly {
  // SetAllMod comes last, once the shell, face and loop exist, so any other mod a test reads
  // afterwards was set by the edit under test and not by the building.
  Poly(JsApplTopTable* tt, const std::vector<JsPoint2>& uv) : b(tt) {
    const double box[6] = {-1, 2, -1, 2, 0, 0};
    shell = b.Shell(1, box);
    int surf = -1;
    face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 2, -1, 2), nullptr, box, &surf);
    loop = b.Loop(shell, face, uv.data(), static_cast<int>(uv.size()));
    SetAllMod(tt, JK_TT_UN_MODIFIED);
  }
  // The plane puts (u, v) at (u, v, 0), so a side of the loop can be found again from the same uv
  // corners that built it.
  int Edge(JsPoint2 p, JsPoint2 q) { return EdgeBetween(b, {p.u, p.v, 0}, {q.u, q.v, 0}); }
  Builder b;
  int shell = -1, face = -1, loop = -1;
};

// Deleting an edge only marks its record and leaves it in the table, so JkTtCount would not drop
// after a join. The live edges have to be counted by their mod.
int LiveEdges(JsApplTopTable* tt) {
  int n = 0;
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) n += At<JsEdge>(tt->tbl_edge, e)->mod != JK_TT_DELETED;
  return n;
}

TEST_F(TableTest, ATinyEdgeJoinsItsSmootherNeighbourOrNeither) {
  // Lies between the two tolerances in the table: 1e-4 is under 1e-3, so the edge counts as tiny
  // there, and over 5e-5, so in the last case it is left alone.
  const double d = 1e-4;
  struct Case {
    const char* what;
    std::vector<JsPoint2> uv;  // the tiny edge runs from uv[1] to uv[2]
    double tol;
    int version;
    int joins;  // 0 none, -1 the previous edge, +1 the next
  };
  // In the first case the previous edge runs straight into the tiny one, while the next climbs
  // 0.01 over about 0.5, a turn of some 0.02 radians, so the previous edge wins. The second case
  // mirrors this. With both sides equally straight neither is smoother, and nothing is joined. In
  // the fourth the tiny edge turns 45 degrees off its previous edge and still further from the
  // next.
  const Case cases[] = {
      {"the straight previous edge", {{0, 0}, {0.5, 0}, {0.5 + d, 0}, {1, 0.01}, {1, 1}, {0, 1}}, 1e-3, 2300, -1},
      {"the straight next edge", {{0, 0.01}, {0.5, 0}, {0.5 + d, 0}, {1, 0}, {1, 1}, {0, 1}}, 1e-3, 2300, 1},
      {"both straight", {{0, 0}, {0.5, 0}, {0.5 + d, 0}, {1, 0}, {1, 1}, {0, 1}}, 1e-3, 2300, 0},
      {"corners on both sides", {{0, 0}, {1, 0}, {1 + d, -d}, {1, 1}, {0, 1}}, 1e-3, 2300, 0},
      {"longer than tol", {{0, 0}, {0.5, 0}, {0.5 + d, 0}, {1, 0.01}, {1, 1}, {0, 1}}, 5e-5, 2300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share the fixture's table. Its contents must be freed before the struct is
    // overwritten, because the assignment would lose the only pointers to the lists.
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    FtrVersion fv(c.version);
    Poly p(t.get(), c.uv);
    // The three indices are taken before the join, while each side still exists as an edge. They
    // stay valid afterwards because deleted records keep their place in the table.
    const int tiny = p.Edge(c.uv[1], c.uv[2]);
    const int prev = p.Edge(c.uv[0], c.uv[1]);
    const int next = p.Edge(c.uv[2], c.uv[3]);
    JsListObj* edges = nullptr;
    AppendInt(edges, tiny);
    const int before = LiveEdges(t.get());
    ASSERT_EQ(JkConcatTinyEdgs(t.get(), c.tol, edges), 0);
    JkListDel(&edges);
    // A join deletes two edges, the tiny one and its partner, yet the live count falls by just
    // one. One new edge must therefore stand for the pair: the six sides of the first loop become
    // five.
    EXPECT_EQ(LiveEdges(t.get()), c.joins == 0 ? before : before - 1);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, tiny)->mod == JK_TT_DELETED, c.joins != 0);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, prev)->mod == JK_TT_DELETED, c.joins == -1);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, next)->mod == JK_TT_DELETED, c.joins == 1);
  }
}

TEST_F(TableTest, ASharedNeighbourIsGivenAnEdgeOfItsOwnFirst) {
  const std::vector<JsPoint2> uv = {{0, 0}, {0.5, 0}, {0.5001, 0}, {1, 0.01}, {1, 1}, {0, 1}};
  Poly p(t.get(), uv);
  // A second face below shares the edge before the tiny one.
  int surf = -1;
  const double box[6] = {0, 0.5, -1, 0, 0, 0};
  const int f2 = p.b.Face(p.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 2, -1, 2), nullptr, box, &surf);
  // The third side runs from (0.5, 0) back to (0, 0), against the first loop's side between the
  // same points, so both loops use one edge there.
  const JsPoint2 below[4] = {{0, -1}, {0.5, -1}, {0.5, 0}, {0, 0}};
  p.b.Loop(p.shell, f2, below, 4);
  const int tiny = p.Edge(uv[1], uv[2]);
  const int shared = p.Edge(uv[0], uv[1]);
  // Without two references on this edge the join would meet an ordinary neighbour and the test
  // would prove nothing, so the sharing is asserted first.
  ASSERT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, shared)->list_img), 2);
  JsListObj* edges = nullptr;
  AppendInt(edges, tiny);
  ASSERT_EQ(JkConcatTinyEdgs(t.get(), 1e-3, edges), 0);
  JkListDel(&edges);
  // The other face keeps the shared edge, now its own alone.
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, shared)->mod == JK_TT_DELETED, false);
  // The reference of the first face has moved to an edge of its own, and that one went into the
  // join. Deleting the shared edge instead would have left the second loop pointing at a dead
  // record.
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, shared)->list_img), 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, tiny)->mod, JK_TT_DELETED);
  // A null list means there is nothing to join, which counts as success and not as a bad argument.
  EXPECT_EQ(JkConcatTinyEdgs(t.get(), 1e-3, nullptr), 0);
}

TEST_F(TableTest, ValenceTwoVerticesAreDissolvedUnlessUnchanged) {
  struct Case {
    const char* what;
    int version, changedOnly, vtxMod, edgeMod;
    bool joined;
  };
  // With changedOnly set, a modified vertex is not enough: one of its edges must be modified too.
  // The last row shows that at version 700 the flag holds nothing back.
  const Case cases[] = {
      {"every vertex", 2000, 0, JK_TT_UN_MODIFIED, JK_TT_UN_MODIFIED, true},
      {"changed only, all unchanged", 2000, 1, JK_TT_UN_MODIFIED, JK_TT_UN_MODIFIED, false},
      {"changed only, the edges unchanged", 2000, 1, JK_TT_MODIFIED, JK_TT_UN_MODIFIED, false},
      {"changed only, an edge changed", 2000, 1, JK_TT_MODIFIED, JK_TT_MODIFIED, true},
      {"changed only before 750", 700, 1, JK_TT_UN_MODIFIED, JK_TT_UN_MODIFIED, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    FtrVersion fv(c.version);
    // Each vertex of this lone loop has two edges, but only (0.5, 0) lies on a straight run. The
    // other four are right-angled corners and must survive, so a successful call leaves exactly 4
    // of the 5 edges.
    Poly p(t.get(), {{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}});
    const int mid = p.b.Vertex({0.5, 0, 0});
    At<JsVertex>(t->tbl_vrtx, mid)->mod = c.vtxMod;
    // Only one of the two edges at the middle vertex gets edgeMod and the other stays unmodified,
    // so a single changed edge is enough to allow the join.
    At<JsEdge>(t->tbl_edge, p.Edge({0, 0}, {0.5, 0}))->mod = c.edgeMod;
    ASSERT_EQ(JkTtEdgConcat(t.get(), c.changedOnly, 0, 0.01), 0);
    EXPECT_EQ(LiveEdges(t.get()), c.joined ? 4 : 5);
  }
  EXPECT_EQ(JkTtEdgConcat(nullptr, 0, 0, 0.01), 1);
}

TEST_F(TableTest, APreEdgeTakenOutOfItsLoop) {
  Poly p(t.get(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  JsListObj* pes = At<JsLoop>(t->tbl_loop, p.loop)->list_uvcv;
  // Without deletion: the loop skips it, the record stays as it was.
  ASSERT_EQ(JkRmPEdgFromLp(t.get(), 1, p.loop, 0), 0);
  // Pre-edge 0 led to 1 and now leads straight to 2. Only the predecessor is written, which is why
  // it alone becomes modified.
  EXPECT_EQ(At<JsPreEdge>(pes, 0)->next, 2);
  EXPECT_EQ(At<JsPreEdge>(pes, 0)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsPreEdge>(pes, 1)->next, 2);
  EXPECT_EQ(At<JsPreEdge>(pes, 1)->mod, JK_TT_UN_MODIFIED);
  // Refusals leave the loop linked as it was.
  for (const JsXRef2& bad : {JsXRef2{-1, 0}, JsXRef2{p.loop, -1}, JsXRef2{99, 0}, JsXRef2{p.loop, 9}}) {
    // The references are written as {loop, position}, while the function takes the position first,
    // hence b before a.
    EXPECT_EQ(JkRmPEdgFromLp(t.get(), bad.b, bad.a, 1), 1);
  }
  EXPECT_EQ(JkRmPEdgFromLp(nullptr, 0, p.loop, 1), 1);
  EXPECT_EQ(At<JsPreEdge>(pes, 0)->next, 2);
  // Position 2 is still linked and the loop index is in range, so the refusal below can only come
  // from the loop's deleted mark.
  At<JsLoop>(t->tbl_loop, p.loop)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkRmPEdgFromLp(t.get(), 2, p.loop, 1), 1);
}

TEST_F(TableTest, RemovingTheLastPreEdgesDeletesTheLoop) {
  const Lens lens = MakeLens(t.get());
  ASSERT_EQ(JkRmPEdgFromLp(t.get(), 0, lens.loop, 1), 0);
  EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, lens.loop)->list_uvcv, 0)->mod, JK_TT_DELETED);
  EXPECT_NE(At<JsLoop>(t->tbl_loop, lens.loop)->mod, JK_TT_DELETED);
  // The lens loop has two pre-edges. Removing the first leaves the loop alive with one, and
  // removing the second empties it, which deletes the loop as well.
  ASSERT_EQ(JkRmPEdgFromLp(t.get(), 1, lens.loop, 1), 0);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, lens.loop)->mod, JK_TT_DELETED);
}

TEST_F(TableTest, PreEdgesAtAPoleThatContinueEachOtherBecomeOne) {
  const PoleSeam p = MakePoleSeam(t.get(), true);
  ASSERT_EQ(JkMergePEdgAtPole(t.get(), p.loop), 0);
  JsListObj* pes = At<JsLoop>(t->tbl_loop, p.loop)->list_uvcv;
  std::vector<int> live;
  for (int i = 0; i < pes->count; ++i)
    if (At<JsPreEdge>(pes, i)->mod != JK_TT_DELETED) live.push_back(i);
  // Of the six pre-edges, 1 was merged into 0 and 4 into 3. The earlier of each pair survives,
  // takes the joined curve and skips its partner through next.
  EXPECT_EQ(live, (std::vector<int>{0, 2, 3, 5}));
  EXPECT_EQ(At<JsPreEdge>(pes, 0)->next, 2);
  EXPECT_EQ(At<JsPreEdge>(pes, 3)->next, 5);
  // The merged bottom pre-edge runs over the pole edge's bounds from (0, 0)
  // to (1, 0).
  const JsPreEdge* pe = At<JsPreEdge>(pes, 0);
  const JsNurbCurv* c = static_cast<const JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, pe->uvcv)->geom_ent.blk);
  EXPECT_EQ(c->kv.t0, 0.0);
  EXPECT_EQ(c->kv.t1, 1.0);
  JsEvalCurv a{}, b{};
  // The two bottom pre-edges met at u = 0.5, so a curve that reaches u = 1 at its upper bound
  // covers both and not just the first half.
  ASSERT_EQ(JkCrvEvalGeom(c, 0.0, 0, 0, &a), 0);
  ASSERT_EQ(JkCrvEvalGeom(c, 1.0, 0, 0, &b), 0);
  EXPECT_NEAR(a.pnt.x, 0.0, 1e-12);
  EXPECT_NEAR(b.pnt.x, 1.0, 1e-12);
  EXPECT_NEAR(b.pnt.y, 0.0, 1e-12);
}

TEST_F(TableTest, PreEdgesAtAPoleThatTurnStayAndBadLoopsAnswer) {
  PoleSeam p = MakePoleSeam(t.get(), true);
  // The second bottom pre-edge bent upward: no merge at that pole.
  JsPreEdge* second = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, p.loop)->list_uvcv, 1);
  JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, second->uvcv);
  // The table's geometry record owns its curve, so the old one is freed before the pointer is
  // replaced. The new line then belongs to the table.
  JkCrvFree(reinterpret_cast<JsNurbCurv**>(&g->geom_ent.blk));
  // The direction (0.5, 0.3) leaves the bottom line at about 31 degrees, so this pre-edge no
  // longer continues the first one.
  g->geom_ent.blk = MakeLine2({0.5, 0}, {1, 0.3});
  ASSERT_EQ(JkMergePEdgAtPole(t.get(), p.loop), 0);
  JsListObj* pes = At<JsLoop>(t->tbl_loop, p.loop)->list_uvcv;
  EXPECT_EQ(At<JsPreEdge>(pes, 1)->mod, JK_TT_UN_MODIFIED);
  // The poles are judged separately: the turn at the bottom does not stop the merge of pre-edges 3
  // and 4 at the other pole.
  EXPECT_EQ(At<JsPreEdge>(pes, 4)->mod, JK_TT_DELETED);
  EXPECT_EQ(JkMergePEdgAtPole(t.get(), 99), 1);
  At<JsLoop>(t->tbl_loop, p.loop)->mod = JK_TT_DELETED;
  // A loop index out of range is an error, but a deleted loop simply has nothing to merge and
  // answers 0.
  EXPECT_EQ(JkMergePEdgAtPole(t.get(), p.loop), 0);
}

TEST(TopTabSwap, TheTwoTablesExchangeTheirContents) {
  Table a, b;
  int shape = -1;
  MakeBox(a.get(), 0, 1, &shape);
  // The list's address is kept to show that the swap hands over the lists themselves and copies
  // nothing.
  JsListObj* shells = a->tbl_shell;
  JkTopTabSwap(a.get(), b.get());
  EXPECT_EQ(a->tbl_shell, nullptr);
  EXPECT_EQ(b->tbl_shell, shells);
  // With no partner the call must leave both tables alone, so b still holds the list it received
  // above.
  JkTopTabSwap(a.get(), nullptr);
  EXPECT_EQ(b->tbl_shell, shells);
}

}  // namespace
