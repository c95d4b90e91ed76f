// The tiny pre-edge remover: the tiny test, the collapse of a pre-edge to a
// point with its neighbours stretched onto it, the vertex merge that
// follows, the move of a curve end, curve end modification and the detached
// pre-edge copy.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomEval.h"
#include "query/GeomLoad.h"
#include "query/PEdgCrv.h"
#include "repair/CrvEndMod.h"
#include "repair/PEdgCpy.h"
#include "repair/TinyPEdg.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/PlaneLoop.h"

using namespace tttest;

namespace {

constexpr double kTol = 1e-3;  // the uv tolerances tu, tv and the 3D tolerance of the tests

// A face of the plane z = 0 with one loop through given uv points, and its
// tolerance record (tu = tv = 3D tolerance = kTol unless a case sets them).
class TinyPEdgTest : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    JkErrTestClear();
  }
  int Face(const std::vector<JsPoint2>& uv) {
    const PlaneLoop p = MakePlaneLoop(b, uv, kTol);
    shell = p.shell;
    face = p.face;
    loop = p.loop;
    tol = p.tol;
    return loop;
  }
  JsLoop* Lp() { return At<JsLoop>(t->tbl_loop, loop); }
  JsPreEdge* Pe(int i) { return At<JsPreEdge>(Lp()->list_uvcv, i); }
  JsEdge* Edge(int i) { return At<JsEdge>(t->tbl_edge, i); }
  JsVertex* Vtx(int i) { return At<JsVertex>(t->tbl_vrtx, i); }
  JsLocGeomDat* Geom(int g) { return At<JsLocGeomDat>(t->list_geom, g); }
  // The uv point of pre-edge i's curve at the start (0) or end (1) of its interval.
  JsPoint2 End(int i, int end) {
    JsNurbCurv* crv = nullptr;
    EXPECT_EQ(JkPEdgGetCrv2d(t.get(), i, loop, &crv), 0);
    JsPoint2 p{};
    EXPECT_EQ(JkCrvEvalEndPnt(crv, end, &p), 0);
    JkCrvFree(&crv);
    return p;
  }
  // Gives pre-edge i the polyline (degree 1, uniform knots) through pts.
  void SetPolyline(int i, const std::vector<JsPoint2>& pts, int degree = 1) {
    const int n = static_cast<int>(pts.size());
    std::vector<double> cps;
    for (const JsPoint2& p : pts) {
      cps.push_back(p.u);
      cps.push_back(p.v);
    }
    std::vector<double> knots;
    for (int k = 0; k <= degree; ++k) knots.push_back(0.0);
    for (int k = 1; k < n - degree; ++k) knots.push_back(static_cast<double>(k) / (n - degree));
    for (int k = 0; k <= degree; ++k) knots.push_back(1.0);
    JsNurbCurv c{};
    c.kind = JK_CRV_FREE;
    c.flags = JK_NRB_BORROWED;
    c.kv.degree = degree;
    c.kv.nknots = static_cast<int>(knots.size());
    c.kv.knots = knots.data();
    c.kv.t0 = 0.0;
    c.kv.t1 = 1.0;
    c.stride = 2;
    c.ncp = n;
    c.cps = cps.data();
    c.app.kind = -1;
    JkBndBoxMk(2, n, cps.data(), c.box);
    ASSERT_EQ(JkPEdgSetCrv2d(t.get(), i, loop, &c), 0);
  }
  Builder b{t.get()};
  int shell = -1, face = -1, loop = -1;
  JsTol2 tol{};
};

// A square with a short side (1, 1) -> (1 - 1e-4, 1) as its pre-edge 2.
const std::vector<JsPoint2> kSquareWithStub = {{0, 0}, {1, 0}, {1, 1}, {1 - 1e-4, 1}, {0, 1}};

TEST_F(TinyPEdgTest, TinyVerdicts) {
  struct Case {
    const char* what;
    int version;
    std::vector<JsPoint2> curve;  // a polyline for pre-edge 0; empty: keep the straight side
    int degree;
    double tol3d;
    int tiny;
  };
  const Case cases[] = {
      {"a long side", 2300, {}, 1, kTol, 0},
      {"a short straight side", 2300, {{0, 0}, {1e-4, 0}}, 1, kTol, 1},
      {"short but longer in 3D than the tolerance, before 1810", 1809, {{0, 0}, {1e-4, 0}}, 1, 1e-5, 1},
      {"short but longer in 3D than the tolerance, from 1810", 1810, {{0, 0}, {1e-4, 0}}, 1, 1e-5, 0},
      // Chord and detour short, length over h, ends together, box wide.
      {"a short detour, wide box", 2300, {{0, 0}, {0.0013, 0.0013}, {0, 0}, {0, 1e-4}}, 1, kTol, 0},
      // The same with a box thin in v.
      {"a short detour, thin box", 2300, {{0, 0}, {0.0016, 0}, {0, 0}, {0, 1e-4}}, 1, 0.01, 1},
      // A loop whose control box is wide but whose curve is thin in u.
      {"control box wide, curve thin, before 1900", 1899, {{0, 0}, {0.0015, 0.004}, {0, 1e-4}}, 2, 0.01, 0},
      {"control box wide, curve thin, from 1900", 1900, {{0, 0}, {0.0015, 0.004}, {0, 1e-4}}, 2, 0.01, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table fresh;
    std::swap(fresh.tt, t.tt);
    b = Builder(t.get());
    Face({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    if (!c.curve.empty()) SetPolyline(0, c.curve, c.degree);
    tol.tol = c.tol3d;
    FtrVersion v(c.version);
    int tiny = -1;
    ASSERT_EQ(ChkIfPEdgIsTiny(t.get(), 0, loop, &tol, &tiny), 0);
    EXPECT_EQ(tiny, c.tiny);
  }
}

TEST_F(TinyPEdgTest, AnIntervalUnder1e9IsTinyAtOnce) {
  Face({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  Pe(0)->interval[0] = 0.5;
  Pe(0)->interval[1] = 0.5 + 1e-10;
  tol.tol = 1e-12;  // would withdraw any verdict of the later tests
  int tiny = -1;
  ASSERT_EQ(ChkIfPEdgIsTiny(t.get(), 0, loop, &tol, &tiny), 0);
  EXPECT_EQ(tiny, 1);
}

TEST_F(TinyPEdgTest, TheTestRepairsTheLoopIndexAndRefusesBadInput) {
  Face(kSquareWithStub);
  JsPreEdge* pe = Pe(2);
  pe->loop_index = 7;
  pe->mod = JK_TT_UN_MODIFIED;
  int tiny = -1;
  ASSERT_EQ(ChkIfPEdgIsTiny(t.get(), 2, loop, &tol, &tiny), 0);
  EXPECT_EQ(tiny, 1);
  EXPECT_EQ(Pe(2)->loop_index, loop);
  EXPECT_EQ(Pe(2)->mod, JK_TT_MODIFIED);

  tiny = -1;
  EXPECT_EQ(ChkIfPEdgIsTiny(nullptr, 2, loop, &tol, &tiny), 1);
  EXPECT_EQ(tiny, 0);
  EXPECT_EQ(ChkIfPEdgIsTiny(t.get(), -1, loop, &tol, &tiny), 1);
  EXPECT_EQ(ChkIfPEdgIsTiny(t.get(), 2, -1, &tol, &tiny), 1);
  EXPECT_EQ(ChkIfPEdgIsTiny(t.get(), 2, loop, nullptr, &tiny), 1);
  EXPECT_EQ(ChkIfPEdgIsTiny(t.get(), 2, loop, &tol, nullptr), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 5);
  Pe(2)->mod = JK_TT_DELETED;
  tiny = -1;
  EXPECT_EQ(ChkIfPEdgIsTiny(t.get(), 2, loop, &tol, &tiny), 0);
  EXPECT_EQ(tiny, 0);
  Pe(2)->mod = JK_TT_ADDED;
  Lp()->mod = JK_TT_DELETED;
  tiny = -1;
  EXPECT_EQ(ChkIfPEdgIsTiny(t.get(), 2, loop, &tol, &tiny), 0);
  EXPECT_EQ(tiny, 0);
}

TEST_F(TinyPEdgTest, ATinyPreEdgeCollapsesToItsMiddleAndItsVerticesMerge) {
  Face(kSquareWithStub);
  const int stubEdge = Pe(2)->edg_indx;
  const int keep = Edge(stubEdge)->vertices[0], gone = Edge(stubEdge)->vertices[1];
  const int nextEdge = Pe(3)->edg_indx;
  FtrVersion v(2300);
  int removed = -1;
  ASSERT_EQ(KillTinyPEdg(t.get(), 2, loop, &tol, &removed), 0);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(Pe(2)->mod, JK_TT_DELETED);
  EXPECT_EQ(Edge(stubEdge)->mod, JK_TT_DELETED);  // its only pre-image went
  EXPECT_EQ(Pe(1)->next, 3);
  // The neighbours meet at the stub's middle, exactly (two-point lines).
  const JsPoint2 mid{1 - 0.5e-4, 1};
  EXPECT_DOUBLE_EQ(End(1, 1).u, mid.u);
  EXPECT_DOUBLE_EQ(End(1, 1).v, mid.v);
  EXPECT_DOUBLE_EQ(End(1, 0).u, 1.0);
  EXPECT_DOUBLE_EQ(End(1, 0).v, 0.0);
  EXPECT_DOUBLE_EQ(End(3, 0).u, mid.u);
  EXPECT_DOUBLE_EQ(End(3, 0).v, mid.v);
  EXPECT_DOUBLE_EQ(End(3, 1).u, 0.0);
  EXPECT_DOUBLE_EQ(End(3, 1).v, 1.0);
  // The stub's end vertex is merged into its start vertex.
  EXPECT_EQ(Vtx(gone)->mod, JK_TT_DELETED);
  EXPECT_NE(Vtx(keep)->mod, JK_TT_DELETED);
  const JsEdge* ne = Edge(nextEdge);
  EXPECT_EQ(ne->vertices[0], keep);  // the next edge now starts where the stub did
  // The loop's box is the remaining four sides'.
  EXPECT_DOUBLE_EQ(Lp()->box[1], 1.0);
}

TEST_F(TinyPEdgTest, VersionsDecideHowSmallALoopMayGetAndWhetherVerticesMerge) {
  struct Case {
    int version;
    std::vector<JsPoint2> uv;  // the short side is pre-edge 1
    int removed;
    bool merged;
  };
  const std::vector<JsPoint2> triangle = {{0, 0}, {1, 0}, {1, 1e-4}};
  const std::vector<JsPoint2> square = {{0, 0}, {1, 0}, {1, 1e-4}, {0, 1}};
  const Case cases[] = {
      {699, triangle, 0, false},  // three pre-edges are too few
      {699, square, 1, false},    // four suffice, no merge yet
      {700, triangle, 1, true},
      {1899, triangle, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    SCOPED_TRACE(c.uv.size());
    Table fresh;
    std::swap(fresh.tt, t.tt);
    b = Builder(t.get());
    Face(c.uv);
    const int e = Pe(1)->edg_indx, gone = Edge(e)->vertices[1];
    FtrVersion v(c.version);
    int removed = -1;
    ASSERT_EQ(KillTinyPEdg(t.get(), 1, loop, &tol, &removed), 0);
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(Pe(1)->mod == JK_TT_DELETED, c.removed == 1);
    EXPECT_EQ(Vtx(gone)->mod == JK_TT_DELETED, c.merged);
  }
}

TEST_F(TinyPEdgTest, ALoopOfOneTinyPreEdgeLeavesItsFaceFrom1900) {
  for (int version : {1899, 1900}) {
    SCOPED_TRACE(version);
    Table fresh;
    std::swap(fresh.tt, t.tt);
    b = Builder(t.get());
    // Two pre-edges on one short edge; the second is dropped, the first
    // closes on itself.
    Face({{0, 0}, {1e-4, 0}});
    Pe(1)->mod = JK_TT_DELETED;
    Pe(0)->next = 0;
    FtrVersion v(version);
    int removed = -1;
    ASSERT_EQ(KillTinyPEdg(t.get(), 0, loop, &tol, &removed), 0);
    JsFace* fc = nullptr;
    ASSERT_EQ(JkFaceGet(t.get(), shell, face, nullptr, &fc), 0);
    EXPECT_EQ(removed, version >= 1900 ? 1 : 0);
    EXPECT_EQ(Lp()->mod == JK_TT_DELETED, version >= 1900);
    EXPECT_EQ(JkFaceGetMod(fc) == JK_TT_DELETED, version >= 1900);
  }
}

TEST_F(TinyPEdgTest, ALongPreEdgeOrABadArgumentRemovesNothing) {
  Face(kSquareWithStub);
  int removed = -1;
  ASSERT_EQ(KillTinyPEdg(t.get(), 0, loop, &tol, &removed), 0);
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(Pe(0)->mod, JK_TT_ADDED);
  EXPECT_EQ(KillTinyPEdg(nullptr, 2, loop, &tol, &removed), 1);
  EXPECT_EQ(KillTinyPEdg(t.get(), -1, loop, &tol, &removed), 1);
  EXPECT_EQ(KillTinyPEdg(t.get(), 2, loop, nullptr, &removed), 1);
  EXPECT_EQ(KillTinyPEdg(t.get(), 2, loop, &tol, nullptr), 1);
  EXPECT_EQ(KillPEdgToPnt(t.get(), 2, -1, &tol, 0, 0), 1);
  EXPECT_EQ(PEdgMoveEnd(t.get(), 2, loop, &tol, 0, 0, 2), 1);
  EXPECT_EQ(Pe(2)->mod, JK_TT_ADDED);
}

TEST_F(TinyPEdgTest, ANextPreEdgeOfEmptyIntervalGoesFirst) {
  Face(kSquareWithStub);
  Pe(3)->interval[1] = Pe(3)->interval[0];  // empty: dropped with the stub
  FtrVersion v(1899);                       // ends are moved however far
  ASSERT_EQ(KillPEdgToPnt(t.get(), 2, loop, &tol, 1.0, 1.0), 0);
  EXPECT_EQ(Pe(2)->mod, JK_TT_DELETED);
  EXPECT_EQ(Pe(3)->mod, JK_TT_DELETED);
  EXPECT_EQ(Pe(1)->next, 4);
  EXPECT_DOUBLE_EQ(End(4, 0).u, 1.0);
  EXPECT_DOUBLE_EQ(End(4, 0).v, 1.0);
}

TEST_F(TinyPEdgTest, AMoveFarFromTheOldEndIsSkippedFrom1900) {
  for (int version : {1899, 1900}) {
    SCOPED_TRACE(version);
    Table fresh;
    std::swap(fresh.tt, t.tt);
    b = Builder(t.get());
    Face({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    FtrVersion v(version);
    ASSERT_EQ(PEdgMoveEnd(t.get(), 0, loop, &tol, 1.0, 0.5, 1), 0);
    EXPECT_DOUBLE_EQ(End(0, 1).v, version >= 1900 ? 0.0 : 0.5);
    ASSERT_EQ(PEdgMoveEnd(t.get(), 0, loop, &tol, 0.0005, 0.0, 0), 0);
    EXPECT_DOUBLE_EQ(End(0, 0).u, 0.0005);
  }
}

TEST_F(TinyPEdgTest, AFailedAllocationLeavesAClosedChainOfLiveCurves) {
  bool done = false;
  for (long n = 1; n < 400 && !done; ++n) {
    SCOPED_TRACE(n);
    Table fresh;
    std::swap(fresh.tt, t.tt);
    b = Builder(t.get());
    Face(kSquareWithStub);
    FtrVersion v(2300);
    int removed = -1;
    JkMemTestFailAt(n);
    const int st = KillTinyPEdg(t.get(), 2, loop, &tol, &removed);
    JkMemTestFailAt(0);
    if (st == 0) {
      done = true;
      EXPECT_EQ(removed, 1);
      EXPECT_GT(n, 1);
    }
    EXPECT_EQ(st == 0 || st == 1, true);
    // Whatever happened, the live pre-edges form one closed chain and each
    // names a live curve.
    int live = 0, first = -1;
    for (int i = 0; i < 5; ++i) {
      if (Pe(i)->mod == JK_TT_DELETED) continue;
      ++live;
      if (first < 0) first = i;
      EXPECT_NE(Geom(Pe(i)->uvcv)->mod, JK_TT_DELETED) << i;
    }
    int steps = 0;
    for (int cur = first; steps < 6;) {
      ++steps;
      cur = Pe(cur)->next;
      ASSERT_NE(Pe(cur)->mod, JK_TT_DELETED) << cur;
      if (cur == first) break;
    }
    EXPECT_EQ(steps, live);
  }
  EXPECT_TRUE(done);
}

TEST(CrvEndMod, AStraightTwoPointCurveGetsItsEndsExactly) {
  JsNurbCurv* crv = MakeLine2({0, 0}, {2, 0});
  const JsPoint s{0.5, 0.25, 0}, e{2, 1, 0};
  ASSERT_EQ(ModifyCrvEnds(crv, 1e-6, &s, &e), 0);
  EXPECT_DOUBLE_EQ(crv->cps[0], 0.5);
  EXPECT_DOUBLE_EQ(crv->cps[1], 0.25);
  EXPECT_DOUBLE_EQ(crv->cps[crv->stride], 2.0);
  EXPECT_DOUBLE_EQ(crv->cps[crv->stride + 1], 1.0);
  EXPECT_DOUBLE_EQ(crv->box[0], 0.5);
  EXPECT_DOUBLE_EQ(crv->box[3], 1.0);
  EXPECT_EQ(crv->kv.closed, 0);
  // Both ends onto one point: closed.
  ASSERT_EQ(ModifyCrvEnds(crv, 1e-6, &s, &s), 0);
  EXPECT_EQ(crv->kv.closed, 1);
  EXPECT_EQ(ModifyCrvEnds(nullptr, 1e-6, &s, &e), 1);
  EXPECT_EQ(ModifyCrvEnds(crv, 1e-6, nullptr, &e), 1);
  EXPECT_EQ(LocUpdateCrvDat(-1.0, crv), 1);
  EXPECT_EQ(LocUpdateCrvDat(0.0, nullptr), 1);
  JkCrvFree(&crv);
}

TEST(CrvEndMod, InnerPointsFollowByTheirPlaceAlongTheKnots) {
  // Degree 1 through (0,0), (1,0), (2,0): the middle point's node is 0.5.
  std::vector<double> knots{0, 0, 0.5, 1, 1};
  std::vector<double> cps{0, 0, 1, 0, 2, 0};
  JsNurbCurv c{};
  c.kind = JK_CRV_FREE;
  c.kv.degree = 1;
  c.kv.nknots = 5;
  c.kv.knots = knots.data();
  c.kv.t0 = 0;
  c.kv.t1 = 1;
  c.stride = 2;
  c.ncp = 3;
  c.cps = cps.data();
  const JsPoint s{0, 1, 0}, e{2, 3, 0};
  ASSERT_EQ(ModifyCrvEnds(&c, 1e-6, &s, &e), 0);
  EXPECT_DOUBLE_EQ(cps[3], 2.0);  // half of each displacement: (1 + 3) / 2
  EXPECT_DOUBLE_EQ(cps[2], 1.0);
  c.flags = JK_NRB_BORROWED;  // arrays it does not own are refused
  EXPECT_EQ(ModifyCrvEnds(&c, 1e-6, &s, &e), 1);
  knots = {0, 0, 0, 1e-10, 1e-10};
  c.flags = 0;
  c.kv.knots = knots.data();
  EXPECT_EQ(ModifyCrvEnds(&c, 1e-6, &s, &e), 1);  // a parameter range under 1e-9
}

TEST(PEdgCpy, TheCopyIsDetached) {
  JsPreEdge src{};
  JkTopTabObjInit(5, 3, &src);
  src.uvcv = 4;
  src.interval[0] = 0.25;
  src.interval[1] = 0.75;
  src.exact = 1;
  src.edg_indx = 2;
  src.loop_index = 3;
  src.next = 1;
  src.edge_dir = -1;
  src.loop_dir = 1;
  const struct {
    int mod, copied;
  } cases[] = {{JK_TT_UN_MODIFIED, JK_TT_MODIFIED}, {JK_TT_DELETED, JK_TT_DELETED}, {JK_TT_ADDED, JK_TT_ADDED}};
  for (const auto& c : cases) {
    src.mod = c.mod;
    JsPreEdge dst{};
    ASSERT_EQ(JkPEdgCpy(&src, &dst), 0);
    EXPECT_EQ(dst.mod, c.copied);
    EXPECT_EQ(dst.uvcv, 4);
    EXPECT_EQ(dst.interval[0], 0.25);
    EXPECT_EQ(dst.interval[1], 0.75);
    EXPECT_EQ(dst.exact, 1);
    EXPECT_EQ(dst.edg_indx, -1);
    EXPECT_EQ(dst.loop_index, -1);
    EXPECT_EQ(dst.next, -1);
    EXPECT_EQ(dst.edge_dir, 0);
    EXPECT_EQ(dst.loop_dir, 0);
  }
  EXPECT_EQ(JkPEdgCpy(nullptr, &src), 1);
  EXPECT_EQ(JkPEdgCpy(&src, nullptr), 1);
}

}  // namespace
