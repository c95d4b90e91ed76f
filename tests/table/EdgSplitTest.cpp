// The edge split at a parameter and the pre-edge split.
#include <set>
#include <vector>

#include "CubeEdge.h"
#include "TtLinkCheck.h"
#include "core/TestFailingNew.h"
#include "TtBuild.h"
#include "edit/EdgSpltBend.h"
#include "edit/EdgSplit.h"
#include "edit/EntMk.h"
#include "geom/GeomCopy.h"
#include "query/EdgEval.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// The model-space point of a pre-edge at parameter s (its uv curve on its
// face's surface).
JsPoint PEdgPoint(JsApplTopTable* tt, const JsXRef2& pe, double s) {
  double uv[3] = {0, 0, 0};
  // In the reference, a is the loop and b the pre-edge, but the evaluation takes the pre-edge
  // first. The surface call below likewise takes the face (face_indx.b) before the shell
  // (face_indx.a).
  EXPECT_EQ(JkPEdgEvalPt2D(tt, pe.b, pe.a, s, 0, uv, nullptr, nullptr), 0);
  const JsLoop* lp = At<JsLoop>(tt->tbl_loop, pe.a);
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &srf), 0);
  JsEvalSurf ev{};
  EXPECT_EQ(JkSrfEvalGeom(srf, uv[0], uv[1], 0, &ev), 0);
  // The surface belongs to the caller once loaded, so it is released here, after the last
  // evaluation on it.
  JkSrfFree(&srf);
  return ev.pnt;
}

std::set<std::vector<long>> Key(const std::vector<JsPoint>& pts) {
  // Coordinates are rounded to millionths, so 0.25 becomes 250000 and tiny evaluation errors drop
  // out. Being a set, the result ignores the order of the points, and two equal points leave a
  // single entry.
  std::set<std::vector<long>> out;
  for (const JsPoint& p : pts) out.insert({std::lround(p.x * 1e6), std::lround(p.y * 1e6), std::lround(p.z * 1e6)});
  return out;
}

// Every pre-image of the edge names it, and its two ends lie on the edge's
// two vertices.
void ExpectPreImagesFit(JsApplTopTable* tt, int edge, const char* what) {
  const JsEdge* e = At<JsEdge>(tt->tbl_edge, edge);
  const JsPoint v0 = At<JsVertex>(tt->tbl_vrtx, e->vertices[0])->pnt;
  const JsPoint v1 = At<JsVertex>(tt->tbl_vrtx, e->vertices[1])->pnt;
  // The helper is meant for edges between two faces, and the assertion stops it before the loop
  // reads a second entry that is not there.
  ASSERT_EQ(JkTtCount(e->list_img), 2) << what;
  for (int i = 0; i < 2; ++i) {
    const JsXRef2 r = *At<JsXRef2>(e->list_img, i);
    const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, r.a)->list_uvcv, r.b);
    EXPECT_EQ(pe->edg_indx, edge) << what;
    // The ends are compared as a set because a pre-edge may run against its edge, in which case
    // interval[0] lies at vertex 1 instead of vertex 0.
    EXPECT_EQ(Key({PEdgPoint(tt, r, pe->interval[0]), PEdgPoint(tt, r, pe->interval[1])}), Key({v0, v1})) << what;
  }
}

// The loop's chain from pre-edge 0 in order; stops after count + 1 steps.
std::vector<int> Chain(JsApplTopTable* tt, int loop) {
  const JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  std::vector<int> out;
  int cur = 0;
  // The bound keeps a damaged chain from running forever. With five pre-edges a closed ring gives
  // five entries, while one that circles without coming back to 0 gives six.
  for (int k = 0; k <= JkTtCount(lp->list_uvcv) && cur >= 0; ++k) {
    out.push_back(cur);
    cur = At<JsPreEdge>(lp->list_uvcv, cur)->next;
    if (cur == 0) break;
  }
  return out;
}

}  // namespace

class EdgSplit : public TableTest {};

TEST_F(EdgSplit, AnEdgeOfTheCubeIsSplitWithBothPreImages) {
  Cube c = MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  // The record is copied by value because the split rewrites it in place, and the old vertices are
  // needed for the checks below.
  const JsEdge before = *At<JsEdge>(t->tbl_edge, edge);
  const int nEdg = JkTtCount(t->tbl_edge), nVtx = JkTtCount(t->tbl_vrtx);
  const double at = 0.25;
  int made = -2, vtx = -1;
  ASSERT_EQ(JkEdgSpltAtT(t.get(), edge, &at, &made, &vtx), 0);
  // The new edge and the new vertex are appended, so their indices equal the counts taken before
  // the split and no existing index shifts.
  ASSERT_EQ(made, nEdg);
  ASSERT_EQ(vtx, nVtx);
  double p[3];
  ASSERT_EQ(JkEdgEval(t.get(), edge, at, 0, p, nullptr, nullptr), 0);
  EXPECT_EQ(Key({At<JsVertex>(t->tbl_vrtx, vtx)->pnt}), Key({{p[0], p[1], p[2]}}));

  const JsEdge* a = At<JsEdge>(t->tbl_edge, edge);
  const JsEdge* b = At<JsEdge>(t->tbl_edge, made);
  // The curve keeps its parameters: [0, 1] cut at 0.25 leaves the old edge [0, 0.25] and gives the
  // new one [0.25, 1], without either being scaled back to [0, 1].
  EXPECT_EQ(a->interval[0], 0.0);
  EXPECT_EQ(a->interval[1], at);
  EXPECT_EQ(b->interval[0], at);
  EXPECT_EQ(b->interval[1], 1.0);
  EXPECT_EQ(a->vertices[0], before.vertices[0]);
  EXPECT_EQ(a->vertices[1], vtx);
  EXPECT_EQ(b->vertices[0], vtx);
  EXPECT_EQ(b->vertices[1], before.vertices[1]);
  EXPECT_EQ(a->mod, JK_TT_MODIFIED);
  EXPECT_EQ(b->mod, JK_TT_ADDED);
  // Both pieces lie on the same curve record, so its use count rises to 2; a later change of that
  // geometry would reach both edges.
  EXPECT_EQ(b->geom_idx, a->geom_idx);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, a->geom_idx)->cnt, 2);
  ExpectPreImagesFit(t.get(), edge, "old edge");
  ExpectPreImagesFit(t.get(), made, "new edge");

  // The far vertex lists the new edge in the old one's place, the split
  // vertex both.
  const std::vector<int> far = Ints(At<JsVertex>(t->tbl_vrtx, before.vertices[1])->edges);
  EXPECT_EQ(std::count(far.begin(), far.end(), made), 1);
  EXPECT_EQ(std::count(far.begin(), far.end(), edge), 0);
  EXPECT_EQ(Ints(At<JsVertex>(t->tbl_vrtx, vtx)->edges), (std::vector<int>{edge, made}));
  // Both loops have five pre-edges in one closed chain.
  for (int f : {kBottom, kFront}) {
    // Each square loop had four pre-edges, and the cut adds one to each of the two loops that use
    // the edge.
    EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, c.loop[f])->list_uvcv), 5) << f;
    EXPECT_EQ(Chain(t.get(), c.loop[f]).size(), 5u) << f;
  }
}

TEST_F(EdgSplit, APreEdgeAgainstItsLoopPutsThePieceBeforeIt) {
  Lens l = MakeLens(t.get());
  JsLoop* lp = At<JsLoop>(t->tbl_loop, l.loop);
  // Both pre-edges get the same interval and edge_dir, and differ only in loop_dir, so the place
  // of the new piece in the chain depends on that sign alone.
  for (int i = 0; i < 2; ++i) {
    JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
    pe->interval[0] = 0.0;
    pe->interval[1] = 1.0;
    pe->edge_dir = 1;
    pe->loop_dir = i == 0 ? -1 : 1;
  }
  const double half = 0.5;
  int np = -1;
  ASSERT_EQ(JkPEdgSpltAtT(t.get(), 0, l.loop, &half, &np), 0);
  ASSERT_EQ(np, 2);
  lp = At<JsLoop>(t->tbl_loop, l.loop);
  // Pre-edge 0 is passed from parameter 1 down to 0, so the loop meets the piece [0.5, 1] before
  // [0, 0.5]. The new pre-edge 2 therefore goes in ahead of 0, and the chain reads 0, 1, 2 and
  // back to 0.
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 1)->next, 2);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 2)->next, 0);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 2)->mod, JK_TT_ADDED);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 0)->interval[1], 0.5);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 2)->interval[0], 0.5);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 2)->interval[1], 1.0);
  // Along the loop the copy follows.
  ASSERT_EQ(JkPEdgSpltAtT(t.get(), 1, l.loop, &half, &np), 0);
  EXPECT_EQ(np, 3);
  lp = At<JsLoop>(t->tbl_loop, l.loop);
  // The chain 0, 1, 2 becomes 0, 1, 3, 2: the piece cut from pre-edge 1 comes straight after it,
  // and takes over its old link to 2.
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 1)->next, 3);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 3)->next, 2);
}

TEST_F(EdgSplit, BadSplitsAreRefused) {
  Lens l = MakeLens(t.get());
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, l.loop)->list_uvcv, 0);
  pe->interval[0] = 0.0;
  pe->interval[1] = 1.0;
  pe->edge_dir = 1;
  pe->loop_dir = 1;
  const double out = 1.5, in = 0.5;
  int np = -1;
  // 1.5 lies outside the interval [0, 1] set above. The next call has a parameter inside it but a
  // loop_dir of 0, which does not say on which side of the pre-edge the new piece belongs; both
  // give 3.
  EXPECT_EQ(JkPEdgSpltAtT(t.get(), 0, l.loop, &out, &np), 3);
  pe->loop_dir = 0;
  EXPECT_EQ(JkPEdgSpltAtT(t.get(), 0, l.loop, &in, &np), 3);
  EXPECT_NE(JkPEdgSpltAtT(t.get(), 0, l.loop, &in, nullptr), 0);
  // None of the three refused calls may have appended a piece, so the loop still has its two
  // pre-edges.
  EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, l.loop)->list_uvcv), 2);
  At<JsEdge>(t->tbl_edge, l.edge[0])->mod = JK_TT_DELETED;
  int made = -2, vtx = -1;
  // A deleted edge is refused like an index past the end of the table, and made is set to -1 so
  // that the caller cannot take its old value for a new edge.
  EXPECT_EQ(JkEdgSpltAtT(t.get(), l.edge[0], &in, &made, &vtx), 1);
  EXPECT_EQ(made, -1);
  EXPECT_EQ(JkEdgSpltAtT(t.get(), 99, &in, &made, &vtx), 1);
}

// A second pre-image the cut would refuse fails the split (3 from the side
// form, 1 here) before the table changes: no edge, vertex or geometry use is
// made, and the far vertex still lists the edge.
TEST_F(EdgSplit, APreImageTheCutRefusesLeavesTheTableAsItWas) {
  MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  const JsXRef2 second = *At<JsXRef2>(e->list_img, 1);
  // The broken entry is the second one on purpose: a split that checked each pre-image only when
  // it came to cut it would already have changed the first.
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, second.a)->list_uvcv, second.b)->loop_dir = 0;
  const int nEdg = JkTtCount(t->tbl_edge), nVtx = JkTtCount(t->tbl_vrtx);
  // The use count is recorded since a successful split shares the curve and raises it; a refusal
  // must not leave the extra use behind.
  const int uses = At<JsLocGeomDat>(t->list_geom, e->geom_idx)->cnt;
  const int far = e->vertices[1];
  const int farEdges = JkTtCount(At<JsVertex>(t->tbl_vrtx, far)->edges);
  const double at = 0.25;
  int made = -2, vtx = -1;
  EXPECT_EQ(JkEdgSpltAtT(t.get(), edge, &at, &made, &vtx), 1);
  EXPECT_EQ(JkTtCount(t->tbl_edge), nEdg);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), nVtx);
  e = At<JsEdge>(t->tbl_edge, edge);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, e->geom_idx)->cnt, uses);
  EXPECT_EQ(e->interval[1], 1.0);
  EXPECT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, far)->edges), farEdges);
  EXPECT_EQ(JkTtCount(e->list_img), 2);
}

TEST_F(EdgSplit, TheBendSplitRunsThroughTheRealSteps) {
  MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  e->exact = 0;
  for (int i = 0; i < 2; ++i) {
    const JsXRef2 r = *At<JsXRef2>(e->list_img, i);
    At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r.a)->list_uvcv, r.b)->exact = 0;
  }
  // The bend point lies one unit off the edge, which runs along y = 0, z = 0. The split vertex is
  // expected at (0.5, 0, 0), the nearest point on the edge, and not at the bend point itself.
  JsPoint bend{0.5, -1.0, 0.0};
  int made = -1, vtx = -1;
  ASSERT_EQ(JkEdgSpltBend(t.get(), edge, &bend, 0.01, &made, &vtx), 0);
  ASSERT_GE(made, 0);
  const JsEdge* a = At<JsEdge>(t->tbl_edge, edge);
  const JsEdge* b = At<JsEdge>(t->tbl_edge, made);
  // Each piece on a curve of its own, the pre-edges on uv curves of their own.
  EXPECT_NE(a->geom_idx, b->geom_idx);
  // Entry i of both lists must lie in the same loop, so the new edge keeps the order of the old
  // one's pre-images. The uv curves differ because the two pieces are shaped separately, unlike
  // after a plain split.
  for (int i = 0; i < 2; ++i) {
    const JsXRef2 ra = *At<JsXRef2>(a->list_img, i), rb = *At<JsXRef2>(b->list_img, i);
    EXPECT_EQ(ra.a, rb.a);
    EXPECT_NE(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, ra.a)->list_uvcv, ra.b)->uvcv,
              At<JsPreEdge>(At<JsLoop>(t->tbl_loop, rb.a)->list_uvcv, rb.b)->uvcv);
  }
  ExpectPreImagesFit(t.get(), edge, "old edge");
  ExpectPreImagesFit(t.get(), made, "new edge");
  EXPECT_EQ(Key({At<JsVertex>(t->tbl_vrtx, vtx)->pnt}), Key({{0.5, 0, 0}}));
}

TEST_F(EdgSplit, AVertexOnTheEdgeSplitsItThere) {
  Cube c = MakeCube(t.get());
  // Which way the edge runs along x is left to the cube's construction, so the helper reports it
  // and the expected parameter below depends on it.
  bool forward = true;
  const int edge = BottomFrontEdge(t.get(), &forward);
  ASSERT_GE(edge, 0);
  struct Case {
    JsPoint at;
    double tol;
    int checkLength;
    bool splits;
  };
  // The fourth case would cut pieces of length 0.25 and 0.75, and 0.25 is below its tolerance of
  // 0.3. The last point is 1e-4 off the edge, inside 1e-3, and both pieces are long enough. It has
  // to stay last, since it shortens the edge that the other cases measure against.
  const Case cases[] = {
      {{0.5, 0.5, 0}, 1e-6, 0, false},   // off the edge
      {{0.5, 1e-3, 0}, 1e-6, 0, false},  // near, but farther than tol
      {{1e-12, 0, 0}, 1e-6, 0, false},   // at an end
      {{0.25, 0, 0}, 0.3, 1, false},     // a piece shorter than tol
      {{0.25, 1e-4, 0}, 1e-3, 1, true},  // within tol
  };
  for (const Case& k : cases) {
    int vtx = -1;
    ASSERT_EQ(JkVtxMkUnique(t.get(), &k.at, c.shape, &vtx), 0);
    const int nEdg = JkTtCount(t->tbl_edge);
    int made = -2;
    // A vertex that does not split the edge is a normal outcome: the status is 0 and made is -1,
    // so a caller has to look at made to learn whether there is a new edge.
    EXPECT_EQ(JkEdgSpltAtVtx(k.tol, t.get(), edge, vtx, k.checkLength, &made), 0) << k.at.x << " " << k.at.y;
    if (!k.splits) {
      EXPECT_EQ(made, -1) << k.at.x << " " << k.at.y;
      EXPECT_EQ(JkTtCount(t->tbl_edge), nEdg);
      continue;
    }
    ASSERT_EQ(made, nEdg);
    EXPECT_EQ(Ints(At<JsVertex>(t->tbl_vrtx, vtx)->edges), (std::vector<int>{edge, made}));
    // The vertex is at x = 0.25, which is parameter 0.25 on an edge running towards larger x and 1
    // - 0.25 = 0.75 on one running back. The old edge keeps the piece from its start up to there.
    EXPECT_NEAR(At<JsEdge>(t->tbl_edge, edge)->interval[1], forward ? 0.25 : 0.75, 1e-9);
  }
  int vtx = -1;
  const JsPoint mid{0.5, 0, 0};
  ASSERT_EQ(JkVtxMkUnique(t.get(), &mid, c.shape, &vtx), 0);
  At<JsVertex>(t->tbl_vrtx, vtx)->mod = JK_TT_DELETED;
  int made = -2;
  // Unlike a vertex that is merely off the edge, a deleted one is an error and gives 1.
  EXPECT_EQ(JkEdgSpltAtVtx(1e-6, t.get(), edge, vtx, 0, &made), 1);
  EXPECT_EQ(made, -1);
}

TEST_F(EdgSplit, SideOneLeavesTheEdgeTheFarPieceAndTellsThePieces) {
  MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  const JsEdge before = *At<JsEdge>(t->tbl_edge, edge);
  std::vector<JsXRef2> refs;
  // The references are copied out before the split because the copy of the edge record still
  // points to the table's own list, whose contents may change with it.
  for (int i = 0; i < 2; ++i) refs.push_back(*At<JsXRef2>(before.list_img, i));
  const double at = 0.25;
  int made = -2, vtx = -1;
  JsXRef2Map remap;
  ASSERT_EQ(JkEdgSpltAtTFix(t.get(), edge, 1, &at, &made, &vtx, &remap), 0);
  const JsEdge* a = At<JsEdge>(t->tbl_edge, edge);
  const JsEdge* b = At<JsEdge>(t->tbl_edge, made);
  // Side 1 swaps the roles of the first test: the old edge keeps the far piece [0.25, 1] and its
  // end vertex, and the new edge takes [0, 0.25] with the start vertex.
  EXPECT_EQ(a->interval[0], at);
  EXPECT_EQ(a->interval[1], 1.0);
  EXPECT_EQ(b->interval[0], 0.0);
  EXPECT_EQ(b->interval[1], at);
  EXPECT_EQ(a->vertices[0], vtx);
  EXPECT_EQ(a->vertices[1], before.vertices[1]);
  EXPECT_EQ(b->vertices[0], before.vertices[0]);
  EXPECT_EQ(b->vertices[1], vtx);
  ExpectPreImagesFit(t.get(), edge, "old edge");
  ExpectPreImagesFit(t.get(), made, "new edge");
  const std::vector<int> startEdges = Ints(At<JsVertex>(t->tbl_vrtx, before.vertices[0])->edges);
  EXPECT_EQ(std::count(startEdges.begin(), startEdges.end(), made), 1);
  EXPECT_EQ(std::count(startEdges.begin(), startEdges.end(), edge), 0);
  // The remap is keyed by the old pre-edge's reference and gives the piece made from it, in the
  // same loop. With four pre-edges numbered 0 to 3, the appended piece is number 4.
  ASSERT_EQ(remap.size(), 2u);
  for (const JsXRef2& r : refs) {
    ASSERT_EQ(remap.count(r), 1u);
    EXPECT_EQ(remap[r].a, r.a);
    EXPECT_EQ(remap[r].b, 4);  // the fifth pre-edge of its loop
  }
  EXPECT_EQ(JkEdgSpltAtTFix(t.get(), edge, 2, &at, &made, &vtx, nullptr), 3);
}

// The C++ library's allocations of a split with a remap (the plan, the
// remap's places) failing in turn: each failure answers 1, logged once as
// out of memory, with the table and the remap as they were.
TEST_F(EdgSplit, AFailedAllocationOfTheRemapIsLoggedAndChangesNothing) {
  MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  const std::vector<long> before = LinkSnapshot(t.get());
  const double at = 0.25;
  const int edges = JkTtCount(t->tbl_edge);
  int failures = 0;
  // Round k makes the k-th allocation fail. A failed round leaves the edge whole, so the next can
  // use the same table; the loop ends with the first split that needs fewer than k allocations.
  for (long k = 1;; ++k) {
    SCOPED_TRACE(k);
    int made = -2, vtx = -1;
    JsXRef2Map remap;
    // The log is cleared in each round, so that the count of 1 below belongs to this round's
    // failure alone.
    JkErrTestClear();
    TestFailNewAt(k);
    const int st = JkEdgSpltAtTFix(t.get(), edge, 1, &at, &made, &vtx, &remap);
    // A failure still pending means that the split never reached allocation k. This must be read
    // before the next line disarms it, and disarming comes before the checks, whose own
    // allocations could otherwise fail.
    const bool through = TestFailNewPending() != 0;
    TestFailNewAt(0);
    if (through) {
      EXPECT_EQ(st, 0);
      break;
    }
    ++failures;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_MEMORY), 1);
    EXPECT_EQ(remap.size(), 0u);
    EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
    EXPECT_EQ(LinkSnapshot(t.get()), before);
    // After a failed check the table may no longer match the snapshot, and later rounds would only
    // repeat the same report.
    if (HasFailure()) return;
  }
  // At least one round must have failed, or the loop would have tested no failure at all.
  EXPECT_NE(failures, 0);
}

// A parameter outside the edge's own interval would give a piece with an
// inverted interval: refused with 3 on either side, nothing changed.
TEST_F(EdgSplit, AParameterOffTheEdgesIntervalIsRefused) {
  MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  const int nEdg = JkTtCount(t->tbl_edge), nVtx = JkTtCount(t->tbl_vrtx);
  // The values 1e-6 outside either end show that no slack of that size is given at the ends of the
  // interval [0, 1].
  const struct {
    double t;
    int side;
  } cases[] = {{-0.25, 0}, {1.25, 0}, {-1e-6, 1}, {1.0 + 1e-6, 1}};
  for (const auto& k : cases) {
    int made = -2, vtx = -1;
    EXPECT_EQ(JkEdgSpltAtTFix(t.get(), edge, k.side, &k.t, &made, &vtx, nullptr), JK_EDGSPLT_BAD_SPLIT) << k.t;
    EXPECT_EQ(made, -1) << k.t;
    EXPECT_EQ(vtx, -1) << k.t;
    EXPECT_EQ(JkTtCount(t->tbl_edge), nEdg) << k.t;
    EXPECT_EQ(JkTtCount(t->tbl_vrtx), nVtx) << k.t;
    const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
    EXPECT_EQ(e->interval[0], 0.0) << k.t;
    EXPECT_EQ(e->interval[1], 1.0) << k.t;
    // The edge must not even be marked as modified, which puts the refusal ahead of the first
    // write to its record.
    EXPECT_EQ(e->mod, JK_TT_UN_MODIFIED) << k.t;
  }
  // The ends themselves are inside.
  const double end = 1.0;
  int made = -2, vtx = -1;
  // With side 1 and a parameter of 1, the old edge is left the piece [1, 1] and the new edge takes
  // all of [0, 1]. Callers that do not want an empty piece have to test for the ends themselves.
  EXPECT_EQ(JkEdgSpltAtTFix(t.get(), edge, 1, &end, &made, &vtx, nullptr), 0);
  EXPECT_EQ(made, nEdg);
}

// A pre-image whose edge direction is not known yet has it worked out from
// the geometry and is split like the others, on either side.
TEST_F(EdgSplit, AnUnknownEdgeDirectionIsWorkedOutFirst) {
  for (int side : {0, 1}) {
    // Each side gets a table of its own, because the split of the first round would leave the
    // second a shorter edge.
    Table tb;
    MakeCube(tb.get());
    const int edge = BottomFrontEdge(tb.get());
    ASSERT_GE(edge, 0);
    const JsEdge* e = At<JsEdge>(tb->tbl_edge, edge);
    int dirs[2] = {0, 0};
    JsXRef2 refs[2];
    for (int i = 0; i < 2; ++i) {
      refs[i] = *At<JsXRef2>(e->list_img, i);
      JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tb->tbl_loop, refs[i].a)->list_uvcv, refs[i].b);
      dirs[i] = pe->edge_dir;
      // Zero stands for a direction not known yet. The true sign is kept in dirs first, to be
      // compared with what the split works out.
      pe->edge_dir = 0;
    }
    // The two pre-images run opposite ways along the edge, so a split that filled in the same sign
    // for both would fail one of the checks below.
    ASSERT_EQ(dirs[0] * dirs[1], -1) << side;
    const double at = 0.25;
    int made = -2, vtx = -1;
    ASSERT_EQ(JkEdgSpltAtTFix(tb.get(), edge, side, &at, &made, &vtx, nullptr), 0) << side;
    for (int i = 0; i < 2; ++i) {
      // The references taken before the split still name the old edge's pre-edges, since new
      // pieces are appended to the loops and existing indices stay put.
      const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tb->tbl_loop, refs[i].a)->list_uvcv, refs[i].b);
      EXPECT_EQ(pe->edge_dir, dirs[i]) << side << " " << i;
    }
    ExpectPreImagesFit(tb.get(), edge, "old edge");
    ExpectPreImagesFit(tb.get(), made, "new edge");
  }
}
