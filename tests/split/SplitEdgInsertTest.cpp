// Split edges threaded into a face's loops through the connectivity graph
// with tolerance: the slit pre-edges and their seam sides, the connection at
// each end (corners found without geometry, a closed curve touching
// nothing, a dangling edge), the self-closing of an isolated closed curve,
// the order of fresh seams and the reopened seam slits, and the faults that
// raise the library exception.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/TestFailingNew.h"
#include "geom/GeomCircleProbe.h"
#include "split/FaceAddEmptyLoop.h"
#include "split/FaceConGraphInsert.h"
#include "split/PEdgSeamSide.h"
#include "SplitPlane.h"
#include "table/TtBuild.h"

using namespace splittest;
using namespace tttest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A split-edge pair list the test owns.
struct Pairs {
  JsListObj* list = nullptr;
  ~Pairs() { JkListDel(&list); }
  void Add(int edge, int pos) {
    if (!list) {
      EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsSplitEdgPair)), 4, 4, 0, &list), 0);
    }
    const JsSplitEdgPair p{edge, pos};
    EXPECT_EQ(JkTtSet(list, list->count, &p), 0);
  }
  std::vector<int> Edges() const {
    std::vector<int> out;
    for (int i = 0; i < JkTtCount(list); ++i) out.push_back(At<JsSplitEdgPair>(list, i)->edge);
    return out;
  }
};

// The square face [0, 10]^2 of the plane z = 0 in a shape of its own, one
// counter-clockwise loop through its corners (optionally through the middles
// of its bottom and top sides too).
class SplitEdgInsertTest : public TableTest {
 protected:
  void SetUp() override { Build(false); }
  void Build(bool withMiddles) {
    Builder b(t.get());
    shape = b.shape;
    face = PlaneFace10(b, &shell);
    const JsPoint2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const JsPoint2 middles[6] = {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}};
    L0 = withMiddles ? b.Loop(shell, face, middles, 6) : b.Loop(shell, face, corners, 4);
    v00 = b.Vertex({0, 0, 0});
    v1010 = b.Vertex({10, 10, 0});
    v010 = b.Vertex({0, 10, 0});
    v50 = withMiddles ? b.Vertex({5, 0, 0}) : -1;
    v510 = withMiddles ? b.Vertex({5, 10, 0}) : -1;
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  }
  void Rebuild(bool withMiddles) {
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    Build(withMiddles);
  }
  JsLoop* Lp(int l) { return At<JsLoop>(t->tbl_loop, l); }
  JsPreEdge* Pe(int l, int i) { return At<JsPreEdge>(Lp(l)->list_uvcv, i); }
  JsEdge* Ed(int e) { return At<JsEdge>(t->tbl_edge, e); }
  std::vector<int> Nexts(int l) {
    std::vector<int> n;
    for (int i = 0; i < JkTtCount(Lp(l)->list_uvcv); ++i) n.push_back(Pe(l, i)->next);
    return n;
  }
  std::vector<JsXRef2> Imgs(int e) {
    std::vector<JsXRef2> out;
    for (int i = 0; i < JkTtCount(Ed(e)->list_img); ++i) out.push_back(*At<JsXRef2>(Ed(e)->list_img, i));
    return out;
  }
  int NewVertex(JsPoint p) {
    const int v = AppendVertex(t.get(), p);
    At<JsVertex>(t->tbl_vrtx, v)->shape_indx = shape;
    return v;
  }
  // A new line edge from vertex a to vertex b.
  int LineEdge(int a, int b) {
    const JsPoint pa = At<JsVertex>(t->tbl_vrtx, a)->pnt, pb = At<JsVertex>(t->tbl_vrtx, b)->pnt;
    return AppendEdge(t.get(), a, b, MakeLine3(pa, pb), true);
  }
  // The driver's steps for one split edge: a slit in an empty loop, then
  // its two ends. Answers the current loop of the split edge.
  int Insert(int edge, const JsNurbCurv* uv, int splitMode = 0) {
    const int before = JkTtCount(Ed(edge)->list_img);
    int cur = FaceAddEmptyLoop(t.get(), {shell, face});
    EXPECT_EQ(SplitEdgMkPEdgs(t.get(), cur, edge, 1, 0, uv, nullptr), 0);
    for (int end = 0; end < 2; ++end)
      SplitEdgConnectAtVtx(t.get(), splitMode, {shell, face}, 1e-6, end, before, &cur, L0, edge, uv, nullptr, nullptr,
                           0, 0);
    return cur;
  }

  int shape = -1, shell = -1, face = -1, L0 = -1, v00 = -1, v1010 = -1, v010 = -1, v50 = -1, v510 = -1;
};

// A corner-to-corner split (one corner at each end, one arriving and one
// departing pre-edge) is spliced between the two without any geometric
// test: the same relinking for a straight uv curve and for one that leaves
// the face on a wide arc before it comes back to the far corner, at both
// split modes. The slit's loop is merged into the face's first loop, the
// square becomes the two triangles (0, 1, 5) and (2, 3, 4).
TEST_F(SplitEdgInsertTest, CornerToCornerSplicesWithoutGeometry) {
  // The arc about (20, -10) through both corners, the long way round.
  const JsPoint centre{20, -10, 0};
  const double r = std::sqrt(500.0), a0 = std::atan2(10.0, -20.0), a1 = std::atan2(20.0, -10.0) + 2 * kPi;
  struct Case {
    const char* what;
    bool arc;
    int splitMode;
  } cases[] = {{"line, mode 0", false, 0}, {"line, mode 1", false, 1}, {"arc out of the face", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild(false);
    const int e = LineEdge(v00, v1010);
    Crv uv(c.arc ? MakeCircle1(1e-9, &centre, r, a0, a1, 2) : MakeLine2({0, 0}, {10, 10}));
    ASSERT_NE(uv.c, nullptr);
    int cur = -1;
    ASSERT_EQ(Thrown([&] { cur = Insert(e, uv.c, c.splitMode); }).second, 0);
    EXPECT_EQ(cur, L0);
    EXPECT_EQ(Nexts(L0), (std::vector<int>{1, 5, 3, 4, 2, 0}));
    EXPECT_EQ(Lp(1)->mod, JK_TT_DELETED);
    EXPECT_EQ(Imgs(e), (std::vector<JsXRef2>{{L0, 4}, {L0, 5}}));
    EXPECT_EQ(Pe(L0, 4)->mod, JK_TT_ADDED);
    EXPECT_EQ(Pe(L0, 1)->mod, JK_TT_MODIFIED);
    EXPECT_EQ(Pe(L0, 3)->mod, JK_TT_MODIFIED);
    EXPECT_EQ(Pe(L0, 0)->mod, JK_TT_UN_MODIFIED);
  }
}

// A chord between the middles of the bottom and top sides: each end meets
// one corner between two pre-edges; the rectangle splits into the halves
// (0, 6, 4, 5) and (1, 2, 3, 7).
TEST_F(SplitEdgInsertTest, ChordBetweenSideVertices) {
  Rebuild(true);
  const int e = LineEdge(v50, v510);
  Crv uv(MakeLine2({5, 0}, {5, 10}));
  int cur = -1;
  ASSERT_EQ(Thrown([&] { cur = Insert(e, uv.c); }).second, 0);
  EXPECT_EQ(cur, L0);
  EXPECT_EQ(Nexts(L0), (std::vector<int>{6, 2, 3, 7, 5, 0, 4, 1}));
}

// A dangling edge from a corner to a new vertex inside the face: the corner
// end is spliced, the inner end meets nothing and the slit stays a spike in
// the loop walk 0 1 2 3 4 5 0.
TEST_F(SplitEdgInsertTest, DanglingEdgeStaysASpike) {
  const int v = NewVertex({5, 5, 0});
  const int e = LineEdge(v00, v);
  Crv uv(MakeLine2({0, 0}, {5, 5}));
  int cur = -1;
  ASSERT_EQ(Thrown([&] { cur = Insert(e, uv.c); }).second, 0);
  EXPECT_EQ(cur, L0);
  EXPECT_EQ(Nexts(L0), (std::vector<int>{1, 2, 3, 4, 5, 0}));
}

// A circle inside the face touching nothing: at its first end each of its
// two pre-edges closes on itself, one cycle for each side, and the second
// end keeps them so; the slit's loop stays a loop of its own at the head of
// the face's chain.
TEST_F(SplitEdgInsertTest, CircleTouchingNothingMakesTwoCycles) {
  const int v = NewVertex({7, 5, 0});
  const JsPoint c3{5, 5, 0};
  const int e = AppendEdge(t.get(), v, v, MakeCircle1(1e-9, &c3, 2.0, 0.0, 2 * kPi, 3), true);
  Crv uv(MakeCircle1(1e-9, &c3, 2.0, 0.0, 2 * kPi, 2));
  ASSERT_NE(uv.c, nullptr);
  uv.c->kv.closed = 1;
  int cur = -1;
  ASSERT_EQ(Thrown([&] { cur = Insert(e, uv.c); }).second, 0);
  EXPECT_EQ(cur, 1);
  EXPECT_EQ(Nexts(1), (std::vector<int>{0, 1}));
  EXPECT_EQ(Nexts(L0), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face)->lp_indx, 1);
  EXPECT_EQ(Lp(1)->lp_nxt, L0);
}

// The isolated closed curve's self-closing needs all four conditions.
TEST_F(SplitEdgInsertTest, ClosedCurveSelfLoopsOnlyWhenAllHold) {
  const int v = NewVertex({7, 5, 0});
  const JsPoint c3{5, 5, 0};
  const int closedEdge = AppendEdge(t.get(), v, v, MakeCircle1(1e-9, &c3, 2.0, 0.0, 2 * kPi, 3), true);
  const int openEdge = LineEdge(v00, v);
  Crv circle(MakeCircle1(1e-9, &c3, 2.0, 0.0, 2 * kPi, 2));
  Crv line(MakeLine2({0, 0}, {7, 5}));
  struct Case {
    const char* what;
    bool closedEdge;
    int markClosed, end, seam;
    std::vector<int> nexts;
  } cases[] = {
      {"all hold", true, 1, 0, 0, {0, 1}},
      {"on a seam", true, 1, 0, 1, {1, 0}},
      {"end 1", true, 1, 1, 0, {1, 0}},
      {"curve not marked closed", true, 0, 0, 0, {1, 0}},
      {"edge not closed", false, 1, 0, 0, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int edge = c.closedEdge ? closedEdge : openEdge;
    const int l = FaceAddEmptyLoop(t.get(), {shell, face});
    circle.c->kv.closed = c.markClosed;
    line.c->kv.closed = c.markClosed;
    const int before = JkTtCount(Ed(edge)->list_img);
    ASSERT_EQ(SplitEdgMkPEdgs(t.get(), l, edge, 0, 0, c.closedEdge ? circle.c : line.c, nullptr), 0);
    // A closed edge's pre-edge directions are the edge's; the links stay.
    const JsXRef2 own[4] = {{l, 0}, {l, 1}, {-1, -1}, {-1, -1}};
    ASSERT_EQ(JkTtCount(Ed(edge)->list_img), before + 2);
    ClosedSplitCurveSelfLoops(t.get(), edge, c.end, c.seam, own);
    EXPECT_EQ(Nexts(l), c.nexts);
  }
}

// The slit: an open edge's two pre-edges share one curve record (its use
// count raised) and point at each other, along and against the edge.
TEST_F(SplitEdgInsertTest, SlitOfAnOpenEdgeSharesOneCurve) {
  const int e = LineEdge(v00, v1010);
  Crv uv(MakeLine2({0, 0}, {10, 10}));
  const int l = FaceAddEmptyLoop(t.get(), {shell, face});
  ASSERT_EQ(SplitEdgMkPEdgs(t.get(), l, e, 1, 0, uv.c, nullptr), 0);
  ASSERT_EQ(JkTtCount(Lp(l)->list_uvcv), 2);
  const JsPreEdge *p0 = Pe(l, 0), *p1 = Pe(l, 1);
  EXPECT_EQ(p0->next, 1);
  EXPECT_EQ(p1->next, 0);
  EXPECT_EQ(p0->loop_dir, 1);
  EXPECT_EQ(p1->loop_dir, -1);
  EXPECT_EQ(p0->edge_dir, 1);
  EXPECT_EQ(p1->edge_dir, 1);
  EXPECT_EQ(p0->exact, 1);
  EXPECT_EQ(p1->exact, 1);
  EXPECT_EQ(p1->uvcv, p0->uvcv);
  EXPECT_EQ(p1->interval[0], 0.0);
  EXPECT_EQ(p1->interval[1], 1.0);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, p0->uvcv)->cnt, 2);
  EXPECT_EQ(Imgs(e), (std::vector<JsXRef2>{{l, 0}, {l, 1}}));
}

// A fresh seam's slit has a curve per side, each pre-edge's loop direction
// its seam side; a degenerate (pole) edge has one open pre-edge.
TEST_F(SplitEdgInsertTest, SeamAndPoleSlitsTakeTheirSeamSides) {
  const int seam = LineEdge(v00, v010);
  Ed(seam)->type = JK_EDG_SEAM;
  Crv left(MakeLine2({0, 0}, {0, 10})), right(MakeLine2({10, 0}, {10, 10}));
  const int l = FaceAddEmptyLoop(t.get(), {shell, face});
  ASSERT_EQ(SplitEdgMkPEdgs(t.get(), l, seam, 0, 1, left.c, right.c), 0);
  EXPECT_EQ(Nexts(l), (std::vector<int>{1, 0}));
  EXPECT_EQ(Pe(l, 0)->loop_dir, -1);
  EXPECT_EQ(Pe(l, 1)->loop_dir, 1);
  EXPECT_EQ(Pe(l, 0)->edge_dir, 1);
  EXPECT_EQ(Pe(l, 1)->edge_dir, 1);
  EXPECT_NE(Pe(l, 0)->uvcv, Pe(l, 1)->uvcv);

  const int pole = AppendEdge(t.get(), v1010, v1010, nullptr, true);
  Ed(pole)->type = JK_EDG_DEGEN;
  Crv top(MakeLine2({10, 10}, {0, 10})), bottom(MakeLine2({0, 0}, {10, 0}));
  const struct {
    const JsNurbCurv* uv;
    int loopDir;
  } poles[] = {{top.c, -1}, {bottom.c, 1}};
  for (const auto& c : poles) {
    const int lp = FaceAddEmptyLoop(t.get(), {shell, face});
    ASSERT_EQ(SplitEdgMkPEdgs(t.get(), lp, pole, 1, 0, c.uv, nullptr), 0);
    ASSERT_EQ(JkTtCount(Lp(lp)->list_uvcv), 1);
    EXPECT_EQ(Pe(lp, 0)->next, -1);
    EXPECT_EQ(Pe(lp, 0)->loop_dir, c.loopDir);
  }
}

TEST_F(SplitEdgInsertTest, SlitOfABadEdgeOrLoopFails) {
  Crv uv(MakeLine2({0, 0}, {10, 10}));
  const int loops = JkTtCount(t->tbl_loop);
  const int l = FaceAddEmptyLoop(t.get(), {shell, face});
  EXPECT_EQ(SplitEdgMkPEdgs(t.get(), l, -1, 0, 0, uv.c, nullptr), 1);
  EXPECT_EQ(SplitEdgMkPEdgs(t.get(), l, 99, 0, 0, uv.c, nullptr), 1);
  EXPECT_EQ(SplitEdgMkPEdgs(t.get(), loops + 5, 0, 0, 0, uv.c, nullptr), 1);
  EXPECT_EQ(JkTtCount(Lp(l)->list_uvcv), 0);
}

// PEdgSeamSide on the sides of [0, 1]^2 (and inside it): along u the side
// nearer v = 0 is +1, along v the side nearer u = 1 is +1; the midline ties
// go to -1 along u and +1 along v.
TEST(PEdgSeamSide, SignsOfTheFourSides) {
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  ASSERT_NE(srf, nullptr);
  struct Case {
    const char* what;
    JsPoint2 a, b;
    int side;
  } cases[] = {
      {"bottom v = 0", {0, 0}, {1, 0}, 1},       {"top v = 1", {1, 1}, {0, 1}, -1},
      {"left u = 0", {0, 1}, {0, 0}, -1},        {"right u = 1", {1, 0}, {1, 1}, 1},
      {"along u at 0.4", {0, 0.4}, {1, 0.4}, 1}, {"along u at 0.5", {0, 0.5}, {1, 0.5}, -1},
      {"along v at 0.5", {0.5, 0}, {0.5, 1}, 1}, {"along v at 0.4", {0.4, 0}, {0.4, 1}, -1},
  };
  for (const Case& c : cases) {
    Crv uv(MakeLine2(c.a, c.b));
    EXPECT_EQ(PEdgSeamSide(srf, uv.c), c.side) << c.what;
  }
  Crv uv(MakeLine2({0, 1}, {1, 1}));
  EXPECT_EQ(PEdgSeamSide(nullptr, uv.c), 1);
  EXPECT_EQ(PEdgSeamSide(srf, nullptr), 1);
  JkSrfFree(&srf);
}

// Fresh seam edges (EDG_SEAM, no database index, no pre-image) go first,
// each group in its old order; the old list is released.
TEST_F(SplitEdgInsertTest, OrderPutsFreshSeamsFirst) {
  int e[5];
  for (int i = 0; i < 5; ++i) e[i] = LineEdge(v00, v1010);
  Ed(e[1])->type = JK_EDG_SEAM;
  Ed(e[2])->type = JK_EDG_SEAM;
  Ed(e[2])->db_idx = 0;
  Ed(e[3])->type = JK_EDG_SEAM;
  Ed(e[4])->type = JK_EDG_SEAM;
  AppendRef(Ed(e[4])->list_img, {L0, 0});
  Pairs p;
  for (int i = 0; i < 5; ++i) p.Add(e[i], i);
  SplitEdgOrder(t.get(), &p.list);
  EXPECT_EQ(p.Edges(), (std::vector<int>{e[1], e[3], e[0], e[2], e[4]}));
  EXPECT_EQ(At<JsSplitEdgPair>(p.list, 0)->pos, 1);
  EXPECT_EQ(At<JsSplitEdgPair>(p.list, 2)->pos, 0);
  EXPECT_EQ(p.list->growBy, 5);

  Pairs empty;
  EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsSplitEdgPair)), 4, 4, 0, &empty.list), 0);
  SplitEdgOrder(t.get(), &empty.list);
  EXPECT_EQ(JkTtCount(empty.list), 0);
  EXPECT_EQ(Thrown([&] { SplitEdgOrder(t.get(), nullptr); }),
            (std::pair<std::string, int>{JK_FCG_FILE, JK_FCG_LINE_INS_ORDER}));
  Pairs bad;
  bad.Add(99, 0);
  JsListObj* before = bad.list;
  EXPECT_EQ(Thrown([&] { SplitEdgOrder(t.get(), &bad.list); }),
            (std::pair<std::string, int>{"topo/inc/JkTopoHndl", JK_HNDL_LINE_FETCH}));
  EXPECT_EQ(bad.list, before);
}

// A seam slit of two pre-images in one loop is opened at both links; other
// edges are left alone.
TEST_F(SplitEdgInsertTest, OpenSlitsOpensSeamSlitsOnly) {
  struct Case {
    const char* what;
    int type, mod;
    bool sameLoop, bothLinked;
    std::vector<int> nexts;
  } cases[] = {
      {"seam slit", JK_EDG_SEAM, JK_TT_ADDED, true, true, {-1, -1}},
      {"one link", JK_EDG_SEAM, JK_TT_ADDED, true, false, {-1, 1}},
      {"not a seam", JK_EDG_STD, JK_TT_ADDED, true, true, {1, 0}},
      {"deleted", JK_EDG_SEAM, JK_TT_DELETED, true, true, {1, 0}},
      {"two loops", JK_EDG_SEAM, JK_TT_ADDED, false, true, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int e = LineEdge(v00, v1010);
    Crv uv(MakeLine2({0, 0}, {10, 10}));
    const int l = FaceAddEmptyLoop(t.get(), {shell, face});
    ASSERT_EQ(SplitEdgMkPEdgs(t.get(), l, e, 0, 0, uv.c, nullptr), 0);
    if (!c.bothLinked) Pe(l, 1)->next = 1;
    Ed(e)->type = c.type;
    Ed(e)->mod = c.mod;
    if (!c.sameLoop) At<JsXRef2>(Ed(e)->list_img, 1)->a = L0;
    Pairs p;
    p.Add(e, 0);
    SplitEdgOpenSlits(t.get(), p.list);
    EXPECT_EQ(Nexts(l), c.nexts);
  }
}

// A bow-tie vertex (the face's two triangular loops touch at V = (5, 5)):
// four candidates, so the geometry chooses the corner, by the circle method
// at split mode 0 from feature version 1900, else by the classifier. A
// dangling split edge down from V enters the lower loop's corner between its
// pre-edges 1 and 2, one up from V the upper loop's between 2 and 0; the
// slit's loop is merged into that loop.
TEST(SplitEdgInsertBowTie, GeometryChoosesTheCorner) {
  struct Case {
    const char* what;
    int version, splitMode;
    double y;  // the split edge runs from V to (5, y)
    bool upper;
    std::vector<int> nexts;
  } cases[] = {
      {"circle, down", 2300, 0, 1, false, {1, 3, 0, 4, 2}},
      {"circle, up", 2300, 0, 9, true, {1, 2, 3, 4, 0}},
      {"classifier, down", 2300, 1, 1, false, {1, 3, 0, 4, 2}},
      {"classifier, up", 2300, 1, 9, true, {1, 2, 3, 4, 0}},
      {"older document, down", 1800, 0, 1, false, {1, 3, 0, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FtrVersion ver(c.version);
    const long live = JkMemTestLiveBlocks();
    {
      Table t;
      Builder b(t.get());
      const BowTie bt = MakeBowTie(b);
      const int shell = bt.shell, face = bt.face, low = bt.low, up = bt.up, v = bt.v;
      const int w = AppendVertex(t.get(), {5, c.y, 0});
      const int e = AppendEdge(t.get(), v, w, MakeLine3({5, 5, 0}, {5, c.y, 0}), true);
      Crv uv(MakeLine2({5, 5}, {5, c.y}));
      int cur = FaceAddEmptyLoop(t.get(), {shell, face});
      ASSERT_EQ(SplitEdgMkPEdgs(t.get(), cur, e, 1, 0, uv.c, nullptr), 0);
      for (int end = 0; end < 2; ++end) {
        const auto where = Thrown([&] {
          SplitEdgConnectAtVtx(t.get(), c.splitMode, {shell, face}, 1e-6, end, 0, &cur, low, e, uv.c, nullptr, nullptr,
                               0, 0);
        });
        ASSERT_EQ(where.second, 0) << where.first;
      }
      const int into = c.upper ? up : low;
      EXPECT_EQ(cur, into);
      std::vector<int> nexts;
      JsLoop* lp = At<JsLoop>(t->tbl_loop, into);
      for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) nexts.push_back(At<JsPreEdge>(lp->list_uvcv, i)->next);
      EXPECT_EQ(nexts, c.nexts);
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
}

// A corner that cannot be chosen (the classifier cannot read the split
// edge's 3D curve) raises below feature version 1365 without the open-loop
// switch; otherwise the end stays open and the slit as it was.
TEST(SplitEdgInsertBowTie, FailedChoiceRaisesOnlyOnOldDocuments) {
  struct Case {
    const char* what;
    int version, openLoops;
    int line;
  } cases[] = {
      {"1364", 1364, 0, JK_FCG_LINE_INS_CHOICE},
      {"1364 with open loops", 1364, 1, 0},
      {"1365", 1365, 0, 0},
      {"1800", 1800, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FtrVersion ver(c.version);
    const int savedOpen = JgTopoOpenLoops;
    JgTopoOpenLoops = c.openLoops;
    const long live = JkMemTestLiveBlocks();
    {
      Table t;
      Builder b(t.get());
      const BowTie bt = MakeBowTie(b);
      const int shell = bt.shell, face = bt.face, low = bt.low, v = bt.v;
      const int w = AppendVertex(t.get(), {5, 1, 0});
      const int e = AppendEdge(t.get(), v, w, nullptr, true);
      Crv uv(MakeLine2({5, 5}, {5, 1}));
      int cur = FaceAddEmptyLoop(t.get(), {shell, face});
      const int slit = cur;
      ASSERT_EQ(SplitEdgMkPEdgs(t.get(), cur, e, 1, 0, uv.c, nullptr), 0);
      JkErrDisable();
      const auto where = Thrown([&] {
        SplitEdgConnectAtVtx(t.get(), 0, {shell, face}, 1e-6, 0, 0, &cur, low, e, uv.c, nullptr, nullptr, 0, 0);
      });
      JkErrEnable();
      EXPECT_EQ(where, (std::pair<std::string, int>{c.line ? JK_FCG_FILE : "", c.line}));
      EXPECT_EQ(cur, slit);
      JsLoop* lp = At<JsLoop>(t->tbl_loop, slit);
      EXPECT_EQ(lp->mod, JK_TT_ADDED);
      EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 0)->next, 1);
      EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 1)->next, 0);
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    JgTopoOpenLoops = savedOpen;
  }
}

// The circle method's allocations failing in turn (the C++ library's
// operator new, from feature version 1900 at split mode 0): out of memory in
// the circle is not an indecision handed to the classifier, so a run whose
// failure was reached raises, unless a lower layer turned the failure into
// a logged status (the circle then could not decide, and the classifier
// chooses).
TEST(SplitEdgInsertBowTie, OutOfMemoryInTheCircleMethodRaisesOrIsLogged) {
  FtrVersion ver(2300);
  bool through = false;
  int raisedRuns = 0;
  for (long k = 1; k < 2000 && !through; ++k) {
    SCOPED_TRACE(k);
    const long live = JkMemTestLiveBlocks();
    {
      Table t;
      Builder b(t.get());
      const BowTie bt = MakeBowTie(b);
      const int w = AppendVertex(t.get(), {5, 1, 0});
      const int e = AppendEdge(t.get(), bt.v, w, MakeLine3({5, 5, 0}, {5, 1, 0}), true);
      Crv uv(MakeLine2({5, 5}, {5, 1}));
      int cur = FaceAddEmptyLoop(t.get(), {bt.shell, bt.face});
      ASSERT_EQ(SplitEdgMkPEdgs(t.get(), cur, e, 1, 0, uv.c, nullptr), 0);
      bool raised = false;
      JkErrTestClear();
      TestFailNewAt(k);
      try {
        SplitEdgConnectAtVtx(t.get(), 0, {bt.shell, bt.face}, 1e-6, 0, 0, &cur, bt.low, e, uv.c, nullptr, nullptr, 0,
                             0);
      } catch (...) {
        raised = true;
      }
      through = TestFailNewPending() != 0;
      TestFailNewAt(0);
      if (through) {
        EXPECT_FALSE(raised);
        EXPECT_EQ(cur, bt.low);
      } else if (raised) {
        ++raisedRuns;
      } else {
        EXPECT_NE(JkErrTestCount(), 0) << "a failed allocation was taken for an answer";
      }
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    if (HasFailure()) return;
  }
  EXPECT_TRUE(through);
  EXPECT_NE(raisedRuns, 0);
}

// Every allocation failing in turn: the slit maker answers non-zero with
// the pre-edges it made before the failure still named by the edge (none
// half-made), the connection raises the library exception, the order
// raises and keeps the caller's list; nothing leaks, and the run that gets
// through gives the corner-to-corner split's links.
TEST_F(SplitEdgInsertTest, AllocationFailuresRaiseOrAnswerAndLeakNothing) {
  bool through = false;
  for (long k = 1; k < 400 && !through; ++k) {
    SCOPED_TRACE(k);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    const long live = JkMemTestLiveBlocks();
    {
      Build(false);
      const int e = LineEdge(v00, v1010);
      Crv uv(MakeLine2({0, 0}, {10, 10}));
      Pairs p;
      p.Add(e, 0);
      int cur = FaceAddEmptyLoop(t.get(), {shell, face});
      const long calls = JkMemTestAllocCount();
      JkErrDisable();
      JkMemTestFailAt(k);
      const int st = SplitEdgMkPEdgs(t.get(), cur, e, 1, 0, uv.c, nullptr);
      std::pair<std::string, int> where{"", 0};
      if (st == 0) {
        where = Thrown([&] {
          for (int end = 0; end < 2; ++end)
            SplitEdgConnectAtVtx(t.get(), 0, {shell, face}, 1e-6, end, 0, &cur, L0, e, uv.c, nullptr, nullptr, 0, 0);
          SplitEdgOrder(t.get(), &p.list);
        });
      }
      through = JkMemTestAllocCount() - calls < k;
      JkMemTestFailAt(0);
      JkErrEnable();
      if (through) {
        EXPECT_EQ(st, 0);
        EXPECT_EQ(where.second, 0);
        EXPECT_EQ(Nexts(L0), (std::vector<int>{1, 5, 3, 4, 2, 0}));
      } else if (st != 0) {
        const std::vector<JsXRef2> imgs = Imgs(e);
        EXPECT_EQ(static_cast<int>(imgs.size()), JkTtCount(Lp(cur)->list_uvcv));
      } else {
        // Raised by the step whose allocation failed (the graph, the uv
        // images of the vertex or a handle): never a silent return.
        EXPECT_NE(where.second, 0);
      }
      EXPECT_EQ(p.Edges(), (std::vector<int>{e}));
      JkTopTabDel(t.get());
      t.tt = JsApplTopTable{};
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    if (HasFailure()) return;
  }
  EXPECT_TRUE(through);
}

// Faults of the connection raise the graph's exception before any change.
TEST_F(SplitEdgInsertTest, ConnectRaisesOnBadInput) {
  const int e = LineEdge(v00, v1010);
  Crv uv(MakeLine2({0, 0}, {10, 10}));
  const int before = JkTtCount(Ed(e)->list_img);
  int cur = FaceAddEmptyLoop(t.get(), {shell, face});
  ASSERT_EQ(SplitEdgMkPEdgs(t.get(), cur, e, 0, 0, uv.c, nullptr), 0);
  auto connect = [&](int end, const JsNurbCurv* c, JsXRef2 fc, int* loop) {
    return Thrown(
        [&] { SplitEdgConnectAtVtx(t.get(), 0, fc, 1e-6, end, before, loop, L0, e, c, nullptr, nullptr, 0, 0); });
  };
  using Where = std::pair<std::string, int>;
  At<JsVertex>(t->tbl_vrtx, v1010)->mod = JK_TT_DELETED;
  EXPECT_EQ(connect(1, uv.c, {shell, face}, &cur), (Where{JK_FCG_FILE, JK_FCG_LINE_INS_VTX}));
  At<JsVertex>(t->tbl_vrtx, v1010)->mod = JK_TT_UN_MODIFIED;
  EXPECT_EQ(connect(0, nullptr, {shell, face}, &cur), (Where{JK_FCG_FILE, JK_FCG_LINE_INS_EVAL}));
  EXPECT_EQ(connect(0, uv.c, {shell, 7}, &cur), (Where{JK_FCG_FILE, JK_FCG_LINE_INS_SRF}));
  EXPECT_EQ(connect(0, uv.c, {shell, face}, nullptr), (Where{"topo/inc/JkTopoHndl", JK_HNDL_LINE_FETCH}));
  // Nothing was linked: the slit and the square are as they were.
  EXPECT_EQ(Nexts(cur), (std::vector<int>{1, 0}));
  EXPECT_EQ(Nexts(L0), (std::vector<int>{1, 2, 3, 0}));
  // A split edge without its own pre-edges in the face.
  EXPECT_EQ(
      Thrown([&] {
        SplitEdgConnectAtVtx(t.get(), 0, {shell, face}, 1e-6, 0, before + 2, &cur, L0, e, uv.c, nullptr, nullptr, 0, 0);
      }),
      (Where{JK_FCG_FILE, JK_FCG_LINE_INS_NO_OWN}));
}

}  // namespace
