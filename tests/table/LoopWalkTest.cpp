// The loop walk in its result forms, loop edges, loop limits and boxes, and
// the entity lists of faces, loops and shells.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "geom/GeomProfile.h"
#include "query/EntLists.h"
#include "table/LoopLim.h"
#include "table/TtEntLists.h"
#include "table/TtGeom.h"

using namespace tttest;

namespace {

class LoopWalk : public ::testing::Test {
 protected:
  // The table is deleted by hand because members outlive this call: the block count compared next
  // would otherwise still include it. A test that keeps a list, curve or array it was handed fails
  // here.
  void TearDown() override {
    JkTopTabDel(t.get());
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  JsPreEdge* Pe(int loop, int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, i); }
  // The pre-edge indices of a loop in walk order. The caller owns the reference array, so it is
  // freed here once the indices are copied out. The a of a reference is the loop and b the
  // pre-edge.
  std::vector<int> Order(int loop) {
    int n = -1;
    JsXRef2* refs = nullptr;
    EXPECT_EQ(JkLoopGetPEdgs(JK_LPPE_XREFS, t.get(), loop, &n, reinterpret_cast<void**>(&refs)), 0);
    std::vector<int> out;
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(refs[k].a, loop);
      out.push_back(refs[k].b);
    }
    JkMemFree(&refs);
    return out;
  }
  // Must stay declared before the table: members are initialised in order, and the count has to be
  // taken before the table allocates anything.
  const long live = JkMemTestLiveBlocks();
  Table t;
};

using tttest::Ints;

}  // namespace

TEST_F(LoopWalk, ModesGiveTheChainInLoopOrder) {
  Cube c = MakeCube(t.get());
  const int lp = c.loop[2];
  // Start the chain at pre-edge 2 by deleting 0 and 1 from it.
  Pe(lp, 0)->mod = JK_TT_DELETED;
  Pe(lp, 1)->mod = JK_TT_DELETED;
  // Pre-edge 3 has to lead back to a live one, as a chain that runs into a deleted pre-edge makes
  // the walk fail.
  Pe(lp, 3)->next = 2;
  EXPECT_EQ(Order(lp), (std::vector<int>{2, 3}));
  int n = -1;
  // Starts out non-null, so that the null expected below shows that the count form clears it.
  void* out = reinterpret_cast<void*>(&n);
  EXPECT_EQ(JkLoopGetPEdgs(JK_LPPE_COUNT, t.get(), lp, &n, &out), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(out, nullptr);
  JsPreEdge* copies = nullptr;
  ASSERT_EQ(JkLoopGetPEdgs(JK_LPPE_COPIES, t.get(), lp, &n, reinterpret_cast<void**>(&copies)), 0);
  ASSERT_EQ(n, 2);
  // In a copy, next is the pre-edge's own index in the list and not the stored link: record 3
  // links to 2, yet its copy says 3.
  EXPECT_EQ(copies[0].next, 2);
  EXPECT_EQ(copies[1].next, 3);
  EXPECT_EQ(copies[1].edg_indx, Pe(lp, 3)->edg_indx);
  JkMemFree(&copies);
  JsPreEdge** recs = nullptr;
  ASSERT_EQ(JkLoopGetPEdgs(JK_LPPE_RECORDS, t.get(), lp, &n, reinterpret_cast<void**>(&recs)), 0);
  // These are the table's own records, so only the array of pointers is freed.
  EXPECT_EQ(recs[0], Pe(lp, 2));
  JkMemFree(&recs);
  JsNurbCurv** crvs = nullptr;
  ASSERT_EQ(JkLoopGetPEdgs(JK_LPPE_CURVES, t.get(), lp, &n, reinterpret_cast<void**>(&crvs)), 0);
  ASSERT_EQ(n, 2);
  // The knot pointers are compared, not the knot values: the curves handed out share the knot
  // array of the table's curves. Each curve is released before the array that holds them.
  EXPECT_EQ(crvs[1]->kv.knots, At<JsLocGeomDat>(t->list_geom, Pe(lp, 3)->uvcv)->geom_ent.crv->kv.knots);
  for (int k = 0; k < n; ++k) JkCrvFree(&crvs[k]);
  JkMemFree(&crvs);
  // An unknown mode is no error; it answers 0 with an empty result.
  EXPECT_EQ(JkLoopGetPEdgs(9, t.get(), lp, &n, &out), 0);
  EXPECT_EQ(n, 0);
}

TEST_F(LoopWalk, ChainEndsAtAVisitedOrMissingPreEdgeAndFailsOnADeletedOne) {
  Cube c = MakeCube(t.get());
  const int lp = c.loop[4];
  Pe(lp, 2)->next = 1;  // 0 -> 1 -> 2 -> 1: ends at the repeat
  EXPECT_EQ(Order(lp), (std::vector<int>{0, 1, 2}));
  Pe(lp, 1)->next = 7;  // past the list
  EXPECT_EQ(Order(lp), (std::vector<int>{0, 1}));
  // With the link restored the walk goes 0, 1 and then meets the deleted 2. That is a failure,
  // whereas a link past the list just ended the chain.
  Pe(lp, 1)->next = 2;
  Pe(lp, 2)->mod = JK_TT_DELETED;
  int n = -1;
  EXPECT_EQ(JkLoopGetPEdgs(JK_LPPE_COUNT, t.get(), lp, &n, nullptr), 1);
  // With no live pre-edge there is nowhere to start, which counts as an empty chain and not as a
  // failure.
  for (int i = 0; i < 4; ++i) Pe(lp, i)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkLoopGetPEdgs(JK_LPPE_COUNT, t.get(), lp, &n, nullptr), 0);
  EXPECT_EQ(n, 0);
}

TEST_F(LoopWalk, ProfileModeGivesTheEditingLayersProfileLoop) {
  Cube c = MakeCube(t.get());
  int n = 0;
  void* out = nullptr;
  ASSERT_EQ(JkLoopGetPEdgs(JK_LPPE_PROFILE, t.get(), c.loop[0], &n, &out), 0);
  JsPrfLoop* prf = static_cast<JsPrfLoop*>(out);
  ASSERT_NE(prf, nullptr);
  EXPECT_EQ(prf->loop, c.loop[0]);
  EXPECT_EQ(prf->next, nullptr);
  EXPECT_EQ(prf->inner, nullptr);
  ASSERT_EQ(prf->bnd.count, 4);
  for (int k = 0; k < 4; ++k) EXPECT_NE(prf->bnd.elems[k].crv, nullptr);
  EXPECT_EQ(YeLoopGenFreeLoopAndCurves(&prf), 0);
  // A loop without live pre-edges has no profile: nothing is handed out.
  for (int i = 0; i < 4; ++i) Pe(c.loop[0], i)->mod = JK_TT_DELETED;
  // out still holds the address of the profile freed above, so the null expected next shows that
  // the failing call resets it. The count form answers 0 for such a loop; this form answers 1.
  EXPECT_EQ(JkLoopGetPEdgs(JK_LPPE_PROFILE, t.get(), c.loop[0], &n, &out), 1);
  EXPECT_EQ(out, nullptr);
}

TEST_F(LoopWalk, LoopEdgesAreAppendedOrKeyed) {
  Cube c = MakeCube(t.get());
  JsListObj* plain = nullptr;
  // A list made with 2 takes the edges in loop order and is read by position.
  ASSERT_EQ(JkListMk(2, sizeof(JsXRef2), 4, 4, 0, &plain), 0);
  ASSERT_EQ(JkLoopGetEdges(t.get(), c.loop[1], plain), 0);
  ASSERT_EQ(plain->count, 4);
  for (int k = 0; k < 4; ++k) {
    JsXRef2 r{};
    JkListGet(plain, k, &r);
    EXPECT_EQ(r.a, -1);
    EXPECT_EQ(r.b, Pe(c.loop[1], k)->edg_indx);
  }
  JsListObj* keyed = nullptr;
  // A list made with 0 files each reference under its edge index, so the lookup below passes e and
  // not a position.
  ASSERT_EQ(JkListMk(0, sizeof(JsXRef2), 4, 4, 0, &keyed), 0);
  ASSERT_EQ(JkLoopGetEdges(t.get(), c.loop[1], keyed), 0);
  ASSERT_EQ(keyed->count, 4);
  const int e = Pe(c.loop[1], 2)->edg_indx;
  JsXRef2 r{};
  EXPECT_EQ(JkListGet(keyed, e, &r), 0);
  EXPECT_EQ(r.b, e);
  JkListDel(&plain);
  JkListDel(&keyed);
}

TEST_F(LoopWalk, LoopLimitsMergeSiblingsAndInnerLoopsOnRequest) {
  HoledFace h = MakeHoledFace(t.get());
  // Only the stored box is changed; the curves of the hole stay where they are, which the tight
  // box below relies on.
  At<JsLoop>(t->tbl_loop, h.hole)->box[1] = 5.0;  // an inner box reaching out
  double box[4] = {0, 0, 0, 0};
  ASSERT_EQ(JkLoopGetLim(t.get(), h.outer, 1, 0, box), 0);
  EXPECT_EQ(box[1], 2.0);
  ASSERT_EQ(JkLoopGetLim(t.get(), h.outer, 1, 1, box), 0);
  EXPECT_EQ(box[1], 5.0);
  // With the third argument 0 the limits passed in are grown, not replaced: -7 is already below
  // the loop and stays, while -6 rises to 2.0.
  double grown[4] = {-7, -6, 0, 0};
  ASSERT_EQ(JkLoopGetLim(t.get(), h.outer, 0, 0, grown), 0);
  EXPECT_EQ(grown[0], -7.0);
  EXPECT_EQ(grown[1], 2.0);
  // A cyclic sibling chain is refused.
  At<JsLoop>(t->tbl_loop, h.outer)->lp_nxt = h.outer;
  EXPECT_EQ(JkLoopGetLim(t.get(), h.outer, 1, 0, box), 1);
  At<JsLoop>(t->tbl_loop, h.outer)->lp_nxt = -1;
  // The stored box of the hole still ends at 5.0, so the 1.5 expected here cannot come from it.
  ASSERT_EQ(JkLoopGtTiteBox(t.get(), h.hole, 0, box), 0);
  EXPECT_DOUBLE_EQ(box[0], 0.5);
  EXPECT_DOUBLE_EQ(box[1], 1.5);
  EXPECT_DOUBLE_EQ(box[2], 0.25);
  EXPECT_DOUBLE_EQ(box[3], 0.75);
  // No loop is no error: the box comes back empty, with a lower limit of 1e20 that any real limit
  // would replace.
  ASSERT_EQ(JkLoopGtTiteBox(t.get(), -1, 0, box), 0);
  EXPECT_EQ(box[0], 1e20);
}

TEST_F(LoopWalk, FaceLoopAndShellListsHoldEachEntityOnce) {
  Cube c = MakeCube(t.get());
  JsListObj* edges = nullptr;
  ASSERT_EQ(JkFaceGetEdges(t.get(), c.shell, c.face[0], &edges), 0);
  EXPECT_EQ(edges->kind, 2);
  EXPECT_EQ(Ints(edges).size(), 4u);
  // A reused list is emptied first.
  ASSERT_EQ(JkFaceGetEdges(t.get(), c.shell, c.face[1], &edges), 0);
  EXPECT_EQ(Ints(edges).size(), 4u);
  // A face index past the cube's six fails, and the list passed in is not kept: the pointer comes
  // back null.
  EXPECT_NE(JkFaceGetEdges(t.get(), c.shell, 30, &edges), 0);
  EXPECT_EQ(edges, nullptr);

  JsListObj* vtx = nullptr;
  ASSERT_EQ(JkLoopGetVtx(t.get(), c.loop[0], &vtx), 0);
  // Unlike the face call, this one adds to the list it is given: 4 bottom and 4 top vertices make
  // 8. The side loop tried next brings only vertices already held.
  ASSERT_EQ(JkLoopGetVtx(t.get(), c.loop[1], &vtx), 0);
  EXPECT_EQ(vtx->count, 8);  // bottom and top share no vertex
  ASSERT_EQ(JkLoopGetVtx(t.get(), c.loop[2], &vtx), 0);
  EXPECT_EQ(vtx->count, 8);
  JkListDel(&vtx);

  JsListObj* all = nullptr;
  ASSERT_EQ(JkShlGetEdges(t.get(), c.shell, JK_SHL_EDGES_ALL, &all), 0);
  EXPECT_EQ(Ints(all), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  JsListObj* open = nullptr;
  ASSERT_EQ(JkShlGetEdges(t.get(), c.shell, JK_SHL_EDGES_OPEN, &open), 0);
  // In the closed cube every edge lies between two faces, so none is open.
  EXPECT_EQ(open->count, 0);
  JsListObj* byFace = nullptr;
  ASSERT_EQ(JkShlGetEdges(t.get(), c.shell, JK_SHL_EDGES_BY_FACE, &byFace), 0);
  // Six faces with four edges each give 24 uses, but an edge is listed only at its first one,
  // which leaves 12.
  EXPECT_EQ(byFace->count, 12);
  // The bottom face lists its four edges first.
  const std::vector<int> listed = Ints(byFace);
  const std::vector<int> first(listed.begin(), listed.begin() + 4);
  JkFaceGetEdges(t.get(), c.shell, c.face[0], &edges);
  EXPECT_EQ(first, Ints(edges));
  JkListDel(&all);
  JkListDel(&open);
  JkListDel(&byFace);
  JkListDel(&edges);
}
