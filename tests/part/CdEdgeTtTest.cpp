// Edge objects and table edges: the read into a table edge, the write back
// from one, the converter's check and the polyline of a table edge.
#include <cstring>
#include <string>
#include <vector>

#include "EdgeQueryFixture.h"
#include "ReportedLines.h"
#include "curve/CdObjTtAddGeom.h"
#include "entity/CdVertexEdge.h"
#include "common/DbCallbacks.h"
#include "core/JkList.h"
#include "part/CdEdgeQuery.h"
#include "part/CdEdgeTt.h"
#include "part/CdPedge.h"
#include "table/EdgRep.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"

namespace {

// Holds the two inputs of a conversion: ents, which maps a class and table position to an object
// index, and img, the table edge. Both are released before the base fixture is torn down.
class EdgeTt : public EdgeQueryTest {
 protected:
  void SetUp() override {
    EdgeQueryTest::SetUp();
    ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsTtBrepEnt)), 4, 4, 0, &ents), 0);
    // A global that CdEdgeSetFromTt can raise and that tests below read, so a value left by an
    // earlier test must not carry over.
    JgEdgeModified = 0;
  }
  void TearDown() override {
    JkListDel(&ents);
    JkListDel(&img.list_img);
    FreeEdgRep(&img);
    EdgeQueryTest::TearDown();
  }
  // Appends, as the index passed is the current count. A failed ASSERT in here ends just this
  // helper and not the test that called it.
  void Map(int cls, int pos, int obj) {
    const JsTtBrepEnt e{cls, pos, -1, obj};
    ASSERT_EQ(JkListSet(ents, ents->count, &e), 0);
  }
  // The table edge img with pre-images {loop position, pre-edge position}.
  void Images(const std::vector<JsXRef2>& pairs) {
    // Dropping the older list first lets a test call this more than once.
    JkListDel(&img.list_img);
    ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 2, 0, &img.list_img), 0);
    for (const JsXRef2& p : pairs) ASSERT_EQ(JkListSet(img.list_img, img.list_img->count, &p), 0);
  }
  JsListObj* ents = nullptr;
  JsEdge img{};
};

// The read copies object indices as the record holds them: v0, v1 and 77 are not turned into table
// positions. Each pair is the coedge's loop, then the coedge, in the order of the edge's list.
TEST_F(EdgeTt, TheReadCopiesTheFieldsAndPairsEachCoedgeWithItsLoop) {
  const int l0 = Loop(-1), l1 = Loop(-1);
  const int p0 = Coedge(l0, 0, 0, 1, 0), p1 = Coedge(l1, 0, 0, 1, 0);
  const int v0 = Vertex(0, 0, 0), v1 = Vertex(1, 0, 0);
  const int e = Edge({p0, p1}, 1, 0.5, 2.5, v0, v1);
  E(e)->geom = 77;
  E(e)->exact = 1;
  E(e)->ext = 1;
  JsObjHandle h{e, nullptr, 0};
  JsEdge got{};
  ASSERT_EQ(CdEdgeGet(&h, &got), 0);
  EXPECT_EQ(got.interval[0], 0.5);
  EXPECT_EQ(got.interval[1], 2.5);
  EXPECT_EQ(got.tol, 0.25);
  EXPECT_EQ(got.vertices[0], v0);
  EXPECT_EQ(got.vertices[1], v1);
  EXPECT_EQ(got.geom_idx, 77);
  EXPECT_EQ(got.type, 1);
  EXPECT_EQ(got.exact, 1);
  EXPECT_EQ(got.ext, 1);
  EXPECT_EQ(got.cont, 1);
  ASSERT_NE(got.list_img, nullptr);
  ASSERT_EQ(got.list_img->count, 2);
  JsXRef2 a{}, b{};
  JkListGet(got.list_img, 0, &a);
  JkListGet(got.list_img, 1, &b);
  EXPECT_EQ(a, (JsXRef2{l0, p0}));
  EXPECT_EQ(b, (JsXRef2{l1, p1}));
  // The list was allocated by the read and belongs to the caller, who has to delete it.
  JkListDel(&got.list_img);
}

TEST_F(EdgeTt, AnUnreadableEntryIsReportedAndLeavesNoList) {
  const int l = Loop(-1);
  // A good coedge comes first and a loop second, so the read fails with the list partly handled.
  // What it allocated up to then must be freed again, which the live block count shows.
  const int e = Edge({Coedge(l, 0, 0, 1, 0), Loop(-1)});
  JsObjHandle h{e, nullptr, 0};
  const long live = JkMemTestLiveBlocks();
  JsEdge got{};
  JkErrTestClear();
  EXPECT_EQ(CdEdgeGet(&h, &got), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrEdgeNoPedges), 1);
  EXPECT_EQ(got.list_img, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  JsObjHandle notEdge{l, nullptr, 0};
  EXPECT_EQ(CdEdgeGet(&notEdge, &got), 1);
}

// Two loops with two coedges each, mapped as the conversion would: loop
// positions 0 and 1, pre-edge positions 0 and 1 in each.
struct Rings {
  int loop[2];
  int pe[2][2];
};

class EdgeSetFromTt : public EdgeTt {
 protected:
  // Pre-edge positions start again at 0 in each loop, so the map holds two coedges at position 0
  // and two at position 1. Such a position has a meaning just together with its loop: {1, 1} is
  // pe[1][1], not pe[0][1].
  Rings MapRings() {
    Rings r{};
    for (int l = 0; l < 2; ++l) {
      r.loop[l] = Loop(-1);
      Map(kCdClsLoop, l, r.loop[l]);
      for (int k = 0; k < 2; ++k) {
        r.pe[l][k] = Coedge(r.loop[l], 0, 0, 1, 0);
        Map(kCdPedgeClass, k, r.pe[l][k]);
      }
    }
    return r;
  }
};

TEST_F(EdgeSetFromTt, ALostPreImageLowersTheCountAndEmptiesTheSurplus) {
  const Rings r = MapRings();
  const int v0 = Vertex(0, 0, 0), v1 = Vertex(1, 0, 0);
  Map(kCdClsVertex, 3, v0);
  Map(kCdClsVertex, 4, v1);
  Map(kCdTtEntGeom, 5, 555);
  int brep = -1;
  ASSERT_EQ(CdBrepCreate(&brep), 0);
  // The edge had three coedges; the table edge keeps two pre-images.
  const int e = Edge({r.pe[0][0], r.pe[1][0], r.pe[0][1]});
  E(e)->brep = brep;
  // These are table positions and not object indices: the map turns 3 and 4 into v0 and v1, and
  // geometry 5 into 555.
  img.vertices[0] = 3;
  img.vertices[1] = 4;
  img.geom_idx = 5;
  img.type = JK_EDG_STD;
  img.exact = 1;
  img.cont = 0;
  img.interval[0] = 0.25;
  img.interval[1] = 0.75;
  img.tol = 0.01;
  Images({{1, 1}, {0, 0}});
  JsTtBrepCtx ctx{nullptr, ents, 0, 0, 0};
  JsObjHandle h{e, nullptr, 0};
  ASSERT_EQ(CdEdgeSetFromTt(&h, &ctx, &img, 9, brep), 0);
  // The pairs set the new order: {1, 1} gives pe[1][1] and {0, 0} gives pe[0][0]. The list keeps
  // its three places, with -1 in the one left over, so readers have to go by pedgeCount and not by
  // the length.
  EXPECT_EQ(List(e), (std::vector<int>{r.pe[1][1], r.pe[0][0], -1}));
  EXPECT_EQ(E(e)->pedgeCount, 2);
  EXPECT_EQ(E(e)->vertex[0], v0);
  EXPECT_EQ(E(e)->vertex[1], v1);
  EXPECT_EQ(E(e)->geom, 555);
  EXPECT_EQ(E(e)->tableIdx, 9);
  EXPECT_EQ(E(e)->domain[0], 0.25);
  EXPECT_EQ(E(e)->domain[1], 0.75);
  EXPECT_EQ(E(e)->tol, 0.01);
  EXPECT_EQ(E(e)->exact, 1);
  EXPECT_EQ(E(e)->cont, 0);
  // Raised here, where the edge lost a coedge, and still 0 in the next test, where the edge gains
  // two.
  EXPECT_EQ(JgEdgeModified, 1);
}

TEST_F(EdgeSetFromTt, AShortListGrowsAndANewEdgeIsNumberedByItsBrep) {
  const Rings r = MapRings();
  int brep = -1;
  ASSERT_EQ(CdBrepCreate(&brep), 0);
  const int e = Edge({r.pe[0][0]});
  Images({{0, 0}, {1, 0}, {1, 1}});
  // A cached polyline on the table edge is freed and its field cleared.
  ASSERT_EQ(JkMemAlloc(sizeof(EdgRep), reinterpret_cast<void**>(&img.edge_rep)), 0);
  *img.edge_rep = EdgRep{};
  ASSERT_EQ(JkMemAlloc(6 * sizeof(double), reinterpret_cast<void**>(&img.edge_rep->pnts)), 0);
  JsTtBrepCtx ctx{nullptr, ents, 0, 0, 0};
  JsObjHandle h{e, nullptr, 0};
  ASSERT_EQ(CdEdgeSetFromTt(&h, &ctx, &img, 0, brep), 0);
  EXPECT_EQ(img.edge_rep, nullptr);
  EXPECT_EQ(List(e), (std::vector<int>{r.pe[0][0], r.pe[1][0], r.pe[1][1]}));
  EXPECT_EQ(E(e)->pedgeCount, 3);
  EXPECT_EQ(E(e)->brep, brep);
  // The edge was not given a brep beforehand, so it takes the one passed in and the next number
  // there: 1 here and 2 for e2 below.
  EXPECT_EQ(E(e)->number, 1);
  EXPECT_EQ(JgEdgeModified, 0);
  const int e2 = Edge({});
  JsObjHandle h2{e2, nullptr, 0};
  ASSERT_EQ(CdEdgeSetFromTt(&h2, &ctx, &img, 1, brep), 0);
  EXPECT_EQ(E(e2)->number, 2);
}

TEST_F(EdgeSetFromTt, APreImageThatCannotBeMappedChangesNothing) {
  const Rings r = MapRings();
  const int e = Edge({r.pe[0][0]});
  JsObjHandle h{e, nullptr, 0};
  // {0, 0} can be mapped and {5, 0} cannot, so the failure comes midway and must leave no trace of
  // the first pair. The record is compared byte by byte, and the list on its own because it is a
  // separate object.
  const JsCdEdge before = *E(e);
  const int mods = Head(e)->modCount;
  // The second pre-image names a loop the conversion did not make.
  Images({{0, 0}, {5, 0}});
  JsTtBrepCtx ctx{nullptr, ents, 0, 0, 0};
  JkErrTestClear();
  EXPECT_EQ(CdEdgeSetFromTt(&h, &ctx, &img, 4, -1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrTableEntry), 1);
  EXPECT_EQ(Head(e)->modCount, mods);
  EXPECT_EQ(std::memcmp(E(e), &before, sizeof(before)), 0);
  EXPECT_EQ(List(e), (std::vector<int>{r.pe[0][0]}));
}

// The converter's check, through the real report: the coedge's reference
// names its pre-image, the vertex and geometry words name no object.
TEST_F(EdgeTt, TheCheckReportsEveryReferenceAndTheCount) {
  const int l = Loop(-1);
  const int p = Coedge(l, 0, 0, 1, 0);
  const int e = Edge({p}, 0, 0, 1, 11, 12);
  E(e)->geom = 13;
  E(e)->tableIdx = 2;
  Rec<JsCdPedge>(p)->tableIdx = 4;
  img.vertices[0] = 1;
  img.vertices[1] = 2;
  img.geom_idx = 3;
  Images({{0, 4}});
  JsObjHandle h{e, nullptr, 0};
  JsTtChkReport rep{};
  // The return value is 0 although faults are found; those go into rep. Position 2 equals the
  // stored tableIdx, and the coedge's 4 matches the pair {0, 4}, so neither is reported.
  EXPECT_EQ(CdEdgeTtCompare(&rep, nullptr, 2, &img, &h), 0);
  EXPECT_EQ(ReportedLines(&h, &rep),
            (std::vector<std::string>{" has invalid vertex[0] reference.", " has invalid vertex[1] reference.",
                                      " has invalid geometry reference."}));
  // Another index and a second pre-image the coedge count lacks.
  Images({{0, 4}, {0, 5}});
  // Position 3 now differs from the stored 2, and two pre-images stand against a count of one.
  // Each adds a line to the three from before.
  EXPECT_EQ(CdEdgeTtCompare(&rep, nullptr, 3, &img, &h), 0);
  EXPECT_EQ(ReportedLines(&h, &rep),
            (std::vector<std::string>{" has invalid TT index (2 --> 3).", " has invalid vertex[0] reference.",
                                      " has invalid vertex[1] reference.", " has invalid geometry reference.",
                                      " has the wrong number of pre-edges"}));
}

// A table with two vertices and one line edge from (1, 2, 3) to (4, 6, 3)
// over [2, 4] with no database object.
class EdgePline : public EdgeTt {
 protected:
  void SetUp() override {
    EdgeTt::SetUp();
    ASSERT_EQ(JkTopTabResiz(1, 1, 0, 1, 1, 2, 1, 1, &tt), 0);
    const JsVertex a{{-1, 0, {}, nullptr}, {1, 2, 3}, -1.0, nullptr, 0};
    const JsVertex b{{-1, 0, {}, nullptr}, {4, 6, 3}, -1.0, nullptr, 0};
    ASSERT_EQ(JkListSet(tt.tbl_vrtx, 0, &a), 0);
    ASSERT_EQ(JkListSet(tt.tbl_vrtx, 1, &b), 0);
    const double p0[3] = {1, 2, 3}, p1[3] = {4, 6, 3};
    JsNurbCurv* line = nullptr;
    ASSERT_EQ(MakeLine(p0, p1, 3, &line), 0);
    JsLocGeomDat g{};
    g.db_idx = -1;
    g.cnt = 1;
    g.geom_ent.kind = JK_ENT_CURVE;
    g.geom_ent.crv = line;
    ASSERT_EQ(JkListSet(tt.list_geom, 0, &g), 0);
    JsEdge e{};
    // No database object stands behind the edge. A later test sets this to 0 to make it point at
    // an entry in list_idxs.
    e.db_idx = -1;
    e.interval[0] = 2.0;
    e.interval[1] = 4.0;
    e.vertices[0] = 0;
    e.vertices[1] = 1;
    e.geom_idx = 0;
    e.type = JK_EDG_STD;
    ASSERT_EQ(JkListSet(tt.tbl_edge, 0, &e), 0);
  }
  void TearDown() override {
    JkTopTabDel(&tt);
    EdgeTt::TearDown();
  }
  // Gives a pointer to the table's own element and not a copy, so that a type or db_idx set
  // through it changes the edge the next call works on.
  JsEdge* Ed() {
    JsEdge* e = nullptr;
    JkListGetPtr(tt.tbl_edge, 0, reinterpret_cast<void**>(&e));
    return e;
  }
  JsApplTopTable tt{};
};

// A straight edge needs just its two ends, and the degenerate type is expected to give two points
// as well. The parameters are the ends of the edge's interval, 2 and 4.
TEST_F(EdgePline, ThePolylineRunsFromVertexToVertexOverTheInterval) {
  struct Case {
    int type;
    int points;
  };
  for (const Case c : {Case{JK_EDG_STD, 2}, Case{JK_EDG_DEGEN, 2}}) {
    Ed()->type = c.type;
    ASSERT_EQ(CdEdgeTtPline(&tt, 0, 0.01), 0) << c.type;
    const EdgRep* r = Ed()->edge_rep;
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->npnt, c.points);
    EXPECT_EQ(r->stride, kEdgRepStridePline);
    EXPECT_EQ(r->tol, 0.01);
    const int last = r->npnt - 1;
    EXPECT_EQ(r->pnts[0], 1.0);
    EXPECT_EQ(r->pnts[1], 2.0);
    // Points lie flat, three doubles each: with two points last is 1, so the end point starts at
    // pnts[3].
    EXPECT_EQ(r->pnts[3 * last + 0], 4.0);
    EXPECT_EQ(r->pnts[3 * last + 1], 6.0);
    EXPECT_EQ(r->params[0], 2.0);
    EXPECT_EQ(r->params[last], 4.0);
  }
}

TEST_F(EdgePline, ANewPolylineReplacesTheOlderOneWithoutALeak) {
  ASSERT_EQ(CdEdgeTtPline(&tt, 0, 0.01), 0);
  // Counted with one polyline in place, so a second call that did not free the first would raise
  // the number.
  const long live = JkMemTestLiveBlocks();
  ASSERT_EQ(CdEdgeTtPline(&tt, 0, 0.02), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(Ed()->edge_rep->tol, 0.02);
  // A bad position, and an edge whose object (42) does not exist, so that
  // its display stream cannot be had: the older stays.
  const EdgRep* kept = Ed()->edge_rep;
  EXPECT_EQ(CdEdgeTtPline(&tt, 3, 0.01), 1);
  JsDbIdx d{1, -1, 42};
  ASSERT_EQ(JkListSet(tt.list_idxs, 0, &d), 0);
  // Leads from the edge to entry 0 of list_idxs, and from there to object 42.
  Ed()->db_idx = 0;
  JkErrTestClear();
  EXPECT_EQ(CdEdgeTtPline(&tt, 0, 0.01), 1);
  EXPECT_EQ(Ed()->edge_rep, kept);
}

TEST_F(EdgePline, AnAllocationFailureKeepsTheOlderPolyline) {
  ASSERT_EQ(CdEdgeTtPline(&tt, 0, 0.01), 0);
  const EdgRep* older = Ed()->edge_rep;
  int failures = 0;
  // Each pass makes a later allocation fail. While the call fails, the older polyline must keep
  // its address and tolerance and no block may be left over, so the new one has to be complete
  // before it takes the place. After a successful try older no longer points to a live polyline,
  // which is why the last check goes through Ed().
  for (long n = 1; n < 40; ++n) {
    const long live = JkMemTestLiveBlocks();
    JkMemTestFailAt(n);
    const int st = CdEdgeTtPline(&tt, 0, 0.02);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ++failures;
    EXPECT_EQ(Ed()->edge_rep, older) << n;
    EXPECT_EQ(Ed()->edge_rep->tol, 0.01) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  EXPECT_GE(failures, 1);
  EXPECT_EQ(Ed()->edge_rep->tol, 0.02);
}

}  // namespace
