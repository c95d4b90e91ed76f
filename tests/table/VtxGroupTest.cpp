// The adjacency operations round vertices and pre-edges: the fan of edges of
// a start edge at a vertex, the state of a pre-edge, and an edge's curve
// replaced (the new one entered before the old one is released).
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "core/JkList.h"
#include "edit/EntMk.h"
#include "edit/PEdgGet.h"
#include "edit/VtxGroup.h"
#include "geom/GeomCopy.h"

using namespace tttest;

namespace {

class VtxGroupTest : public TableTest {
 protected:
  // Two boxes [0, 1]^3 and [1, 2]^3 in one shape touching at the corner
  // (1, 1, 1), which is one vertex of six edges.
  void TwoBoxes() {
    Builder b(t.get());
    const double boxA[6] = {0, 1, 0, 1, 0, 1};
    const double boxB[6] = {1, 2, 1, 2, 1, 2};
    AddBoxFaces(b, b.Shell(0, boxA), 0, 1, {0, 1, 2, 3, 4, 5});
    AddBoxFaces(b, b.Shell(0, boxB), 1, 2, {0, 1, 2, 3, 4, 5});
    corner = b.Vertex({1, 1, 1});
  }
  // The edges of vertex v that lead to a vertex with all coordinates in
  // [lo, hi].
  std::vector<int> EdgesInto(int v, double lo, double hi) {
    std::vector<int> out;
    for (int e : Ints(At<JsVertex>(t->tbl_vrtx, v)->edges)) {
      const JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
      const int other = rec->vertices[0] == v ? rec->vertices[1] : rec->vertices[0];
      const JsPoint p = At<JsVertex>(t->tbl_vrtx, other)->pnt;
      if (p.x >= lo && p.x <= hi && p.y >= lo && p.y <= hi && p.z >= lo && p.z <= hi) out.push_back(e);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  int corner = -1;
};

// At the touching corner each box's edges are a group of their own.
TEST_F(VtxGroupTest, TwoBoxesTouchingAtACornerGiveTwoGroups) {
  TwoBoxes();
  ASSERT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, corner)->edges), 6);
  const std::vector<int> a = EdgesInto(corner, 0, 1), b = EdgesInto(corner, 1, 2);
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  for (const std::vector<int>* side : {&a, &b}) {
    for (int start : *side) {
      JsListObj* group = nullptr;
      ASSERT_EQ(JkVtxGetGroup(t.get(), corner, start, &group), 0) << start;
      EXPECT_EQ(Ints(group), *side) << start;
      JkListDel(&group);
    }
  }
}

// An unknown edge direction is worked out on the way, and the group is the
// same.
TEST_F(VtxGroupTest, UnknownEdgeDirectionsAreWorkedOut) {
  TwoBoxes();
  const std::vector<int> a = EdgesInto(corner, 0, 1);
  std::vector<int> dirs;
  for (int e : a) {
    for (int i = 0; i < JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img); ++i) {
      const JsXRef2 r = *At<JsXRef2>(At<JsEdge>(t->tbl_edge, e)->list_img, i);
      JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r.a)->list_uvcv, r.b);
      dirs.push_back(pe->edge_dir);
      pe->edge_dir = 0;
    }
  }
  JsListObj* group = nullptr;
  ASSERT_EQ(JkVtxGetGroup(t.get(), corner, a[1], &group), 0);
  EXPECT_EQ(Ints(group), a);
  JkListDel(&group);
  size_t k = 0;
  for (int e : a) {
    for (int i = 0; i < JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img); ++i) {
      const JsXRef2 r = *At<JsXRef2>(At<JsEdge>(t->tbl_edge, e)->list_img, i);
      EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r.a)->list_uvcv, r.b)->edge_dir, dirs[k++]) << e;
    }
  }
}

TEST_F(VtxGroupTest, BadGroupRequestsFailWithNoList) {
  TwoBoxes();
  const int start = EdgesInto(corner, 0, 1)[0];
  struct Case {
    const char* what;
    int vtx, edge;
    bool nullTable;
  };
  const Case cases[] = {
      {"no table", corner, start, true},
      {"vertex out of range", 999, start, false},
      {"edge out of range", corner, 999, false},
  };
  for (const Case& k : cases) {
    JsListObj* group = reinterpret_cast<JsListObj*>(&corner);
    EXPECT_EQ(JkVtxGetGroup(k.nullTable ? nullptr : t.get(), k.vtx, k.edge, &group), 1) << k.what;
    EXPECT_EQ(group, nullptr) << k.what;
  }
  EXPECT_EQ(JkVtxGetGroup(t.get(), corner, start, nullptr), 1);
  At<JsEdge>(t->tbl_edge, start)->mod = JK_TT_DELETED;
  JsListObj* group = nullptr;
  EXPECT_EQ(JkVtxGetGroup(t.get(), corner, start, &group), 1);
  EXPECT_EQ(group, nullptr);
}

// Every allocation of the group's list fails in turn: 1, no list, nothing
// leaked.
TEST_F(VtxGroupTest, AFailedListLeavesNoGroup) {
  TwoBoxes();
  const std::vector<int> a = EdgesInto(corner, 0, 1);
  bool done = false;
  for (long n = 1; n < 20 && !done; ++n) {
    const long live = JkMemTestLiveBlocks();
    JsListObj* group = nullptr;
    JkMemTestFailAt(n);
    const int st = JkVtxGetGroup(t.get(), corner, a[0], &group);
    JkMemTestFailAt(0);
    if (st == 0) {
      done = true;
      EXPECT_EQ(Ints(group), a);
      JkListDel(&group);
      continue;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(group, nullptr) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  EXPECT_TRUE(done);
}

TEST_F(VtxGroupTest, APreEdgesStateIsRead) {
  Lens l = MakeLens(t.get());
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, l.loop)->list_uvcv, 1)->mod = JK_TT_MODIFIED;
  struct Case {
    int loop, pe, status, mod;
  };
  const Case cases[] = {
      {l.loop, 0, 0, JK_TT_ADDED},
      {l.loop, 1, 0, JK_TT_MODIFIED},
      {l.loop, 2, 1, -1},
      {99, 0, 1, -1},
  };
  for (const Case& k : cases) {
    int mod = -9;
    EXPECT_EQ(JkPEdgGetMod(t.get(), k.loop, k.pe, &mod), k.status) << k.loop << " " << k.pe;
    EXPECT_EQ(mod, k.mod) << k.loop << " " << k.pe;
  }
  const int bare = Append<JsLoop>(t->tbl_loop, 4);
  JsListObj* list = At<JsLoop>(t->tbl_loop, bare)->list_uvcv;
  At<JsLoop>(t->tbl_loop, bare)->list_uvcv = nullptr;
  int mod = -9;
  EXPECT_EQ(JkPEdgGetMod(t.get(), bare, 0, &mod), JK_TT_NO_PEDGE_LIST);
  At<JsLoop>(t->tbl_loop, bare)->list_uvcv = list;
  EXPECT_EQ(JkPEdgGetMod(t.get(), l.loop, 0, nullptr), 1);
}

// A curve that cannot be entered leaves the edge on its old, live curve
// with its use count as it was; the walk ends with the new curve in place.
TEST_F(VtxGroupTest, AFailedNewCurveLeavesTheOldOneInUse) {
  MakeCube(t.get());
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  const int old = e->geom_idx;
  ASSERT_GE(old, 0);
  const int uses = At<JsLocGeomDat>(t->list_geom, old)->cnt;
  const double interval[2] = {e->interval[0], e->interval[1]};
  JsNurbCurv* line = MakeLine3({0, 0, 0}, {0, 0, 2});
  bool done = false;
  for (long n = 1; n < 30 && !done; ++n) {
    const int geoms = JkTtCount(t->list_geom);
    JkMemTestFailAt(n);
    const int st = JkEdgSetCrv(t.get(), 0, line);
    JkMemTestFailAt(0);
    e = At<JsEdge>(t->tbl_edge, 0);
    if (st == 0) {
      done = true;
      EXPECT_NE(e->geom_idx, old);
      EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, old)->cnt, uses - 1);
      continue;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(e->geom_idx, old) << n;
    EXPECT_EQ(e->mod, JK_TT_UN_MODIFIED) << n;
    EXPECT_EQ(e->interval[0], interval[0]) << n;
    EXPECT_EQ(e->interval[1], interval[1]) << n;
    EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, old)->cnt, uses) << n;
    EXPECT_NE(At<JsLocGeomDat>(t->list_geom, old)->mod, JK_TT_DELETED) << n;
    EXPECT_EQ(JkTtCount(t->list_geom), geoms) << n;
  }
  EXPECT_TRUE(done);
  JkCrvFree(&line);
}

}  // namespace
