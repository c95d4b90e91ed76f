// The non-manifold edge and vertex splits: edges of more than two pre-images
// split into matched pairs, vertices of several fans split into one vertex a
// fan.
#include <gtest/gtest.h>

#include "TableImage.h"
#include "TtApex.h"
#include "repair/EdgSplitNonManifold.h"
#include "edit/VtxSplitNonManifold.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"
#include "table/TtAttrGrp.h"

using namespace tttest;

namespace {

// The shell of the face of pre-image k of the edge.
int ShellOfImage(JsApplTopTable* tt, int edge, int k) {
  // A pre-image is a pair of indices: a is the loop in the loop table, b the pre-edge within that
  // loop's list_uvcv. The face_indx of the loop is a pair too, whose a is the shell, so the shell
  // is reached without reading the face.
  const JsXRef2 r = *At<JsXRef2>(At<JsEdge>(tt->tbl_edge, edge)->list_img, k);
  return At<JsLoop>(tt->tbl_loop, r.a)->face_indx.a;
}

// Two unit boxes sharing the edge x = 1, y = 1, z in [0, 1]: [0, 1]^3 and
// [1, 2] x [1, 2] x [0, 1], in two shells or in one. The shared edge.
int TwoBoxesOnAnEdge(JsApplTopTable* tt, bool oneShell, int shells[2]) {
  // Both boxes are made through one Builder, so that the edge and its end vertices are shared by
  // coordinates and not made twice. The edge then has four pre-images, two from the faces of each
  // box.
  Builder b(tt);
  shells[0] = PolyBox(b, 0, 1, 0, 1, 0, 1);
  if (oneShell) {
    // With one shell both entries name it, and the second box only adds its faces to that shell.
    shells[1] = shells[0];
    PolyBoxFaces(b, shells[0], 1, 2, 1, 2, 0, 1);
  } else {
    shells[1] = PolyBox(b, 1, 2, 1, 2, 0, 1);
  }
  int dir = 0;
  // The vertices and the edge exist by now, so this call looks the edge up. The direction it gives
  // in dir is of no interest here.
  return b.Edge(b.Vertex({1, 1, 0}), b.Vertex({1, 1, 1}), &dir);
}

// The shells stand in the order of the edge's pre-image list, so entry k belongs to pre-image k. A
// shell is repeated once for each of its pre-images.
std::vector<int> ImageShells(JsApplTopTable* tt, int edge) {
  std::vector<int> out;
  for (int k = 0; k < JkTtCount(At<JsEdge>(tt->tbl_edge, edge)->list_img); ++k)
    out.push_back(ShellOfImage(tt, edge, k));
  return out;
}

}  // namespace

TEST_F(TableTest, EdgeSplitLeavesEdgesThatNeedNoSplit) {
  int shape = -1;
  MakeBox(t.get(), 0, 1, &shape);
  // Edge 1 gets a copy of its own first pre-image as a third one. By count alone it would be a
  // candidate for the split, so its degenerate type is what must hold the split back.
  At<JsEdge>(t->tbl_edge, 1)->type = JK_EDG_DEGEN;
  AppendRef(At<JsEdge>(t->tbl_edge, 1)->list_img, *At<JsXRef2>(At<JsEdge>(t->tbl_edge, 1)->list_img, 0));
  const std::string before = TableImage(t.get());
  struct Case {
    int edge;
    int status;
  };
  // Edge 0 has two pre-images, edge 1 is degenerate with three, edge 999
  // cannot be read.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{999, 1}}) {
    // Status 0 with an unchanged table means there was nothing to do, status 1 that the edge could
    // not be read. Comparing whole table images catches a stray change in any record the image
    // covers, not just in the edge.
    EXPECT_EQ(JkEdgeSplitNonManifold(t.get(), JgTolPoint, c.edge), c.status) << c.edge;
    EXPECT_EQ(TableImage(t.get()), before) << c.edge;
  }
  EXPECT_EQ(JkEdgeSplitNonManifold(nullptr, JgTolPoint, 0), 1);
}

TEST_F(TableTest, EdgeSplitLeavesFourPreImagesInOneShell) {
  int shells[2];
  // All four pre-images lie in one shell here, so the shells alone do not tell which two belong
  // together. The call still answers 0 and must leave the edge whole.
  const int edge = TwoBoxesOnAnEdge(t.get(), true, shells);
  ASSERT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, edge)->list_img), 4);
  const std::string before = TableImage(t.get());
  EXPECT_EQ(JkEdgeSplitNonManifold(t.get(), JgTolPoint, edge), 0);  // no match needed, none installed
  EXPECT_EQ(TableImage(t.get()), before);
}

TEST_F(TableTest, EdgeSplitMovesEachMatchedPairToANewEdge) {
  int shells[2];
  const int edge = TwoBoxesOnAnEdge(t.get(), false, shells);
  const int edges = JkTtCount(t->tbl_edge);
  // The curve record and its use count are noted before the split, because the new edge is to
  // share the record: the count must rise by exactly one, with no copy of the curve made.
  const int geom = At<JsEdge>(t->tbl_edge, edge)->geom_idx;
  const int uses = At<JsLocGeomDat>(t->list_geom, geom)->cnt;
  ASSERT_EQ(JkEdgeSplitNonManifold(t.get(), JgTolPoint, edge), 0);
  ASSERT_EQ(JkTtCount(t->tbl_edge), edges + 1);
  // New edges are appended, so the old count is the index of the new one.
  const int ne = edges;
  const std::vector<int> kept = ImageShells(t.get(), edge), moved = ImageShells(t.get(), ne);
  ASSERT_EQ(kept.size(), 2u);
  ASSERT_EQ(moved.size(), 2u);
  // Which of the two shells stays on the old edge is left open. The test asks only that each pair
  // lies within one shell and that the two pairs lie in different ones.
  EXPECT_EQ(kept[0], kept[1]);
  EXPECT_EQ(moved[0], moved[1]);
  EXPECT_NE(kept[0], moved[0]);
  const JsEdge* n = At<JsEdge>(t->tbl_edge, ne);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  EXPECT_EQ(n->mod, JK_TT_ADDED);
  EXPECT_EQ(n->db_idx, -1);
  EXPECT_EQ(n->geom_idx, geom);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, geom)->cnt, uses + 1);
  EXPECT_EQ(n->vertices[0], e->vertices[0]);
  EXPECT_EQ(n->vertices[1], e->vertices[1]);
  EXPECT_EQ(e->mod, JK_TT_ADDED);  // the builder's records are ADDED
  // Here k serves twice: as the position of a pre-image of the new edge and as the number of an
  // end vertex. Both have two values.
  for (int k = 0; k < 2; ++k) {
    const JsXRef2 r = *At<JsXRef2>(n->list_img, k);
    // The link must hold both ways. The new edge lists the pre-edge, and the pre-edge's edg_indx
    // must have moved from the old edge to the new one.
    EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r.a)->list_uvcv, r.b)->edg_indx, ne);
    // Both edges keep the same end vertices, so each vertex must list the old and the new edge
    // once: a missing entry or a duplicate would fail here.
    const std::vector<int> vedges = Ints(At<JsVertex>(t->tbl_vrtx, n->vertices[k])->edges);
    EXPECT_EQ(std::count(vedges.begin(), vedges.end(), ne), 1);
    EXPECT_EQ(std::count(vedges.begin(), vedges.end(), edge), 1);
  }
}

TEST_F(TableTest, EdgeSplitTakesOutASlitInnerLoopFirst) {
  int shape = -1;
  const int shell = MakeBox(t.get(), 0, 1, &shape);
  const int edge = 0;
  JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  // The reference is copied by value, since the edge's pre-image list is appended to below.
  const JsXRef2 use = *At<JsXRef2>(e->list_img, 0);
  const JsXRef2 face = At<JsLoop>(t->tbl_loop, use.a)->face_indx;
  // An inner loop of the first face of two pre-edges along the edge, there
  // and back.
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = face;
  const int slit = Append<JsLoop>(t->tbl_loop, 4, &lp);
  // The slit is hung into the face as the inner loop of the loop that uses the edge. The split has
  // to undo this link when it deletes the slit.
  At<JsLoop>(t->tbl_loop, use.a)->lp_in = slit;
  for (int k = 0; k < 2; ++k) {
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.edg_indx = edge;
    pe.loop_index = slit;
    // The two pre-edges form a closed ring: 0 is followed by 1, and 1 by 0.
    pe.next = 1 - k;
    pe.edge_dir = k == 0 ? 1 : -1;
    pe.loop_dir = 1;
    pe.uvcv = -1;
    const int idx = Append<JsPreEdge>(At<JsLoop>(t->tbl_loop, slit)->list_uvcv, 5, &pe);
    // Each slit pre-edge is entered in the edge's list as well, which takes it from the box's two
    // pre-images to four.
    AppendRef(At<JsEdge>(t->tbl_edge, edge)->list_img, {slit, idx});
  }
  ASSERT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, edge)->list_img), 4);
  const int edges = JkTtCount(t->tbl_edge);
  EXPECT_EQ(JkEdgeSplitNonManifold(t.get(), JgTolPoint, edge), 0);
  // With the slit gone its two pre-images are gone too, and the edge is back at 4 - 2 = 2. Nothing
  // is left to split, so the edge count stays the same.
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, slit)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, use.a)->lp_in, -1);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, edge)->list_img), 2);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
  EXPECT_EQ(shell, face.a);
}

// The tests of this fixture start from the shared edge of two boxes in two shells, so pre-image
// positions 0 to 3 are valid.
class SplitOffPair : public TableTest {
 protected:
  void SetUp() override { edge = TwoBoxesOnAnEdge(t.get(), false, shells); }
  int shells[2];
  int edge = -1;
};

TEST_F(SplitOffPair, TheNewEdgeOwnsNothingOfTheOld) {
  YcTtAttrGrpBackPtr* grp = nullptr;
  ASSERT_EQ(JkTtAttrGrpMk(&grp), 0);
  JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  // The old edge's attribute is the first use of the group. The split must give the new edge an
  // attribute of its own in the same group, which brings the group's count to 2.
  ASSERT_EQ(TtBaseAddAttr(e, JkTtAttrGrpNew(9, 3, 1, grp)), 0);
  int marker = 0;
  e->app = {7, &marker};
  // These values differ from -1, so the checks below can tell a reset from a field that was never
  // touched.
  e->tol = 0.5;
  e->exact = 1;
  e->cont = 1;
  // Copies taken before the split, which removes two entries from the list and closes the gaps.
  const std::vector<JsXRef2> imgs = {*At<JsXRef2>(e->list_img, 0), *At<JsXRef2>(e->list_img, 1),
                                     *At<JsXRef2>(e->list_img, 2), *At<JsXRef2>(e->list_img, 3)};
  int ne = -5;
  ASSERT_EQ(EdgSplitOffPair(t.get(), edge, 3, 1, &ne), 0);
  ASSERT_EQ(ne, JkTtCount(t->tbl_edge) - 1);
  // The edge is fetched again, since the split has appended a record to the table that holds it.
  e = At<JsEdge>(t->tbl_edge, edge);
  const JsEdge* n = At<JsEdge>(t->tbl_edge, ne);
  EXPECT_EQ(n->app.kind, 0);
  EXPECT_EQ(n->app.data, nullptr);
  EXPECT_EQ(n->edge_rep, nullptr);
  EXPECT_NE(n->list_img, e->list_img);
  ASSERT_NE(n->attrs, nullptr);
  EXPECT_NE(n->attrs, e->attrs);
  EXPECT_EQ(n->attrs->cls, &JgTtAttrClassGrp);
  EXPECT_EQ(grp->count, 2);
  // Positions 3 then 1 in that order; 0 and 2 stay in order.
  ASSERT_EQ(JkTtCount(n->list_img), 2);
  EXPECT_EQ(*At<JsXRef2>(n->list_img, 0), imgs[3]);
  EXPECT_EQ(*At<JsXRef2>(n->list_img, 1), imgs[1]);
  ASSERT_EQ(JkTtCount(e->list_img), 2);
  EXPECT_EQ(*At<JsXRef2>(e->list_img, 0), imgs[0]);
  EXPECT_EQ(*At<JsXRef2>(e->list_img, 1), imgs[2]);
  EXPECT_EQ(e->tol, -1.0);
  EXPECT_EQ(e->exact, -1);
  EXPECT_EQ(e->cont, -1);
  EXPECT_EQ(n->tol, -1.0);
  // The data pointer refers to a local variable of this test, while the table lives on until the
  // fixture is torn down. It is cleared so that the table does not keep the address of a dead
  // variable.
  At<JsEdge>(t->tbl_edge, edge)->app = {0, nullptr};
}

TEST_F(SplitOffPair, BadPositionsChangeNothing) {
  const std::string before = TableImage(t.get());
  struct Case {
    int i, j;
  };
  // The cases are equal positions, one below the range, one just past the last position 3, and one
  // further out in the first argument.
  for (const Case& c : {Case{0, 0}, Case{-1, 2}, Case{0, 4}, Case{5, 1}}) {
    int ne = -5;
    EXPECT_EQ(EdgSplitOffPair(t.get(), edge, c.i, c.j, &ne), 1) << c.i << "," << c.j;
    // The output is written on failure too: it goes from the preset -5 to -1.
    EXPECT_EQ(ne, -1);
    EXPECT_EQ(TableImage(t.get()), before);
  }
  // An unreadable edge is refused with 1 even when no output is given.
  EXPECT_EQ(EdgSplitOffPair(t.get(), 999, 0, 1, nullptr), 1);
}

TEST_F(SplitOffPair, EachFailingAllocationLeavesTheTableAsItWas) {
  const std::string before = TableImage(t.get());
  // Round n lets the n-th allocation fail. The loop has no bound of its own: it ends in the first
  // round whose n lies beyond the last allocation of the split, which then succeeds.
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    int ne = -5;
    const int st = EdgSplitOffPair(t.get(), edge, 0, 2, &ne);
    // The failure is switched off before the checks, so that it can hit nothing but the split
    // itself.
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_NE(TableImage(t.get()), before);
      break;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(ne, -1) << n;
    // This must stop the test, because the next round works on the same table and would start from
    // a damaged one.
    ASSERT_EQ(TableImage(t.get()), before) << n;
  }
}

TEST_F(TableTest, VtxSplitGivesEachFanAtTheApexAVertex) {
  const Apex a = MakeApex(t.get());
  const std::vector<int> edgesBefore = Ints(At<JsVertex>(t->tbl_vrtx, a.apex)->edges);
  ASSERT_EQ(edgesBefore.size(), 8u);
  const int vertices = JkTtCount(t->tbl_vrtx);
  // The end of each edge at the apex, before the split.
  std::vector<int> apexEnd(JkTtCount(t->tbl_edge), -1);
  // An edge that does not touch the apex gets 1 here as well. That does no harm, since only the
  // entries of the upper pyramid's edges are read later.
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e)
    apexEnd[e] = At<JsEdge>(t->tbl_edge, e)->vertices[0] == a.apex ? 0 : 1;
  ASSERT_EQ(JkVtxSplitNonManifold(t.get(), a.apex), 0);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), vertices + 1);
  const int nv = vertices;
  const JsVertex* v = At<JsVertex>(t->tbl_vrtx, a.apex);
  const JsVertex* w = At<JsVertex>(t->tbl_vrtx, nv);
  EXPECT_EQ(w->pnt.x, v->pnt.x);
  EXPECT_EQ(w->pnt.y, v->pnt.y);
  EXPECT_EQ(w->pnt.z, v->pnt.z);
  EXPECT_EQ(w->shape_indx, a.shape);
  EXPECT_EQ(w->mod, JK_TT_ADDED);
  // The first four edges (the lower pyramid's) stay; the upper pyramid's move.
  const std::vector<int> lower(edgesBefore.begin(), edgesBefore.begin() + 4);
  const std::vector<int> upper(edgesBefore.begin() + 4, edgesBefore.end());
  std::vector<int> kept = Ints(v->edges), moved = Ints(w->edges);
  // The order of the edges within each vertex is left open, so both lists are sorted. They are
  // compared with slices of the old list, which therefore has to be ascending within each half.
  std::sort(kept.begin(), kept.end());
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(kept, lower);
  EXPECT_EQ(moved, upper);
  for (int e : upper) {
    const JsEdge* ed = At<JsEdge>(t->tbl_edge, e);
    // The moved edge must name the new vertex at the same end where it named the apex, so that its
    // direction is kept. The two checks after it make sure that neither end still names the apex.
    EXPECT_EQ(ed->vertices[apexEnd[e]], nv) << e;
    EXPECT_NE(ed->vertices[0], a.apex) << e;
    EXPECT_NE(ed->vertices[1], a.apex) << e;
  }
  EXPECT_EQ(v->tol, -1.0);
  // Each vertex now has one fan: a second split changes nothing.
  const std::string after = TableImage(t.get());
  EXPECT_EQ(JkVtxSplitNonManifold(t.get(), a.apex), 0);
  EXPECT_EQ(JkVtxSplitNonManifold(t.get(), nv), 0);
  EXPECT_EQ(TableImage(t.get()), after);
}

TEST_F(TableTest, VtxEdgeEndGroupsFindsTheTwoClosedFans) {
  const Apex a = MakeApex(t.get());
  std::vector<std::vector<JsEdgEnd>> fans;
  ASSERT_EQ(VtxEdgeEndGroups(t.get(), a.apex, &fans), 0);
  // The eight edge ends at the apex fall into two groups of four, one for each pyramid.
  ASSERT_EQ(fans.size(), 2u);
  EXPECT_EQ(fans[0].size(), 4u);
  EXPECT_EQ(fans[1].size(), 4u);
}

TEST_F(TableTest, VtxSplitLeavesVerticesItMustNotSplit) {
  {
    // A box corner: one fan.
    int shape = -1;
    MakeBox(t.get(), 0, 1, &shape);
  }
  int shells[2];
  // The second case needs a table of its own, because vertex 0 of the fixture's table must remain
  // a plain box corner.
  Table t2;
  const int shared = TwoBoxesOnAnEdge(t2.get(), false, shells);
  // Either end of the shared edge would do. While that edge has four pre-images, the vertex split
  // must answer 0 and leave the vertex as it is.
  const int end = At<JsEdge>(t2->tbl_edge, shared)->vertices[0];
  struct Case {
    JsApplTopTable* tt;
    int vtx;
    int status;
  };
  // A box corner, a vertex with an edge of four pre-images, one that
  // cannot be read.
  for (const Case& c : {Case{t.get(), 0, 0}, Case{t2.get(), end, 0}, Case{t.get(), 999, 1}}) {
    const std::string before = TableImage(c.tt);
    EXPECT_EQ(JkVtxSplitNonManifold(c.tt, c.vtx), c.status) << c.vtx;
    EXPECT_EQ(TableImage(c.tt), before) << c.vtx;
  }
  EXPECT_EQ(JkVtxSplitNonManifold(nullptr, 0), 1);
}

TEST_F(TableTest, VtxSplitOfTwoBoxesTouchingAtACorner) {
  Builder b(t.get());
  PolyBox(b, 0, 1, 0, 1, 0, 1);
  PolyBox(b, 1, 2, 1, 2, 1, 2);
  const int corner = b.Vertex({1, 1, 1});
  // The point (1, 1, 1) is the upper corner of the first box and the lower corner of the second.
  // Each box brings three edges to it, and the split must part the six into 3 and 3.
  ASSERT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, corner)->edges), 6);
  const int vertices = JkTtCount(t->tbl_vrtx);
  ASSERT_EQ(JkVtxSplitNonManifold(t.get(), corner), 0);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), vertices + 1);
  EXPECT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, corner)->edges), 3);
  EXPECT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, vertices)->edges), 3);
}

TEST_F(TableTest, VtxSplitFailsWhenAWalkDoesNotCloseInTime) {
  // The apex lists only one of its eight edges: the walk's limit is 2, and
  // the fan of four faces does not close within it.
  const Apex a = MakeApex(t.get());
  JsListObj* edges = At<JsVertex>(t->tbl_vrtx, a.apex)->edges;
  // Deleting count - 1 = 7 elements from position 1 on leaves only the first edge in the list.
  ASSERT_EQ(JkListDelElem(edges, 1, edges->count - 1), 0);
  const std::string before = TableImage(t.get());
  // The alerts are compared by difference, so that those raised by earlier tests do not matter.
  const int alerts = TopoAlertCount(TOPO_ERR_NO_MANIFOLD);
  EXPECT_EQ(JkVtxSplitNonManifold(t.get(), a.apex), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_MANIFOLD), alerts + 1);
  EXPECT_EQ(TableImage(t.get()), before);
}

TEST(NonManifoldAllocWalk, EachFailingAllocationGivesOneAndLeaksNothing) {
  // The vertex split of the apex and the edge split of two boxes on an edge;
  // each walk fails the operation's allocations one by one on a fresh table.
  struct Case {
    const char* what;
    int (*make)(JsApplTopTable* tt);
    int (*run)(JsApplTopTable* tt, int target);
  };
  const Case cases[] = {
      {"vertex", [](JsApplTopTable* tt) { return MakeApex(tt).apex; },
       [](JsApplTopTable* tt, int v) { return JkVtxSplitNonManifold(tt, v); }},
      {"edge",
       [](JsApplTopTable* tt) {
         int shells[2];
         return TwoBoxesOnAnEdge(tt, false, shells);
       },
       [](JsApplTopTable* tt, int e) { return JkEdgeSplitNonManifold(tt, JgTolPoint, e); }},
  };
  for (const Case& c : cases) {
    // The live blocks are counted before any table of this case exists. The table of a round is
    // destroyed at the end of the inner block, so the count must be back at this value whether the
    // operation failed or not.
    const long live = JkMemTestLiveBlocks();
    for (long n = 1;; ++n) {
      int st = 0;
      {
        Table t;
        // The table is built before the failure is armed, so n counts the allocations of the
        // operation alone.
        const int target = c.make(t.get());
        JkMemTestFailAt(n);
        st = c.run(t.get(), target);
        JkMemTestFailAt(0);
      }
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << c.what << " " << n;
      if (st == 0) {
        // Success in the first round would mean that no allocation was ever made to fail, and the
        // walk would have proved nothing.
        EXPECT_GT(n, 1) << c.what;
        break;
      }
      ASSERT_EQ(st, 1) << c.what << " " << n;
    }
  }
}
