// The loop builder of the older face split (SplitLoopsBuild) on a 2 x 1
// plane face, with or without a square hole, cut by straight uv lines.
#include "repair/SplitLoopsBuild.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/JkMem.h"
#include "edit/FaceSplitTab.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "table/TopoErr.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

struct Walked {
  int n = 0;            // pre-edges along next back to the first
  bool closed = false;  // each pre-edge ends where the next one starts
  double area = 0;      // signed area of the start points
};

// The loop walked from its first pre-edge along next.
Walked Walk(JsApplTopTable* tt, int loop) {
  Walked w;
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  const int count = JkTtCount(lp->list_uvcv);
  if (count == 0) return w;
  std::vector<JsPoint2> s, e;
  int pe = 0;
  do {
    const JsPreEdge* r = At<JsPreEdge>(lp->list_uvcv, pe);
    const bool fwd = r->loop_dir != -1;
    double p[3], q[3];
    EXPECT_EQ(JkPEdgEvalPt2D(tt, pe, loop, r->interval[fwd ? 0 : 1], 0, p, nullptr, nullptr), 0);
    EXPECT_EQ(JkPEdgEvalPt2D(tt, pe, loop, r->interval[fwd ? 1 : 0], 0, q, nullptr, nullptr), 0);
    s.push_back({p[0], p[1]});
    e.push_back({q[0], q[1]});
    pe = r->next;
  } while (pe != 0 && pe >= 0 && static_cast<int>(s.size()) <= count);
  w.n = static_cast<int>(s.size());
  w.closed = pe == 0;
  for (int i = 0; i < w.n; ++i) {
    const JsPoint2& a = s[i];
    const JsPoint2& b = s[(i + 1) % w.n];
    w.area += 0.5 * (a.u * b.v - b.u * a.v);
    if (std::fabs(e[i].u - b.u) > 1e-9 || std::fabs(e[i].v - b.v) > 1e-9) w.closed = false;
  }
  return w;
}

// Every pre-image of the table's edges, in order.
std::vector<std::vector<JsXRef2>> Images(JsApplTopTable* tt) {
  std::vector<std::vector<JsXRef2>> out;
  for (int i = 0; i < JkTtCount(tt->tbl_edge); ++i) {
    std::vector<JsXRef2> v;
    JsListObj* l = At<JsEdge>(tt->tbl_edge, i)->list_img;
    for (int k = 0; k < JkTtCount(l); ++k) {
      JsXRef2 x{};
      EXPECT_EQ(JkListGet(l, k, &x), 0);
      v.push_back(x);
    }
    out.push_back(v);
  }
  return out;
}

class SplitLoops : public TableTest {
 protected:
  void MakeFace(bool withHole) {
    b = std::make_unique<Builder>(t.get());
    const double box[6] = {0, 2, 0, 1, 0, 0};
    shell = b->Shell(1, box);
    int surf = -1;
    face = b->Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 2), MakeLabel(1, 1, 0), box, &surf);
    const JsPoint2 o[4] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    const JsPoint2 h[4] = {{0.5, 0.25}, {0.5, 0.75}, {1.5, 0.75}, {1.5, 0.25}};
    outer = b->Loop(shell, face, o, 4);
    if (withHole) hole = b->Loop(shell, face, h, 4);
  }
  void Cut(JsPoint2 a, JsPoint2 c) {
    int dir = 0;
    edges.push_back(b->Edge(b->Vertex({a.u, a.v, 0}), b->Vertex({c.u, c.v, 0}), &dir));
    uvs.push_back(MakeLine2(a, c));
  }
  // The split table of the cuts, each node on the loop one of whose edges
  // ends at its vertex; the cuts run as dirs gives.
  void MkTab(const std::vector<int>& dirs) {
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    const JsXRef2 fc{shell, face};
    ASSERT_EQ(FaceSplitTabMk(t.get(), &fc, static_cast<int>(edges.size()), edges.data(), uvs.data(), nullptr, nullptr,
                             nullptr, &fst),
              0);
    for (int l : {outer, hole})
      if (l >= 0) ents.push_back(JsFsLoop{l, l == outer ? 0 : 1, -1, -1, -1, -1, 0, nullptr, JK_FS_FREE});
    fst.loops = ents.data();
    fst.nloop = static_cast<int>(ents.size());
    for (int i = 0; i < fst.nnode; ++i)
      for (int e = 0; e < fst.nloop; ++e)
        if (OnLoop(ents[e].tt_indx, fst.nodes[i].tt_indx)) fst.nodes[i].lp_indx = e;
    for (size_t c = 0; c < dirs.size(); ++c) fst.cuts[c].dir = dirs[c];
  }
  // The holed face with a cut from the outer loop's corner (0, 0) to the
  // hole's (0.5, 0.25) and one from the hole's (1.5, 0.75) to (2, 1).
  void HoleCuts() {
    MakeFace(true);
    Cut({0, 0}, {0.5, 0.25});
    Cut({1.5, 0.75}, {2, 1});
    MkTab({1, 1});
  }
  bool OnLoop(int loop, int vtx) {
    JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
      const JsEdge* e = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(lp->list_uvcv, k)->edg_indx);
      if (e->vertices[0] == vtx || e->vertices[1] == vtx) return true;
    }
    return false;
  }
  int Run(const std::vector<int>& chain, const std::vector<int>& crossed, int single) {
    return SplitLoopsBuild(t.get(), &fst, static_cast<int>(chain.size()), chain.data(),
                           static_cast<int>(crossed.size()), crossed.data(), single, made);
  }
  // Every pre-edge of the new loop named by its edge's pre-images, and no
  // pre-image left on a deleted loop.
  void ExpectImagesFollow(std::initializer_list<int> loops) {
    for (int loop : loops) {
      JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
      for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
        const JsPreEdge* r = At<JsPreEdge>(lp->list_uvcv, k);
        EXPECT_EQ(r->loop_index, loop);
        const std::vector<JsXRef2> img = Images(t.get())[static_cast<size_t>(r->edg_indx)];
        EXPECT_NE(std::find(img.begin(), img.end(), JsXRef2{loop, k}), img.end()) << loop << " " << k;
      }
    }
    for (const auto& v : Images(t.get()))
      for (const JsXRef2& x : v) EXPECT_NE(At<JsLoop>(t->tbl_loop, x.a)->mod, JK_TT_DELETED);
  }
  // A fresh empty table for the next case.
  void Reset() {
    fst.loops = nullptr;
    fst.nloop = 0;
    FaceSplitTabDel(&fst);
    for (JsNurbCurv*& c : uvs) JkCrvFree(&c);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    edges.clear();
    uvs.clear();
    ents.clear();
    hole = -1;
  }
  void TearDown() override {
    fst.loops = nullptr;
    fst.nloop = 0;
    FaceSplitTabDel(&fst);
    for (JsNurbCurv*& c : uvs) JkCrvFree(&c);
    TableTest::TearDown();
  }
  std::unique_ptr<Builder> b;
  int shell = -1, face = -1, outer = -1, hole = -1;
  std::vector<int> edges;
  std::vector<JsNurbCurv*> uvs;
  std::vector<JsFsLoop> ents;
  JsFaceSplitTab fst{};
  int made[2] = {7, 7};

  // A triangle of three cuts hanging from the corner (0, 0), run as chain
  // and dirs say: the outer loop goes wholly to the new loop withOuter.
  void Teardrop(const std::vector<int>& chain, const std::vector<int>& dirs, int withOuter) {
    MakeFace(false);
    Cut({0, 0}, {1, 0.4});
    Cut({1, 0.4}, {0.4, 0.8});
    Cut({0.4, 0.8}, {0, 0});
    MkTab(dirs);
    ASSERT_EQ(Run(chain, {outer}, 0), 0);
    const double tri = 0.5 * (1 * 0.8 - 0.4 * 0.4);
    const Walked w0 = Walk(t.get(), made[withOuter]), w1 = Walk(t.get(), made[1 - withOuter]);
    EXPECT_EQ(w0.n, 7);
    EXPECT_EQ(w1.n, 3);
    EXPECT_TRUE(w0.closed);
    EXPECT_TRUE(w1.closed);
    EXPECT_NEAR(w0.area, 2 - tri, 1e-12);
    EXPECT_NEAR(w1.area, tri, 1e-12);
    ExpectImagesFollow({made[0], made[1]});
  }
  // The crossed loops and the edges' pre-images as they were.
  struct Snap {
    std::vector<std::vector<JsXRef2>> images;
    std::vector<int> counts, mods;
  };
  Snap Take(std::initializer_list<int> loops) {
    Snap s{Images(t.get()), {}, {}};
    for (int l : loops) {
      s.counts.push_back(JkTtCount(At<JsLoop>(t->tbl_loop, l)->list_uvcv));
      s.mods.push_back(At<JsLoop>(t->tbl_loop, l)->mod);
    }
    return s;
  }
  void ExpectAsBefore(const Snap& was, std::initializer_list<int> loops) {
    const Snap now = Take(loops);
    EXPECT_EQ(now.counts, was.counts);
    EXPECT_EQ(now.mods, was.mods);
    // New cut pre-edges may stand on the new loops; nothing else changed.
    ASSERT_EQ(now.images.size(), was.images.size());
    for (size_t e = 0; e < was.images.size(); ++e) {
      std::vector<JsXRef2> old;
      for (const JsXRef2& x : now.images[e])
        if (std::find(loops.begin(), loops.end(), x.a) != loops.end()) old.push_back(x);
      EXPECT_EQ(old, was.images[e]) << e;
    }
  }
};

}  // namespace

TEST_F(SplitLoops, OneCutAcrossOneLoopMakesTwoLoops) {
  MakeFace(false);
  Cut({2, 0}, {0, 1});
  MkTab({1});
  const int n = JkTtCount(t->tbl_loop);
  ASSERT_EQ(Run({0}, {outer}, 0), 0);
  EXPECT_EQ(made[0], n);
  EXPECT_EQ(made[1], n + 1);
  // Loop 0: the cut, then the left and bottom sides; loop 1: the right and
  // top sides, then the cut back. Both counter-clockwise, area 1 each.
  for (int k = 0; k < 2; ++k) {
    const Walked w = Walk(t.get(), made[k]);
    EXPECT_EQ(w.n, 3) << k;
    EXPECT_TRUE(w.closed) << k;
    EXPECT_NEAR(w.area, 1.0, 1e-12) << k;
    const JsLoop* lp = At<JsLoop>(t->tbl_loop, made[k]);
    EXPECT_EQ(lp->face_indx, (JsXRef2{shell, face}));
    EXPECT_EQ(lp->mod, JK_TT_ADDED);
  }
  const JsPreEdge* c0 = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, made[0])->list_uvcv, 0);
  const JsPreEdge* c1 = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, made[1])->list_uvcv, 0);
  EXPECT_EQ(c0->edg_indx, edges[0]);
  EXPECT_EQ(c0->loop_dir, 1);
  EXPECT_EQ(c1->loop_dir, -1);
  EXPECT_EQ(c0->edge_dir, 1);
  EXPECT_EQ(c1->edge_dir, 1);
  // The second shares the first one's uv curve, counted twice.
  EXPECT_EQ(c1->uvcv, c0->uvcv);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, c0->uvcv)->cnt, 2);
  EXPECT_EQ(c1->interval[1], c0->interval[1]);
  // A moved pre-edge is MODIFIED in its new loop.
  EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, made[0])->list_uvcv, 1)->mod, JK_TT_MODIFIED);
  const JsLoop* old = At<JsLoop>(t->tbl_loop, outer);
  EXPECT_EQ(old->mod, JK_TT_DELETED);
  EXPECT_EQ(old->list_uvcv, nullptr);
  ExpectImagesFollow({made[0], made[1]});
  // The uv boxes: loop 0 spans the whole face's left part.
  const JsLoop* l0 = At<JsLoop>(t->tbl_loop, made[0]);
  EXPECT_NEAR(l0->box[0], 0, 1e-12);
  EXPECT_NEAR(l0->box[1], 2, 1e-12);
  EXPECT_NEAR(l0->box[3], 1, 1e-12);
}

TEST_F(SplitLoops, TwoCutsBetweenTheOuterLoopAndTheHoleMakeTwoFaces) {
  HoleCuts();
  ASSERT_EQ(Run({0, 1}, {outer, hole}, 0), 0);
  // The part above the cuts and the part below, six pre-edges each.
  const double top = 0.5 * ((0 * 0.25 - 0.5 * 0) + (0.5 * 0.75 - 0.5 * 0.25) + (0.5 * 0.75 - 1.5 * 0.75) +
                            (1.5 * 1 - 2 * 0.75) + (2 * 1 - 0 * 1) + (0 * 0 - 0 * 1));
  const Walked w0 = Walk(t.get(), made[0]), w1 = Walk(t.get(), made[1]);
  EXPECT_EQ(w0.n, 6);
  EXPECT_EQ(w1.n, 6);
  EXPECT_TRUE(w0.closed);
  EXPECT_TRUE(w1.closed);
  EXPECT_NEAR(w0.area, top, 1e-12);
  EXPECT_NEAR(w1.area, 2 - 0.5 - top, 1e-12);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, hole)->mod, JK_TT_DELETED);
  ExpectImagesFollow({made[0], made[1]});
}

TEST_F(SplitLoops, ASingleChainJoinsTheHoleToTheOuterLoop) {
  MakeFace(true);
  Cut({0, 0}, {0.5, 0.25});
  MkTab({1});
  ASSERT_EQ(Run({0}, {outer, hole}, 1), 0);
  EXPECT_EQ(made[0], made[1]);
  // The outer loop, the cut, the hole and the cut back: area 2 - 0.5.
  const Walked w = Walk(t.get(), made[0]);
  EXPECT_EQ(w.n, 10);
  EXPECT_TRUE(w.closed);
  EXPECT_NEAR(w.area, 1.5, 1e-12);
  int cutUses = 0;
  JsLoop* lp = At<JsLoop>(t->tbl_loop, made[0]);
  for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k)
    if (At<JsPreEdge>(lp->list_uvcv, k)->edg_indx == edges[0]) ++cutUses;
  EXPECT_EQ(cutUses, 2);
  ExpectImagesFollow({made[0]});
}

// A triangle of three cuts hanging from the corner (0, 0): the side test
// at the corner sends the outer loop to the side the triangle leaves it,
// whichever way the chain runs.
TEST_F(SplitLoops, ALoopTouchedAtOneVertexGoesToTheOuterSideCounterClockwise) { Teardrop({0, 1, 2}, {1, 1, 1}, 1); }
TEST_F(SplitLoops, ALoopTouchedAtOneVertexGoesToTheOuterSideClockwise) { Teardrop({2, 1, 0}, {-1, -1, -1}, 0); }

// A single chain from the outer loop back to it enters the loop twice: the
// second piece does not fit the sequence and the build fails, the loop as
// it was.
TEST_F(SplitLoops, ALoopEnteredTwiceBeyondItsRoomFails) {
  MakeFace(false);
  Cut({2, 0}, {0, 1});
  MkTab({1});
  const Snap was = Take({outer});
  JkErrTestClear();
  EXPECT_EQ(Run({0}, {outer}, 1), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 1);
  ExpectAsBefore(was, {outer});
}

TEST_F(SplitLoops, BadInputIsRefusedWithNothingChanged) {
  HoleCuts();
  const Snap was = Take({outer, hole});
  const int nLoops = JkTtCount(t->tbl_loop);
  const int two[2] = {0, 1}, crossed[2] = {outer, hole}, twice[2] = {outer, outer}, far[1] = {9};
  struct Case {
    const char* what;
    JsApplTopTable* tt;
    JsFaceSplitTab* fst;
    int nCuts;
    const int* cuts;
    int nLoops;
    const int* loops;
  };
  const Case cases[] = {
      {"null table", nullptr, &fst, 2, two, 2, crossed},
      {"null split table", t.get(), nullptr, 2, two, 2, crossed},
      {"no cuts", t.get(), &fst, 0, two, 2, crossed},
      {"null cuts", t.get(), &fst, 2, nullptr, 2, crossed},
      {"cut out of range", t.get(), &fst, 1, far, 2, crossed},
      {"a node on a loop not listed", t.get(), &fst, 2, two, 1, crossed},
      {"a loop listed twice", t.get(), &fst, 2, two, 2, twice},
      {"a loop out of range", t.get(), &fst, 2, two, 1, far},
  };
  for (const Case& c : cases) {
    made[0] = made[1] = 7;
    EXPECT_EQ(SplitLoopsBuild(c.tt, c.fst, c.nCuts, c.cuts, c.nLoops, c.loops, 0, made), 1) << c.what;
    EXPECT_EQ(made[0], -1) << c.what;
    EXPECT_EQ(made[1], -1) << c.what;
    EXPECT_EQ(JkTtCount(t->tbl_loop), nLoops) << c.what;
  }
  EXPECT_EQ(SplitLoopsBuild(t.get(), &fst, 2, two, 2, crossed, 0, nullptr), 1);
  ExpectAsBefore(was, {outer, hole});
}

// A cut arriving where no pre-edge of its loop starts (its node moved off the
// hole's corner beyond the matching tolerance) fails and the loops stay;
// from version 600 on the tolerance is five times the node's, and below
// 1800 the walk keeps the latest candidates: the same loops.
TEST_F(SplitLoops, TheArrivalMatchesWithinTheNodeTolerance) {
  struct Case {
    int version;
    double off;  // the node's shift in node tolerances (-1: far off)
    int st;
  };
  const Case cases[] = {{2300, -1, 1}, {2300, 4, 0}, {1700, 4, 0}, {500, 4, 1}, {500, 0.5, 0}};
  for (const Case& c : cases) {
    Reset();
    HoleCuts();
    FtrVersion v(c.version);
    JsFsNode& nd = fst.nodes[fst.cuts[0].vrtx[1]];
    nd.pt.v += c.off < 0 ? 1e-4 : c.off * nd.parm_tol[1];
    const Snap was = Take({outer, hole});
    EXPECT_EQ(Run({0, 1}, {outer, hole}, 0), c.st) << c.version << " " << c.off;
    if (c.st != 0) {
      ExpectAsBefore(was, {outer, hole});
      continue;
    }
    EXPECT_EQ(Walk(t.get(), made[0]).n, 6) << c.version;
    EXPECT_EQ(Walk(t.get(), made[1]).n, 6) << c.version;
  }
}

// Every allocation failing in turn: the crossed loops and the edges'
// pre-images stay as they were, and nothing leaks.
TEST_F(SplitLoops, AllocationFailuresLeaveTheCrossedLoops) {
  HoleCuts();
  const Snap was = Take({outer, hole});
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    const int st = Run({0, 1}, {outer, hole}, 0);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ExpectAsBefore(was, {outer, hole});
    ASSERT_LT(n, 2000);
  }
  EXPECT_EQ(Walk(t.get(), made[0]).n, 6);
  EXPECT_EQ(Walk(t.get(), made[1]).n, 6);
  ExpectImagesFollow({made[0], made[1]});
}

// A loop pinched at V (1, 0.5) into two triangles, and a small triangle of
// cuts V -> (1.6, 0.4) -> (1.6, 0.6) -> V inside the right one. Where the
// loop's first exit at V comes just before its first entry, the loop goes
// whole to one side and the small triangle alone to the other. Where the
// loop starts at V, from version 1800 on the chain passes V twice and the
// passes are paired: the new loops take one triangle of the loop each, the
// small one going with the left.
TEST_F(SplitLoops, AChainThroughAPinchedVertexPairsItsPasses) {
  struct Case {
    bool startAtV;
    int version;
    int n0, n1;
    double a0, a1;
  };
  const Case cases[] = {
      {false, 2300, 3, 9, 0.06, 0.94}, {false, 1700, 3, 9, 0.06, 0.94}, {true, 2300, 6, 6, 0.56, 0.44}};
  for (const Case& c : cases) {
    Reset();
    b = std::make_unique<Builder>(t.get());
    const double box[6] = {0, 2, 0, 1, 0, 0};
    shell = b->Shell(1, box);
    int surf = -1;
    face = b->Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 2), MakeLabel(1, 1, 0), box, &surf);
    const JsPoint2 fromO[6] = {{0, 0}, {1, 0.5}, {2, 0}, {2, 1}, {1, 0.5}, {0, 1}};
    const JsPoint2 fromV[6] = {{1, 0.5}, {2, 0}, {2, 1}, {1, 0.5}, {0, 1}, {0, 0}};
    outer = b->Loop(shell, face, c.startAtV ? fromV : fromO, 6);
    Cut({1, 0.5}, {1.6, 0.4});
    Cut({1.6, 0.4}, {1.6, 0.6});
    Cut({1.6, 0.6}, {1, 0.5});
    MkTab({1, 1, 1});
    FtrVersion v(c.version);
    ASSERT_EQ(Run({0, 1, 2}, {outer}, 0), 0) << c.version;
    const Walked w0 = Walk(t.get(), made[0]), w1 = Walk(t.get(), made[1]);
    EXPECT_EQ(w0.n, c.n0) << c.version << c.startAtV;
    EXPECT_EQ(w1.n, c.n1) << c.version << c.startAtV;
    EXPECT_TRUE(w0.closed) << c.version << c.startAtV;
    EXPECT_TRUE(w1.closed) << c.version << c.startAtV;
    EXPECT_NEAR(w0.area, c.a0, 1e-12) << c.version << c.startAtV;
    EXPECT_NEAR(w1.area, c.a1, 1e-12) << c.version << c.startAtV;
    ExpectImagesFollow({made[0], made[1]});
  }
}
