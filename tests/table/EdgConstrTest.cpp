// Edge construction: pre-edge references of an edge, degenerate edges, the
// vertex found or made from a list, the geometry makers and loops built from
// profiles of parameter-space curves.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "core/JkMem.h"
#include "edit/EdgPEdgRef.h"
#include "edit/EntMk.h"
#include "edit/EntMkGeom.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// Copies the edge's pre-image references in list order, so comparing the result checks order as
// well as content. Each reference is a loop index and a position in that loop's pre-edge list.
std::vector<JsXRef2> Imgs(JsApplTopTable* tt, int edge) {
  std::vector<JsXRef2> out;
  const JsEdge* e = At<JsEdge>(tt->tbl_edge, edge);
  for (int i = 0; i < JkTtCount(e->list_img); ++i) out.push_back(*At<JsXRef2>(e->list_img, i));
  return out;
}

// A plain edge record (UN_MODIFIED, no pre-image list) appended to the table.
int PlainEdge(JsApplTopTable* tt) {
  JsEdge e{};
  JkTopTabObjInit(JK_TT_EDGE, JK_TT_UN_MODIFIED, &e);
  e.mod = JK_TT_UN_MODIFIED;
  // The tolerance 0.5 and the sorted flag 1 differ from the values an edit writes (-1.0 and 0), so
  // a test can tell a reset field from an untouched one.
  e.tol = 0.5;
  e.sorted = 1;
  return Append<JsEdge>(tt->tbl_edge, JK_TT_EDGE, &e);
}

}  // namespace

TEST_F(TableTest, AddingAPreEdgeReferenceTwiceKeepsOneEntry) {
  // The two versions lie on either side of the step at 2000, from which adding a reference also
  // clears the sorted flag. Each round appends an edge of its own to the same table.
  for (int version : {1990, 2000}) {
    FtrVersion v(version);
    const int e = PlainEdge(t.get());
    const JsXRef2 ref{3, 1};
    ASSERT_EQ(JkEdgAddPEdgRf(t.get(), e, &ref), 0);
    JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    ASSERT_NE(rec->list_img, nullptr);
    EXPECT_EQ(rec->mod, JK_TT_MODIFIED);
    EXPECT_EQ(rec->tol, -1.0);
    EXPECT_EQ(rec->sorted, version >= 2000 ? 0 : 1);
    // Set back by hand so that a second write would show. Only the round at 2000 can tell, since
    // at 1990 the flag never left 1.
    rec->sorted = 1;
    EXPECT_EQ(JkEdgAddPEdgRf(t.get(), e, &ref), 0);
    EXPECT_EQ(rec->sorted, 1);  // nothing changed the second time
    const JsXRef2 other{3, 2};
    EXPECT_EQ(JkEdgAddPEdgRf(t.get(), e, &other), 0);
    // Three calls leave two entries, {3, 1} and {3, 2}, in the order of adding.
    EXPECT_EQ(Imgs(t.get(), e), (std::vector<JsXRef2>{ref, other}));
  }
}

TEST_F(TableTest, DereferencingThePreEdges) {
  struct Case {
    bool listed;  // the reference is in the list
    int others;   // further references
    // With 1 the edge is DELETED once its list runs empty. A reference that remains keeps it live,
    // as the third row shows.
    int deleteFlag;
    int mod;    // the edge's state after
    int count;  // entries left
  };
  const Case cases[] = {
      {true, 0, 1, JK_TT_DELETED, 0},
      {true, 0, 0, JK_TT_MODIFIED, 0},
      {true, 1, 1, JK_TT_MODIFIED, 1},
      {false, 1, 1, JK_TT_MODIFIED, 1},  // the cleared tolerance alone marks the edge
  };
  for (const Case& c : cases) {
    const int e = PlainEdge(t.get());
    const JsXRef2 ref{1, 0}, other{2, 0};
    JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    // The list does not exist yet on a plain edge; the first append makes it through the pointer
    // passed in.
    if (c.listed) AppendRef(rec->list_img, ref);
    for (int k = 0; k < c.others; ++k) AppendRef(rec->list_img, other);
    if (!rec->list_img) AppendRef(rec->list_img, other);
    // The last row depends on a tolerance other than -1: its list keeps its one entry, so clearing
    // the tolerance is the only change that can mark the edge.
    rec->tol = 0.5;
    EXPECT_EQ(JkEdgeDrefPedg(t.get(), &ref, e, c.deleteFlag), 0);
    rec = At<JsEdge>(t->tbl_edge, e);
    EXPECT_EQ(rec->mod, c.mod) << c.listed << c.others << c.deleteFlag;
    EXPECT_EQ(JkTtCount(rec->list_img), c.count);
    // The tolerance is checked on live edges only; what a DELETED record holds there is left open.
    if (c.mod != JK_TT_DELETED) {
      EXPECT_EQ(rec->tol, -1.0);
    }
  }
}

// With no list at all, flag 0 leaves even the state alone, unlike a list that merely lacks the
// reference. Flag 1 still deletes the edge, and index 9, past the single edge, is an error.
TEST_F(TableTest, DereferencingAnEdgeWithoutReferences) {
  const int e = PlainEdge(t.get());
  const JsXRef2 ref{1, 0};
  EXPECT_EQ(JkEdgeDrefPedg(t.get(), &ref, e, 0), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkEdgeDrefPedg(t.get(), &ref, e, 1), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_DELETED);
  EXPECT_NE(JkEdgeDrefPedg(t.get(), &ref, 9, 1), 0);
}

TEST_F(TableTest, DegenerateEdgeAtAVertex) {
  int v = -1, e = -1;
  const JsPoint p{1, 2, 3};
  ASSERT_EQ(JkVtxMkUnique(t.get(), &p, 0, &v), 0);
  ASSERT_EQ(JkEdgMkDegen(t.get(), v, &e), 0);
  const JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
  EXPECT_EQ(rec->type, JK_EDG_DEGEN);
  EXPECT_EQ(rec->mod, JK_TT_ADDED);
  EXPECT_EQ(rec->vertices[0], v);
  EXPECT_EQ(rec->vertices[1], v);
  EXPECT_EQ(rec->interval[0], 0.0);
  EXPECT_EQ(rec->interval[1], 1.0);
  EXPECT_EQ(rec->geom_idx, -1);
  // The list must exist though it is empty: a missing list and an empty one are different states
  // of an edge.
  ASSERT_NE(rec->list_img, nullptr);
  EXPECT_EQ(rec->list_img->count, 0);
  // Both ends are the same vertex, yet it lists the edge once.
  EXPECT_EQ(Ints(At<JsVertex>(t->tbl_vrtx, v)->edges), (std::vector<int>{e}));
}

TEST_F(TableTest, VertexFromAListTakesTheFirstLiveOneOfTheShape) {
  const JsPoint p{0, 0, 0};
  int v[4];
  const JsPoint at[4] = {{0, 0, 0}, {0.0005, 0, 0}, {0, 0, 0}, {0.0002, 0, 0}};
  const int shape[4] = {1, 0, 0, 0};
  // Every call adds a record, even for v2, which coincides with v0. The four vertices take the
  // indices 0 to 3, which the new indices 4 and 5 below rely on.
  for (int k = 0; k < 4; ++k) ASSERT_EQ(JkVtxMkUnique(t.get(), &at[k], shape[k], &v[k]), 0);
  JsListObj* list = nullptr;
  for (int k : {0, 1, 2, 3}) AppendInt(list, v[k]);
  int out = -1;
  // v0 is of another shape; v1 qualifies before the nearer v2.
  ASSERT_EQ(JkVtxMkCkLst(t.get(), list, &p, 0.001, 0, &out), 0);
  EXPECT_EQ(out, v[1]);
  At<JsVertex>(t->tbl_vrtx, v[1])->mod = JK_TT_DELETED;
  ASSERT_EQ(JkVtxMkCkLst(t.get(), list, &p, 0.001, 0, &out), 0);
  EXPECT_EQ(out, v[2]);
  // Only the vertex of the other shape lies at the point: a new vertex.
  JsListObj* only = nullptr;
  AppendInt(only, v[0]);
  ASSERT_EQ(JkVtxMkCkLst(t.get(), only, &p, 0.001, 0, &out), 0);
  EXPECT_EQ(out, 4);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, out)->shape_indx, 0);
  // A distance equal to the tolerance does not qualify.
  JsListObj* three = nullptr;
  AppendInt(three, v[3]);
  // v3 lies 0.0002 from the point and the tolerance is 0.0002. The comparison is strict, so vertex
  // 5 is made instead.
  ASSERT_EQ(JkVtxMkCkLst(t.get(), three, &p, 0.0002, 0, &out), 0);
  EXPECT_EQ(out, 5);
  // A list entry that names no vertex.
  AppendInt(three, 99);
  // At 0.0001 v3 again fails to qualify, so the search goes on to the entry 99 and fails there,
  // resetting the output to -1.
  ASSERT_EQ(JkVtxMkCkLst(t.get(), three, &p, 0.0001, 0, &out), 1);
  EXPECT_EQ(out, -1);
  JkListDel(&list);
  JkListDel(&only);
  JkListDel(&three);
}

TEST_F(TableTest, VertexFromAListRejectsAListOfAnotherElementSize) {
  JsListObj* list = nullptr;
  // The list is left empty, so the refusal can only come from its layout and not from an entry.
  ASSERT_EQ(JkListMk(2, 8, 2, 2, 0, &list), 0);
  const JsPoint p{0, 0, 0};
  int out = 3;
  EXPECT_EQ(JkVtxMkCkLst(t.get(), list, &p, 0.1, 0, &out), 1);
  EXPECT_EQ(out, -1);
  JkListDel(&list);
}

TEST_F(TableTest, PreEdgeMakerCopiesItsCurveAndGrowsTheLoopBox) {
  int loop = -1;
  ASSERT_EQ(JkLoopMk(t.get(), &loop), 0);
  JsNurbCurv* a = MakeLine2({0, 0}, {1, 0});
  JsNurbCurv* b = MakeLine2({1, 0}, {1, 2});
  int pe = -1;
  ASSERT_EQ(JkPEdgMk(t.get(), loop, a, -1, &pe), 0);
  EXPECT_EQ(pe, 0);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  // The box holds the u range, then the v range. The first line gives u 0 to 1 at v = 0; the
  // second, at u = 1, raises only the upper v bound, to 2.
  EXPECT_EQ(lp->box[0], 0.0);
  EXPECT_EQ(lp->box[1], 1.0);
  EXPECT_EQ(lp->box[3], 0.0);
  int e = -1;
  const JsPoint p{0, 0, 0};
  int v = -1;
  ASSERT_EQ(JkVtxMkUnique(t.get(), &p, 0, &v), 0);
  ASSERT_EQ(JkEdgMkDegen(t.get(), v, &e), 0);
  ASSERT_EQ(JkPEdgMk(t.get(), loop, b, e, &pe), 0);
  EXPECT_EQ(pe, 1);
  // Fetched again after the call, so the checks do not rest on the loop record having stayed in
  // place.
  lp = At<JsLoop>(t->tbl_loop, loop);
  EXPECT_EQ(lp->box[1], 1.0);
  EXPECT_EQ(lp->box[3], 2.0);
  const JsPreEdge* r = At<JsPreEdge>(lp->list_uvcv, 1);
  EXPECT_EQ(r->edg_indx, e);
  EXPECT_EQ(r->loop_index, loop);
  EXPECT_EQ(r->exact, 1);
  // The maker leaves both directions at 0 and next at -1; linking and orienting the pre-edge is a
  // separate step, whose results the profile test below checks.
  EXPECT_EQ(r->edge_dir, 0);
  EXPECT_EQ(r->loop_dir, 0);
  EXPECT_EQ(r->next, -1);
  EXPECT_EQ(r->interval[1], 1.0);
  const JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, r->uvcv);
  // The table holds a curve of its own, so the caller still owns the one passed in and frees it at
  // the end.
  EXPECT_NE(g->geom_ent.blk, static_cast<void*>(b));
  // Naming an edge also enters the new pre-edge in that edge's pre-image list, here as position 1
  // of the loop.
  EXPECT_EQ(Imgs(t.get(), e), (std::vector<JsXRef2>{{loop, 1}}));
  // Without a curve: no geometry, an empty interval, the box kept.
  ASSERT_EQ(JkPEdgMk(t.get(), loop, nullptr, -1, &pe), 0);
  lp = At<JsLoop>(t->tbl_loop, loop);
  r = At<JsPreEdge>(lp->list_uvcv, pe);
  EXPECT_EQ(r->uvcv, -1);
  EXPECT_EQ(r->exact, -1);
  EXPECT_EQ(r->interval[0], 0.0);
  EXPECT_EQ(r->interval[1], 0.0);
  EXPECT_EQ(lp->box[3], 2.0);
  EXPECT_NE(JkPEdgMk(t.get(), 7, a, -1, &pe), 0);
  JkCrvFree(&a);
  JkCrvFree(&b);
}

TEST_F(TableTest, EdgeMakerFindsOrMakesItsVertices) {
  JsNurbCurv* line = MakeLine3({0, 0, 0}, {2, 0, 0});
  // The end misses the first line's start by 1e-9, well within the 1e-6 given to the edge maker,
  // so the existing vertex is taken.
  JsNurbCurv* back = MakeLine3({2, 0, 0}, {0, 0, 1e-9});
  // A line whose second control point is then moved to within 1e-9 of the
  // first: a curve collapsed to a point.
  JsNurbCurv* dot = MakeLine3({5, 5, 5}, {6, 5, 5});
  // One stride into the array is the x of the second control point. The upper x bound of the box
  // is moved with it to keep the two in step.
  dot->cps[dot->stride] = 5.0 + 1e-9;
  dot->box[1] = 5.0 + 1e-9;
  int e0 = -1, e1 = -1, e2 = -1;
  ASSERT_EQ(JkEdgMk(t.get(), line, 1e-6, 0, &e0), 0);
  ASSERT_EQ(JkEdgMk(t.get(), back, 1e-6, 0, &e1), 0);
  ASSERT_EQ(JkEdgMk(t.get(), dot, 1e-6, 0, &e2), 0);
  const JsEdge* a = At<JsEdge>(t->tbl_edge, e0);
  const JsEdge* b = At<JsEdge>(t->tbl_edge, e1);
  const JsEdge* c = At<JsEdge>(t->tbl_edge, e2);
  EXPECT_EQ(a->type, JK_EDG_STD);
  EXPECT_EQ(a->mod, JK_TT_ADDED);
  EXPECT_EQ(b->vertices[0], a->vertices[1]);
  EXPECT_EQ(b->vertices[1], a->vertices[0]);
  EXPECT_EQ(c->type, JK_EDG_DEGEN);
  EXPECT_EQ(c->vertices[0], c->vertices[1]);
  // Two vertices serve both lines, each used in the opposite role by the second, and the collapsed
  // curve adds one.
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 3);
  EXPECT_EQ(Ints(At<JsVertex>(t->tbl_vrtx, a->vertices[0])->edges), (std::vector<int>{e0, e1}));
  // Shared vertices do not mean shared geometry: each edge has its own record although the lines
  // run over the same points.
  EXPECT_NE(a->geom_idx, b->geom_idx);
  EXPECT_EQ(JkEdgMk(t.get(), nullptr, 1e-6, 0, &e0), 1);
  EXPECT_EQ(e0, -1);
  JkCrvFree(&line);
  JkCrvFree(&back);
  JkCrvFree(&dot);
}

// The triangle (0, 0), (1, 0), (0, 1) of the plane z = 0 as a profile node:
// the node's array holds views of three lines that the profile releases.
struct Profile {
  // These are the owning curves. The node points into the array of views in this same object, so a
  // profile has to stay where it was built while its node is in use.
  JsNurbCurv* own[3]{};
  JsNurbCurv crvs[3]{};
  JsTrmBndNode node{};
  // The count is only what the node claims; the three lines are built regardless, so 0 gives a
  // node without curves.
  explicit Profile(int n = 3) {
    const JsPoint2 p[3] = {{0, 0}, {1, 0}, {0, 1}};
    for (int k = 0; k < 3; ++k) {
      own[k] = MakeLine2(p[k], p[(k + 1) % 3]);
      // A shallow copy that shares the line's arrays, which is why the destructor frees the owners
      // and never the views.
      crvs[k] = *own[k];
    }
    node.ncrv = n;
    node.next = node.inner = -1;
    node.crvs = crvs;
  }
  ~Profile() {
    for (JsNurbCurv*& c : own) JkCrvFree(&c);
  }
};

TEST_F(TableTest, LoopFromAProfileLinksItsPreEdgesInOrder) {
  JsNurbSurf* plane = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  Profile prf;
  int loop = -1;
  ASSERT_EQ(JkLoopFromPrf(t.get(), &prf.node, plane, 0, -1, &loop), 0);
  const JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  ASSERT_EQ(JkTtCount(lp->list_uvcv), 3);
  std::vector<int> next, dirs;
  for (int k = 0; k < 3; ++k) {
    const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, k);
    next.push_back(pe->next);
    dirs.push_back(pe->edge_dir);
    EXPECT_EQ(Imgs(t.get(), pe->edg_indx), (std::vector<JsXRef2>{{loop, k}}));
  }
  EXPECT_EQ(next, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(dirs, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(JkTtCount(t->tbl_edge), 3);
  // Neighbouring curves meet in one vertex; three lines with separate ends would give six.
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 3);
  // A node without curves gives an empty loop.
  Profile none(0);
  ASSERT_EQ(JkLoopFromPrf(t.get(), &none.node, plane, 0, -1, &loop), 0);
  EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, loop)->list_uvcv), 0);
  JkSrfFree(&plane);
}

TEST_F(TableTest, LoopFromAProfileLeavesNothingLiveOnFailure) {
  JsNurbSurf* plane = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  Profile prf;
  // Only the view is spoiled. The owning curve keeps its stride and is released normally.
  prf.crvs[2].stride = 0;  // the third curve is malformed
  int loop = 5;
  EXPECT_EQ(JkLoopFromPrf(t.get(), &prf.node, plane, 0, -1, &loop), 1);
  EXPECT_EQ(loop, -1);
  ASSERT_EQ(JkTtCount(t->tbl_loop), 1);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, 0)->mod, JK_TT_DELETED);
  // Failed records stay in the lists marked DELETED, so the counts show how far the build got: two
  // edges over the corners (0, 0), (1, 0) and (0, 1), and none for the third curve.
  ASSERT_EQ(JkTtCount(t->tbl_edge), 2);
  for (int e = 0; e < 2; ++e) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_DELETED);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), 3);
  for (int v = 0; v < 3; ++v) EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, v)->mod, JK_TT_DELETED);
  // With a shell the malformed curve fails the same way, through the shell
  // edge maker: nothing new stays live.
  const int edges = JkTtCount(t->tbl_edge);
  EXPECT_EQ(JkLoopFromPrf(t.get(), &prf.node, plane, 0, 0, &loop), 1);
  EXPECT_EQ(loop, -1);
  for (int e = edges; e < JkTtCount(t->tbl_edge); ++e) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_DELETED) << e;
  prf.crvs[2].stride = 2;
  EXPECT_EQ(JkLoopFromPrf(t.get(), nullptr, plane, 0, -1, &loop), 1);
  JkSrfFree(&plane);
}
