// Editing operations the fatal-error check repairs through: the reference
// check and index healing, loop links, edge references and makers, geometry
// records, unsharing between shells, shape merging and the edge repairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "HealTableTest.h"
#include "TtBuild.h"
#include "core/JkGlobals.h"
#include "edit/EdgPEdgRef.h"
#include "edit/EdgRepair.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/LoopLinks.h"
#include "edit/RefHeal.h"
#include "edit/ShapeMerge.h"
#include "edit/Unshare.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "query/EdgGtShape.h"
#include "query/FaceAdj.h"
#include "query/FaceLim.h"
#include "query/GeomSlot.h"
#include "query/ShellTree.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"
#include "table/TtRecFlags.h"

using namespace tttest;

namespace {

// Fixture for the repairs: each test damages a sound table by hand, on one side of a link where
// possible, runs one operation and checks both the link and the modification state.
class RefHeal : public HealTableTest {
 protected:
  struct Found {
    int count = 0;
    std::vector<int> kinds, indices;
  };
  // Runs the check and copies its parallel arrays, kind and record index per entry, into vectors.
  // The check allocates the arrays and the caller has to free them. With report 1 the findings
  // also go to the error callback.
  Found RefChk(int report = 0) {
    Found f;
    int* k = nullptr;
    int* x = nullptr;
    EXPECT_EQ(JkTtRefIndxChk(t.get(), report, &f.count, &k, &x), 0);
    for (int i = 0; i < f.count; ++i) {
      f.kinds.push_back(k[i]);
      f.indices.push_back(x[i]);
    }
    JkMemFree(&k);
    JkMemFree(&x);
    return f;
  }
  // Heals what the check finds; the entries left.
  int HealAll() {
    int count = 0;
    int* k = nullptr;
    int* x = nullptr;
    EXPECT_EQ(JkTtRefIndxChk(t.get(), 0, &count, &k, &x), 0);
    // count goes in as the number of entries and comes back as the number left unrepaired, so 0
    // means that everything was mended.
    EXPECT_EQ(JkTtIndxHeal(t.get(), &count, k, x), 0);
    JkMemFree(&k);
    JkMemFree(&x);
    return count;
  }
  // The first edge with neither end at vertex v, or -1 if there is none. Linking such an edge to v
  // gives a reference that is wrong for certain.
  int FarEdge(int v) {
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
      if (Edge(e)->vertices[0] != v && Edge(e)->vertices[1] != v) return e;
    }
    return -1;
  }
  // Looks only at the vertex's own edge list. The opposite link, from the edge to its vertices, is
  // separate and may disagree; that is what several tests set up.
  bool Lists(int v, int e) {
    for (int i = 0; i < JkTtCount(Vertex(v)->edges); ++i) {
      int32_t x = -1;
      JkListGet(Vertex(v)->edges, i, &x);
      if (x == e) return true;
    }
    return false;
  }
};

// Two unit squares side by side in the plane z = 0, each in a shell of its
// own (one shape): they share the edge x = 1 and its two vertices.
struct TwoShells {
  int shell[2] = {-1, -1};
  int face[2] = {-1, -1};
  int loop[2] = {-1, -1};
  int shared = -1;
  // The ends of the shared edge: v10 lies at (1, 0, 0) and v11 at (1, 1, 0).
  int v10 = -1, v11 = -1;
};

// One Builder makes both squares, so that the corners at x = 1 are found again instead of doubled;
// the second square then uses the same edge as the first.
TwoShells MakeTwoShells(JsApplTopTable* tt) {
  Builder b(tt);
  TwoShells s;
  for (int k = 0; k < 2; ++k) {
    const double box[6] = {static_cast<double>(k), k + 1.0, 0, 1, 0, 0};
    s.shell[k] = b.Shell(1, box);
    int surf = -1;
    s.face[k] = b.Face(s.shell[k], MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, k, k + 1.0, 0, 1), MakeLabel(1, k, 0),
                       box, &surf);
    const double x0 = k, x1 = k + 1.0;
    // The plane has its origin at zero and unit axes, so the uv corners equal x and y. For k = 1
    // the square runs from u = 1 to u = 2.
    const JsPoint2 sq[4] = {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    s.loop[k] = b.Loop(s.shell[k], s.face[k], sq, 4);
  }
  s.v10 = b.Vertex({1, 0, 0});
  s.v11 = b.Vertex({1, 1, 0});
  // edgeAt is keyed by the smaller vertex index first, hence the min and max.
  s.shared = b.edgeAt[{std::min(s.v10, s.v11), std::max(s.v10, s.v11)}];
  // Resets the states the building left behind, so that a later ADDED or MODIFIED comes from the
  // operation under test.
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return s;
}

// ---- reference check and index healing ---------------------------------------------

TEST_F(RefHeal, ACleanTableListsNothing) {
  MakeCube(t.get());
  const Found f = RefChk();
  EXPECT_EQ(f.count, 0);
}

TEST_F(RefHeal, AVertexListingAnEdgeThatMissesItIsReleasedFromIt) {
  MakeCube(t.get());
  const int far = FarEdge(0);
  // Only the vertex side is changed; the edge still names its two real ends, which makes the
  // vertex entry the wrong one.
  AppendInt(Vertex(0)->edges, far);
  JgChkErrCb = ChkRecord;
  const Found f = RefChk(1);
  EXPECT_EQ(f.kinds, std::vector<int>{JK_REFCHK_VTX});
  EXPECT_EQ(f.indices, std::vector<int>{0});
  ASSERT_EQ(ChkRecs().size(), 1u);
  EXPECT_EQ(ChkRecs()[0].errnum, 107);
  EXPECT_EQ(ChkRecs()[0].edg[0], far);
  EXPECT_EQ(HealAll(), 0);
  EXPECT_FALSE(Lists(0, far));
  // Three edges meet at a cube corner, so a count of 3 shows that only the false entry was taken
  // out.
  EXPECT_EQ(Vertex(0)->edges->count, 3);
  EXPECT_EQ(RefChk().count, 0);
}

TEST_F(RefHeal, AnEdgeWhoseVertexDoesNotListItIsRecordedThere) {
  MakeCube(t.get());
  const int v = Edge(5)->vertices[1];
  const int32_t e = 5;
  // The edge still names v, but v no longer lists it. The repair goes by the edge and adds the
  // entry to the vertex again.
  JkListDelVal(Vertex(v)->edges, &e);
  const Found f = RefChk();
  EXPECT_EQ(f.kinds, std::vector<int>{JK_REFCHK_EDG_VTX});
  EXPECT_EQ(f.indices, std::vector<int>{5});
  EXPECT_EQ(HealAll(), 0);
  EXPECT_TRUE(Lists(v, 5));
  EXPECT_EQ(Edge(5)->mod, JK_TT_MODIFIED);
}

TEST_F(RefHeal, APreEdgeOfAnotherLoopIndexOrWithoutEdgeIsMended) {
  const Cube c = MakeCube(t.get());
  // Two faults in one loop: pre-edge 1 names the wrong loop, and pre-edge 2 loses its edge. The
  // edge's own image list is untouched and still holds the pre-edge.
  PEdge(c.loop[kTop], 1)->loop_index = c.loop[kLeft];
  const int e = PEdge(c.loop[kTop], 2)->edg_indx;
  PEdge(c.loop[kTop], 2)->edg_indx = -1;
  const Found f = RefChk();
  // How many entries the two faults give is left open; only the kind of the first one is fixed.
  ASSERT_GE(f.count, 1);
  EXPECT_EQ(f.kinds[0], JK_REFCHK_EDG_IMG);
  EXPECT_EQ(HealAll(), 0);
  EXPECT_EQ(PEdge(c.loop[kTop], 1)->loop_index, c.loop[kTop]);
  EXPECT_EQ(PEdge(c.loop[kTop], 2)->edg_indx, e);
  EXPECT_EQ(RefChk().count, 0);
}

TEST_F(RefHeal, APreEdgeClaimedByTwoEdgesStaysWithTheOneItNames) {
  const Cube c = MakeCube(t.get());
  const JsXRef2 ref{c.loop[kTop], 0};
  const int own = PEdge(ref.a, ref.b)->edg_indx;
  const int other = FarEdge(Edge(own)->vertices[0]);
  // Now two edges list the same pre-edge, while the pre-edge itself names own. The entry at the
  // other edge is the one that has to go.
  AppendRef(Edge(other)->list_img, ref);
  const Found f = RefChk();
  EXPECT_EQ(f.kinds, std::vector<int>{JK_REFCHK_EDG_IMG});
  EXPECT_EQ(f.indices, std::vector<int>{other});
  EXPECT_EQ(HealAll(), 0);
  // A cube edge has one image in each of its two faces, so 2 is the count without the false entry.
  EXPECT_EQ(Edge(other)->list_img->count, 2);
  EXPECT_EQ(PEdge(ref.a, ref.b)->edg_indx, own);
}

TEST_F(RefHeal, EntriesThatCannotBeRepairedStay) {
  MakeCube(t.get());
  int count = 2;
  // Vertex 0 is in order, so its entry counts as mended. Kind 9 is not known to the repair and
  // stays, which takes count from 2 to 1 with the 9 in front.
  int kinds[2] = {9, JK_REFCHK_VTX};
  int indices[2] = {0, 0};
  EXPECT_EQ(JkTtIndxHeal(t.get(), &count, kinds, indices), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(kinds[0], 9);
}

// ---- loop links ------------------------------------------------------------------

TEST_F(RefHeal, APreEdgesPredecessorAndLoopDirectionEnds) {
  const Cube c = MakeCube(t.get());
  int prev = -1;
  EXPECT_EQ(JkPEdgGetPrv(t.get(), 0, c.loop[kTop], &prev), 0);
  EXPECT_EQ(prev, 3);
  // Pre-edge 3 now points to itself, so no next link leads to 0. The predecessor is found by
  // following the links and not by subtracting one from the index.
  PEdge(c.loop[kTop], 3)->next = 3;
  EXPECT_EQ(JkPEdgGetPrv(t.get(), 0, c.loop[kTop], &prev), JK_PEDG_NO_PREV);
  const JsPreEdge* pe = PEdge(c.loop[kTop], 1);
  const JsEdge* e = Edge(pe->edg_indx);
  int v = -1, end = -1;
  EXPECT_EQ(GetPeLpDirEnd(t.get(), pe, 0, &v, &end), 0);
  EXPECT_EQ(v, pe->edge_dir == 1 ? e->vertices[0] : e->vertices[1]);
  EXPECT_EQ(end, 0);
  // The turn is made on a copy, which leaves the table alone. With edge_dir 1 and loop_dir -1 the
  // start moves from vertices[0] to vertices[1], and end changes from 0 to 1.
  JsPreEdge back = *pe;
  back.loop_dir = -1;
  EXPECT_EQ(GetPeLpDirEnd(t.get(), &back, 0, &v, &end), 0);
  EXPECT_EQ(v, pe->edge_dir == 1 ? e->vertices[1] : e->vertices[0]);
  EXPECT_EQ(end, 1);
}

TEST_F(RefHeal, ALoopDirectionIsWorkedOutFromTheNeighbours) {
  const Cube c = MakeCube(t.get());
  // 0 stands for a direction not yet known; the call has to derive it from how the uv curve meets
  // its neighbours.
  PEdge(c.loop[kTop], 2)->loop_dir = 0;
  EXPECT_EQ(JkPEdgSetLoopDir(t.get(), 2, c.loop[kTop]), 0);
  EXPECT_EQ(PEdge(c.loop[kTop], 2)->loop_dir, 1);
  EXPECT_EQ(PEdge(c.loop[kTop], 2)->mod, JK_TT_MODIFIED);
  // A curve stored the other way round runs against its loop.
  ASSERT_EQ(JkCrvRvrsDir(At<JsLocGeomDat>(t->list_geom, PEdge(c.loop[kTop], 2)->uvcv)->geom_ent.crv), 0);
  EXPECT_EQ(JkPEdgSetLoopDir(t.get(), 2, c.loop[kTop]), 0);
  EXPECT_EQ(PEdge(c.loop[kTop], 2)->loop_dir, -1);
  // The loop has four pre-edges, so a next of 9 is out of range. The call fails and the -1 found
  // before is kept.
  PEdge(c.loop[kTop], 2)->next = 9;
  EXPECT_EQ(JkPEdgSetLoopDir(t.get(), 2, c.loop[kTop]), 1);
  EXPECT_EQ(PEdge(c.loop[kTop], 2)->loop_dir, -1);
}

TEST_F(RefHeal, TheLoopsOfAFaceAreCountedWithoutDeletedBranches) {
  const HoledFace h = MakeHoledFace(t.get());
  int n = 0;
  EXPECT_EQ(JkFaceGetLoopNum(t.get(), h.outer, &n), 0);
  EXPECT_EQ(n, 2);
  // Only the state changes here; the outer loop still links to the hole, so the count has to skip
  // it by its state.
  Loop(h.hole)->mod = JK_TT_DELETED;
  n = 0;
  EXPECT_EQ(JkFaceGetLoopNum(t.get(), h.outer, &n), 0);
  EXPECT_EQ(n, 1);
  Loop(h.hole)->mod = JK_TT_UN_MODIFIED;
  Loop(h.hole)->lp_nxt = h.outer;  // cyclic
  n = 0;
  // The hole now leads back to the outer loop. The walk must notice this and fail, since following
  // the links alone would never end.
  EXPECT_EQ(JkFaceGetLoopNum(t.get(), h.outer, &n), 1);
}

TEST_F(RefHeal, DeletingOneHoleKeepsTheHolesAfterIt) {
  const HoledFace h = MakeHoledFace(t.get());
  int extra = -1;
  ASSERT_EQ(JkLoopMk(t.get(), &extra), 0);
  Loop(extra)->face_indx = {h.shell, h.face};
  // Chains a second hole behind the first: outer.lp_in is the hole, and the hole's lp_nxt is
  // extra.
  Loop(h.hole)->lp_nxt = extra;
  EXPECT_EQ(JkLoopDelOne(t.get(), h.hole), 0);
  EXPECT_EQ(Loop(h.hole)->mod, JK_TT_DELETED);
  // The outer loop pointed at the deleted hole, so its lp_in has to move on to extra; otherwise
  // extra could no longer be reached.
  EXPECT_EQ(Loop(h.outer)->lp_in, extra);
  EXPECT_EQ(Loop(h.outer)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Loop(extra)->mod, JK_TT_ADDED);
  // The plain loop deletion takes the siblings along.
  EXPECT_EQ(JkLoopDel(t.get(), h.outer), 0);
  EXPECT_EQ(Loop(extra)->mod, JK_TT_DELETED);
}

// ---- edge references and makers --------------------------------------------------

TEST_F(RefHeal, APreEdgeReferenceIsAddedOnce) {
  MakeCube(t.get());
  int e = -1;
  ASSERT_EQ(JkEdgMkDegen(t.get(), 0, &e), 0);
  EXPECT_EQ(Edge(e)->type, JK_EDG_DEGEN);
  EXPECT_EQ(Edge(e)->vertices[0], 0);
  EXPECT_EQ(Edge(e)->vertices[1], 0);
  EXPECT_TRUE(Lists(0, e));
  // Set by hand to show that it is cleared: a new image makes the stored order around the edge out
  // of date.
  Edge(e)->sorted = 1;
  const JsXRef2 ref{0, 0};
  EXPECT_EQ(JkEdgAddPEdgRf(t.get(), e, &ref), 0);
  // The repeated reference still answers 0, but the list keeps a single entry.
  EXPECT_EQ(JkEdgAddPEdgRf(t.get(), e, &ref), 0);
  EXPECT_EQ(Edge(e)->list_img->count, 1);
  EXPECT_EQ(Edge(e)->sorted, 0);
}

TEST_F(RefHeal, AnEdgeOnAClosedCurveTakesOneVertexForBothEnds) {
  const Lens l = MakeLens(t.get());
  JsNurbCurv* line = MakeLine3({5, 5, 5}, {6, 5, 5});
  // The line's ends are a unit apart, so it is this flag, not the geometry, that makes the edge
  // closed. With both vertices passed as -1, one vertex has to serve for both ends.
  line->kv.closed = 1;
  int e = -1;
  ASSERT_EQ(JkEdgMkOldVrts(t.get(), line, 1e-6, l.shape, 1, -1, -1, &e), 0);
  EXPECT_EQ(Edge(e)->vertices[0], Edge(e)->vertices[1]);
  EXPECT_EQ(Edge(e)->type, JK_EDG_STD);
  EXPECT_EQ(JkEdgGetExact2(Edge(e)), 1);
  ASSERT_GE(Edge(e)->geom_idx, 0);
  // The record holds a copy of the curve, so the line still belongs to the test and is freed
  // below.
  EXPECT_NE(At<JsLocGeomDat>(t->list_geom, Edge(e)->geom_idx)->geom_ent.crv, line);
  JkCrvFree(&line);
}

TEST_F(RefHeal, ANewCurveForAnEdgeReleasesOneUseOfTheOld) {
  MakeCube(t.get());
  const int old = Edge(0)->geom_idx;
  // Edge 1 is put on the curve record of edge 0. The use count is set to 2 by hand to match,
  // because the release below relies on it.
  Edge(1)->geom_idx = old;
  At<JsLocGeomDat>(t->list_geom, old)->cnt = 2;
  JsNurbCurv* line = MakeLine3({0, 0, 0}, {0, 0, 2});
  EXPECT_EQ(JkEdgSetCrv(t.get(), 0, line), 0);
  EXPECT_NE(Edge(0)->geom_idx, old);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, old)->cnt, 1);
  EXPECT_NE(At<JsLocGeomDat>(t->list_geom, old)->mod, JK_TT_DELETED);
  EXPECT_EQ(Edge(0)->mod, JK_TT_MODIFIED);
  // Edge 1 was the last user: the count goes from 1 to 0 and only now is the record marked
  // deleted.
  EXPECT_EQ(JkEdgSetCrv(t.get(), 1, line), 0);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, old)->mod, JK_TT_DELETED);
  EXPECT_EQ(JkEdgSetCrv(t.get(), 0, nullptr), 1);
  JkCrvFree(&line);
}

TEST_F(RefHeal, GeometryRecordsHoldCopiesOrNameTheSquareLines) {
  // This line is a side of the unit square. Added as a uv curve it is recorded by kind alone, with
  // a null crv; added as a space curve, the same line is stored as a curve record.
  JsNurbCurv* inst = MakeLine2({1, 0}, {1, 1});
  int db = -5, g = -5;
  EXPECT_EQ(JkTopTabAddGeom(t.get(), JK_ADDGEOM_UVCURVE, inst, -1, &db, &g), 0);
  EXPECT_EQ(db, -1);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->geom_ent.kind, 12);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->geom_ent.crv, nullptr);
  // A database index of 7 also creates an index record with one use, and db returns the position
  // of that record, not the 7.
  EXPECT_EQ(JkTopTabAddGeom(t.get(), JK_ADDGEOM_CURVE, inst, 7, &db, &g), 0);
  EXPECT_EQ(g, 1);
  EXPECT_EQ(db, 0);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->geom_ent.kind, JK_TTGEOM_CURVE);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->mod, JK_TT_ADDED);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, db)->db, 7);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, db)->cnt, 1);
  // An unknown type fails and sets g to -1, so the index of the previous record cannot be taken
  // for the new one.
  EXPECT_EQ(JkTopTabAddGeom(t.get(), 3, inst, -1, &db, &g), 1);
  EXPECT_EQ(g, -1);
  JkCrvFree(&inst);
}

// ---- unsharing between shells --------------------------------------------------------

TEST_F(RefHeal, AVertexOfTwoShellsIsSplitByShell) {
  const TwoShells s = MakeTwoShells(t.get());
  // With 0 as the last argument the call only answers whether the vertex is shared; with 1 it
  // carries out the split and answers 0.
  EXPECT_EQ(JkVtxSplitShl(t.get(), s.v10, 0), JK_SPLIT_SHARED);
  const int before = JkTtCount(t->tbl_vrtx);
  // The shared edge keeps the vertex shared: its first use decides.
  EXPECT_EQ(JkVtxSplitShl(t.get(), s.v10, 1), 0);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), before + 1);
  // New records are appended, so the old count is the index of the new vertex.
  const int nv = before;
  EXPECT_EQ(Vertex(nv)->pnt.x, 1.0);
  EXPECT_EQ(Vertex(nv)->mod, JK_TT_ADDED);
  EXPECT_EQ(Vertex(s.v10)->mod, JK_TT_MODIFIED);
  // Each edge moved to the new vertex must belong to the second shell and must be gone from the
  // old vertex's list.
  for (int i = 0; i < Vertex(nv)->edges->count; ++i) {
    int32_t e = -1;
    JkListGet(Vertex(nv)->edges, i, &e);
    int shell = -1;
    EXPECT_EQ(JkEdgGtShlIndx(t.get(), e, &shell), 0);
    EXPECT_EQ(shell, s.shell[1]);
    EXPECT_FALSE(Lists(s.v10, e));
  }
  EXPECT_EQ(JkVtxSplitShl(t.get(), nv, 0), 0);
}

TEST_F(RefHeal, AnEdgeOfTwoShellsBecomesOnePerShell) {
  const TwoShells s = MakeTwoShells(t.get());
  EXPECT_EQ(JkEdgUnshare(t.get(), s.shared, 0), JK_SPLIT_SHARED);
  const int edges = JkTtCount(t->tbl_edge);
  EXPECT_EQ(JkEdgUnshare(t.get(), s.shared, 1), 0);
  ASSERT_EQ(JkTtCount(t->tbl_edge), edges + 1);
  const int ne = edges;
  EXPECT_EQ(Edge(s.shared)->list_img->count, 1);
  ASSERT_EQ(Edge(ne)->list_img->count, 1);
  // Both directions of the link are checked: the new edge lists the pre-edge of the second square,
  // and that pre-edge names the new edge.
  JsXRef2 ref{};
  JkListGet(Edge(ne)->list_img, 0, &ref);
  EXPECT_EQ(ref.a, s.loop[1]);
  EXPECT_EQ(PEdge(ref.a, ref.b)->edg_indx, ne);
  EXPECT_EQ(Edge(ne)->interval[0], Edge(s.shared)->interval[0]);
  EXPECT_EQ(Edge(ne)->interval[1], Edge(s.shared)->interval[1]);
  // The new edge has the same interval but a curve record of its own, so a later change to one
  // curve does not reach the other shell.
  EXPECT_NE(Edge(ne)->geom_idx, Edge(s.shared)->geom_idx);
  // The vertices were split too: no vertex is used by both shells.
  for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) EXPECT_EQ(JkVtxSplitShl(t.get(), v, 0), 0) << v;
  EXPECT_EQ(JkEdgUnshare(t.get(), s.shared, 0), 0);
}

TEST_F(RefHeal, ACurveOfEdgesOfTwoShellsIsCopiedForTheOther) {
  const TwoShells s = MakeTwoShells(t.get());
  // Edge y = 0 of the second square takes the curve of the first's.
  int a = -1, b = -1;
  // Takes the first edge of each shell, passing over the shared one, which would already tie the
  // two shells together.
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
    int shell = -1;
    JkEdgGtShlIndx(t.get(), e, &shell);
    if (e == s.shared) continue;
    if (shell == s.shell[0] && a < 0) a = e;
    if (shell == s.shell[1] && b < 0) b = e;
  }
  const int g = Edge(a)->geom_idx;
  // The record b gives up is released by hand, count 0 and deleted, and the record it joins gets
  // the count 2. The use counts then agree with the edges before the split.
  At<JsLocGeomDat>(t->list_geom, Edge(b)->geom_idx)->cnt = 0;
  At<JsLocGeomDat>(t->list_geom, Edge(b)->geom_idx)->mod = JK_TT_DELETED;
  Edge(b)->geom_idx = g;
  At<JsLocGeomDat>(t->list_geom, g)->cnt = 2;
  EXPECT_EQ(JkEdgSplitShl(t.get(), a), 0);
  // The call is made on a, yet a keeps the record; it is b, in the other shell, that moves to a
  // copy.
  EXPECT_NE(Edge(b)->geom_idx, g);
  EXPECT_EQ(Edge(a)->geom_idx, g);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->cnt, 1);
  EXPECT_EQ(Edge(b)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(JkEdgSplitShl(t.get(), a), 0);  // one user left: nothing to do
}

// ---- shape merging ------------------------------------------------------------------

TEST_F(RefHeal, MergingAShapeMovesItsShellsAndVertices) {
  const Cube a = MakeCube(t.get());
  const Cube b = MakeCube(t.get());
  EXPECT_EQ(JkShapeMergeFix(t.get(), a.shape, b.shape), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, b.shape)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, b.shape)->shl_indx, -1);
  // The shells of the merged shape are hung on the end of the chain of the kept shape, and the old
  // shape lets go of them with shl_indx -1.
  EXPECT_EQ(At<JsShell>(t->tbl_shell, a.shell)->shl_nxt, b.shell);
  for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) EXPECT_EQ(Vertex(v)->shape_indx, a.shape);
  int shape = -1;
  EXPECT_EQ(JkShlGtShape(t.get(), b.shell, &shape), 0);
  EXPECT_EQ(shape, a.shape);
}

TEST_F(RefHeal, TheShellsOnlyMergeLeavesTheVerticesOnTheOldShape) {
  MakeCube(t.get());
  const Cube b = MakeCube(t.get());
  EXPECT_EQ(JkShapeMerge1(t.get(), 0, b.shape), 0);
  // The last vertex of the table belongs to the second cube, which was built last.
  EXPECT_EQ(Vertex(JkTtCount(t->tbl_vrtx) - 1)->shape_indx, b.shape);
  // The two shape arguments are not alike: -1 for the shape to keep is an error, while -1 for the
  // shape to merge means there is nothing to do.
  EXPECT_EQ(ShapeMergeCore(t.get(), -1, 0, 1, 1), 1);
  EXPECT_EQ(ShapeMergeCore(t.get(), 0, -1, 1, 1), 0);
}

// ---- edge repairs ----------------------------------------------------------------------

TEST_F(RefHeal, AnEdgeIntervalIsDerivedAgainFromItsPreEdges) {
  MakeCube(t.get());
  // Both ends are wrong but in range and in order; the true interval of the edge is 0 to 1.
  Edge(4)->interval[0] = 0.3;
  Edge(4)->interval[1] = 0.9;
  EXPECT_EQ(HealEdgInterval(t.get(), 4), 0);
  EXPECT_NEAR(Edge(4)->interval[0], 0.0, 1e-9);
  EXPECT_NEAR(Edge(4)->interval[1], 1.0, 1e-9);
  EXPECT_EQ(Edge(4)->mod, JK_TT_MODIFIED);
}

TEST_F(RefHeal, AMissingEdgeEndIsFoundAmongTheVerticesListingIt) {
  MakeCube(t.get());
  const int v1 = Edge(6)->vertices[1];
  Edge(6)->vertices[1] = -1;
  // The known end goes in as it is and the -1 asks for a search. The lost vertex still lists edge
  // 6, which is how it is found.
  int s = Edge(6)->vertices[0], e = -1;
  EXPECT_EQ(EdgFindVtxs(t.get(), 6, &s, &e), 0);
  EXPECT_EQ(e, v1);
  const int32_t six = 6;
  // With this entry gone no vertex other than the known one lists the edge, so the search has
  // nothing to go on and fails.
  JkListDelVal(Vertex(v1)->edges, &six);
  e = -1;
  EXPECT_EQ(EdgFindVtxs(t.get(), 6, &s, &e), 1);
}

TEST_F(RefHeal, SeamAgainstSpurByTheUvCurves) {
  // a runs up the side u = 0 and seam runs down the side u = 1, on opposite sides of the box. back
  // runs down u = 0 on top of a, which makes the pair a spur.
  JsNurbCurv* a = MakeLine2({0, 0}, {0, 1});
  JsNurbCurv* seam = MakeLine2({1, 1}, {1, 0});
  JsNurbCurv* back = MakeLine2({0, 1}, {0, 0});
  const double box[4] = {0, 1, 0, 1};
  int answer = 0;
  const JsNurbCurv* const apart[2] = {a, seam};
  EXPECT_EQ(JkUvsChkSeamSpur(apart, box, &answer), 0);
  EXPECT_EQ(answer, JK_SEAM_SEAM);
  const JsNurbCurv* const same[2] = {a, back};
  EXPECT_EQ(JkUvsChkSeamSpur(same, box, &answer), 0);
  EXPECT_EQ(answer, JK_SEAM_SPUR);
  JkCrvFree(&a);
  JkCrvFree(&seam);
  JkCrvFree(&back);
}

TEST_F(RefHeal, AnEdgeBetweenTwoLoopsIsNoSeam) {
  MakeCube(t.get());
  int answer = 5;
  EXPECT_EQ(JkEdgCkSeamSpur(t.get(), Edge(0), 0, &answer), 0);
  EXPECT_EQ(answer, JK_SEAM_NONE);
}

// ---- adjacent faces and closure -------------------------------------------------------

TEST_F(RefHeal, TheCubesFacesAreAllReachedFromOne) {
  const Cube c = MakeCube(t.get());
  // One visited flag per face of the cube. The start face is marked too, so six flags are set
  // while only the five others are counted.
  std::vector<int> visited(6, 0), faces(6, -1);
  int count = 0;
  EXPECT_EQ(JkFaceVstAdjFcs(t.get(), c.shell, 0, visited.data(), &count, faces.data()), 0);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(std::count(visited.begin(), visited.end(), 1), 6);
  {
    // With the version at 2299 the face array may be null: the walk still marks all six faces but
    // leaves count at 0.
    FtrVersion v(2299);
    std::fill(visited.begin(), visited.end(), 0);
    count = 0;
    EXPECT_EQ(JkFaceVstAdjFcs(t.get(), c.shell, 0, visited.data(), &count, nullptr), 0);
    EXPECT_EQ(count, 0);  // no face array: nothing counted
    EXPECT_EQ(std::count(visited.begin(), visited.end(), 1), 6);
    std::fill(visited.begin(), visited.end(), 0);
    std::fill(faces.begin(), faces.end(), -1);
    EXPECT_EQ(JkFaceVstAdjFcs(t.get(), c.shell, 0, visited.data(), &count, faces.data()), 0);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(std::count(faces.begin(), faces.end(), 0), 0);  // the start face is not listed
  }
  // A walk that starts from a deleted face is refused.
  At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, 0)->mod = JK_TT_DELETED;
  std::fill(visited.begin(), visited.end(), 0);
  count = 0;
  EXPECT_EQ(JkFaceVstAdjFcs(t.get(), c.shell, 0, visited.data(), &count, faces.data()), 1);
}

TEST_F(RefHeal, TheCubeIsClosedAndTheSheetOpen) {
  const Cube c = MakeCube(t.get());
  int st = -1;
  // The answer is the return value and the status comes through st, the other way round from most
  // calls here.
  EXPECT_EQ(JkShlIsClsd(t.get(), c.shell, &st), 1);
  EXPECT_EQ(st, 0);
  const HoledFace h = MakeHoledFace(t.get());
  EXPECT_EQ(JkShlIsClsd(t.get(), h.shell, &st), 0);
  EXPECT_EQ(st, 0);
  At<JsShell>(t->tbl_shell, c.shell)->mod = JK_TT_DELETED;
  // A deleted shell also answers 0, like an open one. Only st tells the two apart, so it has to be
  // read before the answer is used.
  EXPECT_EQ(JkShlIsClsd(t.get(), c.shell, &st), 0);
  EXPECT_EQ(st, 1);
}

// ---- boxes from geometry -----------------------------------------------------------------

TEST_F(RefHeal, ALoopBoxOfLinesHasNoMarginAndOfFreeCurvesOne) {
  const Cube c = MakeCube(t.get());
  JsLoop* lp = Loop(c.loop[kTop]);
  // A wrong upper u limit, which the call has to bring back to 1.0 from the curves.
  lp->box[1] = 3.0;
  EXPECT_EQ(JkLoopSetUVBox(t.get(), c.loop[kTop], 1), 0);
  lp = Loop(c.loop[kTop]);
  EXPECT_EQ(lp->box[0], 0.0);
  EXPECT_EQ(lp->box[1], 1.0);
  EXPECT_EQ(lp->mod, JK_TT_MODIFIED);
  // A box within 1e-12 is not written again.
  lp->mod = JK_TT_UN_MODIFIED;
  lp->box[1] = 1.0 + 1e-13;
  EXPECT_EQ(JkLoopSetUVBox(t.get(), c.loop[kTop], 1), 0);
  EXPECT_EQ(Loop(c.loop[kTop])->mod, JK_TT_UN_MODIFIED);
  // Curves of the free kind get ten times the point tolerance over the
  // surface's unit derivatives.
  for (int p = 0; p < 4; ++p)
    At<JsLocGeomDat>(t->list_geom, PEdge(c.loop[kTop], p)->uvcv)->geom_ent.crv->kind = JK_CRV_FREE;
  // With the point tolerance at 1e-6 and a surface derivative of length 1, the margin is 10 * 1e-6
  // / 1 = 1e-5: the low end 0 becomes -1e-5 and the high end 1 becomes 1 + 1e-5.
  EXPECT_EQ(JkLoopSetUVBox(t.get(), c.loop[kTop], 0), 0);
  EXPECT_NEAR(Loop(c.loop[kTop])->box[0], -1e-5, 1e-12);
  EXPECT_NEAR(Loop(c.loop[kTop])->box[3], 1.0 + 1e-5, 1e-12);
}

TEST_F(RefHeal, FaceLimitsAreThePartOfTheSurfaceItsLoopsSpan) {
  const HoledFace h = MakeHoledFace(t.get());
  double box[6];
  // The call hands back a newly made surface, which the caller has to free.
  JsNurbSurf* part = nullptr;
  const JsXRef2 ref{h.shell, h.face};
  EXPECT_EQ(JkFaceGetLim(t.get(), &ref, 0, box, &part), 0);
  EXPECT_NEAR(box[0], 0.0, 1e-9);
  EXPECT_NEAR(box[1], 2.0, 1e-9);
  EXPECT_NEAR(box[2], 0.0, 1e-9);
  EXPECT_NEAR(box[3], 1.0, 1e-9);
  ASSERT_NE(part, nullptr);
  JkSrfFree(&part);
  // The shell box is the union of its faces' limits.
  At<JsShell>(t->tbl_shell, h.shell)->box[1] = -7.0;
  // The face spans x from 0 to 2, so the false upper limit of -7 is replaced by 2.
  EXPECT_EQ(JkShlSetBndBox(t.get(), h.shell), 0);
  EXPECT_NEAR(At<JsShell>(t->tbl_shell, h.shell)->box[1], 2.0, 1e-9);
}

}  // namespace
