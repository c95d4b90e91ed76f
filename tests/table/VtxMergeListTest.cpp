// The vertex merge of sewing: clusters of near vertices merged at their
// centroid, the wide cluster taken only when it is tight, the shape, face
// and short-edge vetoes, vertices merged away skipped, and the typed vertex
// access.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "geom/GeomBox.h"
#include "sew/VtxMergeList.h"

namespace {

using namespace tttest;

// The tests put vertices on the x axis at multiples of this tolerance, run JkVtxMergeList on a
// list of them and check which survive and where. The call takes a bounding volume built by
// VtxLstToBndVol, or null, when it builds a local one. Vertices merged away stay in the table in
// the deleted state, so survivors are counted by state, not by table size. VtxsShareFace and
// VtxRecAt are tested on their own.
constexpr double kTol = 1e-3;

class VtxMergeListTest : public TableTest {
 protected:
  // Also runs after tests that never set the list or the volume, so both deleters must accept a
  // pointer to null.
  void TearDown() override {
    JkListDel(&list);
    JkHierBndVolDel(&vol);
    TableTest::TearDown();
  }
  // The state is reset to unmodified so that a modified state seen later comes from the calls
  // under test.
  int Vertex(double x, double y = 0, int shape = 0) {
    const int v = AppendVertex(t.get(), {x, y, 0});
    At<JsVertex>(t->tbl_vrtx, v)->shape_indx = shape;
    At<JsVertex>(t->tbl_vrtx, v)->mod = JK_TT_UN_MODIFIED;
    return v;
  }
  void List(const std::vector<int>& vs) {
    JkListDel(&list);
    for (int v : vs) AppendInt(list, v);
  }
  JsVertex* V(int v) { return At<JsVertex>(t->tbl_vrtx, v); }
  int Live() {
    int n = 0;
    for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) n += V(v)->mod != JK_TT_DELETED;
    return n;
  }
  JsListObj* list = nullptr;
  JsHierBndVol* vol = nullptr;
};

TEST_F(VtxMergeListTest, ClustersMergeIntoTheirFirstVertexAtTheCentroid) {
  // x positions in units of the tolerance; the first vertex is listed.
  struct Case {
    const char* what;
    int version;
    std::vector<double> xs;
    int live;  // vertices left
    double x;  // the first vertex's x afterwards, in tolerances
  };
  // The merged position is the plain mean: (0 + 0.6 + 0.3) / 3 = 0.3. Vertices at 0 and 1.5 are
  // further apart than the tolerance but each lies 0.75 from their centroid, so they merge at
  // 2300. With -1.9 and 1.9 the outer two lie 1.9 from the centroid 0, and all three stay.
  const Case cases[] = {
      {"three within tol", 2300, {0.0, 0.6, 0.3}, 1, 0.3},
      {"a tight wide cluster", 2300, {0.0, 1.5}, 1, 0.75},
      {"a wide cluster spread past tol", 2300, {0.0, -1.9, 1.9}, 3, 0.0},
      {"below 1910 the box radius is tol", 1500, {0.0, 1.5}, 2, 0.0},
      {"alone", 2300, {0.0, 3.0}, 2, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty table, or Live would also count the vertices of earlier cases.
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    FtrVersion fv(c.version);
    std::vector<int> vs;
    for (double x : c.xs) vs.push_back(Vertex(x * kTol));
    // Only the first vertex is listed, so the others can join its cluster only through the volume.
    List({vs[0]});
    ASSERT_EQ(VtxLstToBndVol(t.get(), nullptr, &vol), 0);
    JkHierBndVolDel(&vol);
    JsListObj* all = nullptr;
    for (int v : vs) AppendInt(all, v);
    ASSERT_EQ(VtxLstToBndVol(t.get(), all, &vol), 0);
    JkListDel(&all);
    ASSERT_EQ(JkVtxMergeList(kTol, list, t.get(), vol, 0), 0);
    EXPECT_EQ(Live(), c.live);
    EXPECT_DOUBLE_EQ(V(vs[0])->pnt.x, c.x * kTol);
    // Expected in every case, even where nothing merges and the vertex keeps its place.
    EXPECT_EQ(V(vs[0])->mod, JK_TT_MODIFIED);
    JkHierBndVolDel(&vol);
  }
}

TEST_F(VtxMergeListTest, VerticesOfAnotherShapeNeverMerge) {
  const int a = Vertex(0.0), b = Vertex(0.5 * kTol, 0, 1);
  List({a, b});
  ASSERT_EQ(JkVtxMergeList(kTol, list, t.get(), nullptr, 0), 0);
  EXPECT_EQ(Live(), 2);
  EXPECT_EQ(V(b)->pnt.x, 0.5 * kTol);
}

TEST_F(VtxMergeListTest, AListedVertexMergedAwayIsSkipped) {
  const int a = Vertex(0.0), b = Vertex(0.5 * kTol), c = Vertex(5 * kTol), d = Vertex(5.5 * kTol);
  // The two pairs lie about five tolerances apart and stay separate. By the time b and d come up
  // they are already deleted.
  List({a, b, c, d});
  ASSERT_EQ(JkVtxMergeList(kTol, list, t.get(), nullptr, 0), 0);
  EXPECT_EQ(V(b)->mod, JK_TT_DELETED);
  EXPECT_EQ(V(d)->mod, JK_TT_DELETED);
  EXPECT_DOUBLE_EQ(V(a)->pnt.x, 0.25 * kTol);
  EXPECT_DOUBLE_EQ(V(c)->pnt.x, 5.25 * kTol);
}

TEST_F(VtxMergeListTest, TheTwoEndsOfAShortEdgeStayUnlessTheTestIsSkipped) {
  struct Case {
    int version, skip, live;
  };
  // The skip flag lets the ends merge only at version 2300; at 1500 the edge keeps them apart
  // either way.
  for (const Case& c : {Case{2300, 0, 2}, Case{2300, 1, 1}, Case{1500, 1, 2}, Case{1500, 0, 2}}) {
    SCOPED_TRACE(c.version * 10 + c.skip);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    FtrVersion fv(c.version);
    const int a = Vertex(0.0), b = Vertex(0.5 * kTol);
    AppendEdge(t.get(), a, b, MakeLine3({0, 0, 0}, {0.5 * kTol, 0, 0}), true);
    List({a, b});
    ASSERT_EQ(JkVtxMergeList(kTol, list, t.get(), nullptr, c.skip), 0);
    EXPECT_EQ(Live(), c.live);
  }
}

TEST_F(VtxMergeListTest, AnEmptyListChangesNothingAndABadVertexFails) {
  const int a = Vertex(0.0);
  Vertex(0.5 * kTol);
  EXPECT_EQ(JkVtxMergeList(kTol, nullptr, t.get(), nullptr, 0), 0);
  ASSERT_EQ(JkListMk(2, 4, 1, 1, 0, &list), 0);
  EXPECT_EQ(JkVtxMergeList(kTol, list, t.get(), nullptr, 0), 0);
  EXPECT_EQ(Live(), 2);
  // A vertex the table lacks: the local volume cannot be built (1); with a
  // volume given, the typed access throws and the call answers 1.
  List({a, 99});
  EXPECT_EQ(JkVtxMergeList(kTol, list, t.get(), nullptr, 0), 1);
  EXPECT_EQ(Live(), 2);
  ASSERT_EQ(VtxLstToBndVol(t.get(), nullptr, &vol), 0);
  List({99, a});
  EXPECT_EQ(JkVtxMergeList(kTol, list, t.get(), vol, 0), 1);
  EXPECT_EQ(Live(), 2);
  EXPECT_EQ(VtxLstToBndVol(t.get(), list, nullptr), 1);
}

TEST_F(VtxMergeListTest, TheTypedVertexAccessThrowsWithTheWrapperLine) {
  Vertex(0.0);
  YeTopTable ytt(t.get());
  EXPECT_EQ(VtxRecAt(ytt, 0), At<JsVertex>(t->tbl_vrtx, 0));
  // Both failures carry the same source name and differ by line: 198 for an index past the single
  // record, 196 for a table that never got a vertex.
  EXPECT_EQ(Thrown([&] { VtxRecAt(ytt, 5); }), (std::pair<std::string, int>{"tools/inc/YeListWrapper", 198}));
  Table empty;
  YeTopTable none(empty.get());
  EXPECT_EQ(Thrown([&] { VtxRecAt(none, 0); }), (std::pair<std::string, int>{"tools/inc/YeListWrapper", 196}));
}

TEST_F(TableTest, TwoVerticesOnDifferentLoopsOfOneFaceMayNotMerge) {
  const HoledFace h = MakeHoledFace(t.get());
  const JsLoop* outer = At<JsLoop>(t->tbl_loop, h.outer);
  const JsLoop* hole = At<JsLoop>(t->tbl_loop, h.hole);
  auto vtxOf = [&](const JsLoop* lp) {
    const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, 0);
    return At<JsEdge>(t->tbl_edge, pe->edg_indx)->vertices[0];
  };
  const int vo = vtxOf(outer), vh = vtxOf(hole);
  const int vo2 = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(outer->list_uvcv, 0)->edg_indx)->vertices[1];
  int ok = -1;
  // The return value is only the status, and the verdict comes back in ok.
  ASSERT_EQ(VtxsShareFace(t.get(), vo, vh, kTol, &ok), 0);
  EXPECT_EQ(ok, 0);
  ASSERT_EQ(VtxsShareFace(t.get(), vo, vo2, kTol, &ok), 0);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(VtxsShareFace(t.get(), vo, 999, kTol, &ok), 1);
}

}  // namespace
