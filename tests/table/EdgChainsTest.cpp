// Edge chains: grouping edge sets into chains, member orientations, curve
// tangency at junctions, face-tangent chains and the cut of chains at
// junctions that are not face-tangent; the two kinds of throw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TtBuild.h"
#include "edit/EdgChains.h"
#include "geom/GeomMake.h"
#include "handles/JkTopoHndl.h"

using namespace tttest;
namespace ed = JK::topo::Edge;

namespace {

// The text a call throws as const char* ("" for none).
template <class Fn>
std::string ThrownText(Fn fn) {
  try {
    fn();
  } catch (const char* text) {
    return text;
  }
  return "";
}

// True when the error log holds an entry whose text carries text.
bool Logged(const char* text) {
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && std::string(e.text).find(text) != std::string::npos) return true;
  }
  return false;
}

// A degree-1 curve through the points (parameter 0 .. n - 1).
JsNurbCurv* Polyline(const std::vector<JsPoint>& pts) {
  const int n = static_cast<int>(pts.size());
  const int nk = n + 2;
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkMemAlloc(sizeof(JsNurbCurv), &c), 0);
  *c = JsNurbCurv{};
  double* blk = nullptr;
  EXPECT_EQ(JkMemAlloc(sizeof(double) * static_cast<size_t>(nk + 3 * n), &blk), 0);
  c->kind = JK_CRV_FREE;
  c->kv.degree = 1;
  c->kv.nknots = nk;
  c->kv.knots = blk;
  c->kv.t0 = 0.0;
  c->kv.t1 = n - 1.0;
  blk[0] = 0.0;
  for (int i = 1; i < nk - 1; ++i) blk[i] = i - 1.0;
  blk[nk - 1] = n - 1.0;
  c->cps = blk + nk;
  for (int i = 0; i < n; ++i) {
    c->cps[3 * i] = pts[static_cast<size_t>(i)].x;
    c->cps[3 * i + 1] = pts[static_cast<size_t>(i)].y;
    c->cps[3 * i + 2] = pts[static_cast<size_t>(i)].z;
  }
  c->stride = 3;
  c->ncp = n;
  c->app.kind = -1;
  EXPECT_EQ(JkBndBoxMk(3, n, c->cps, c->box), 0);
  return c;
}

class EdgChains : public TableTest {
 protected:
  int Vtx(JsPoint p) { return AppendVertex(t.get(), p); }
  // An edge from v0 to v1 over the whole curve (none: no geometry).
  int Edg(int v0, int v1, JsNurbCurv* crv = nullptr) { return AppendEdge(t.get(), v0, v1, crv, false); }
  ed::ChainList Chains(const std::vector<int32_t>& edges) {
    return ed::Chains(t.get(), static_cast<int>(edges.size()), edges.data());
  }
  ed::ChainList TanOpen(const std::vector<int32_t>& edges) {
    return ed::TanOpenChains(t.get(), static_cast<int>(edges.size()), edges.data());
  }
  // The edge of a loop's pre-edge k.
  int LoopEdge(int loop, int k) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, k)->edg_indx; }
};

// ---- grouping --------------------------------------------------------------

TEST_F(EdgChains, ASingleClosedEdgeIsOneChainOrientedForward) {
  const int v = Vtx({1, 0, 0});
  const int e = Edg(v, v);
  EXPECT_EQ(Chains({e}), (ed::ChainList{{e}}));
  EXPECT_EQ(ed::ChainOrient(t.get(), ed::Chain{e}), (std::vector<int32_t>{1}));
}

TEST_F(EdgChains, TwoEdgesBetweenTheSameVerticesAreOneClosedChain) {
  const Lens l = MakeLens(t.get());
  EXPECT_EQ(Chains({l.edge[0], l.edge[1]}), (ed::ChainList{{l.edge[0], l.edge[1]}}));
  EXPECT_EQ(ed::ChainOrient(t.get(), ed::Chain{l.edge[0], l.edge[1]}), (std::vector<int32_t>{1, -1}));
}

// A closed edge c at v and two edges from v to far ends apart: three
// chains, every edge in one, whatever the input order and edge directions.
TEST_F(EdgChains, AClosedEdgeAtAJunctionOfTwoEdgesIsSplitOff) {
  const int v = Vtx({0, 0, 0}), x = Vtx({1, 0, 0}), y = Vtx({0, 1, 0});
  const int c = Edg(v, v);
  const int a = Edg(v, x), b = Edg(y, v);
  struct Case {
    std::vector<int32_t> input;
    ed::ChainList want;
  };
  const Case cases[] = {
      {{c, a, b}, {{c}, {b}, {a}}},
      {{a, c, b}, {{c}, {b}, {a}}},
      {{a, b, c}, {{c}, {b}, {a}}},
      {{b, a, c}, {{c}, {b}, {a}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.input));
    EXPECT_EQ(Chains(k.input), k.want);
  }
}

// Two closed edges at one vertex: the later is split off, the earlier walked
// once.
TEST_F(EdgChains, TwoClosedEdgesAtOneVertexAreTwoChains) {
  const int v = Vtx({0, 0, 0});
  const int c1 = Edg(v, v), c2 = Edg(v, v);
  EXPECT_EQ(Chains({c1, c2}), (ed::ChainList{{c2}, {c1}}));
}

// An open run and a closed ring in one input: open chains come first, each
// from an end, then the closed ones.
TEST_F(EdgChains, OpenChainsComeBeforeClosedOnes) {
  const int p = Vtx({0, 0, 0}), q = Vtx({1, 0, 0}), r = Vtx({2, 0, 0});
  const int e1 = Edg(p, q), e2 = Edg(r, q);
  const int s = Vtx({0, 5, 0}), u = Vtx({1, 5, 0}), w = Vtx({1, 6, 0});
  const int f1 = Edg(s, u), f2 = Edg(u, w), f3 = Edg(w, s);
  EXPECT_EQ(Chains({f1, e1, f2, e2, f3}), (ed::ChainList{{e1, e2}, {f1, f2, f3}}));
  EXPECT_EQ(ed::ChainOrient(t.get(), ed::Chain{e1, e2}), (std::vector<int32_t>{1, -1}));
  EXPECT_EQ(ed::ChainOrient(t.get(), ed::Chain{f3, f2, f1}), (std::vector<int32_t>{-1, -1, -1}));
}

TEST_F(EdgChains, TooManyEdgeEndsAtAVertexThrowTheLibraryException) {
  const int v = Vtx({0, 0, 0}), x = Vtx({1, 0, 0}), y = Vtx({0, 1, 0}), z = Vtx({0, 0, 1});
  const int c = Edg(v, v), a = Edg(v, x), b = Edg(v, y), d = Edg(v, z);
  struct Case {
    const char* what;
    std::vector<int32_t> input;
  };
  const Case cases[] = {
      {"a closed edge and one edge", {c, a}},
      {"four ends without a repeated edge", {a, b, d, Edg(x, v)}},
      {"three open edges", {a, b, d}},
      {"a closed edge and three edges", {c, a, b, d}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    JkErrTestClear();
    EXPECT_EQ(Thrown([&] { Chains(k.input); }),
              (std::pair<std::string, int>{"src\\edge\\Chains", JK_CHAINS_LINE_VTX_USE}));
    EXPECT_TRUE(Logged(kJkChainsVtxUse));
  }
}

TEST_F(EdgChains, AWalkToAVertexMinusOneThrowsItsText) {
  const int v = Vtx({0, 0, 0});
  const int e = Edg(v, -1);
  EXPECT_EQ(ThrownText([&] { Chains({e}); }), kJkChainsNoOther);
}

TEST_F(EdgChains, ACountWithoutEdgesIsRefused) {
  const std::pair<std::string, int> want{"src\\edge\\Chains", JK_CHAINS_LINE_ARGS};
  EXPECT_EQ(Thrown([&] { ed::Chains(t.get(), 2, nullptr); }), want);
  EXPECT_EQ(Thrown([&] { ed::TanOpenChains(t.get(), 1, nullptr); }), want);
  EXPECT_TRUE(ed::Chains(t.get(), 0, nullptr).empty());
  EXPECT_TRUE(ed::TanOpenChains(t.get(), -3, nullptr).empty());
}

TEST_F(EdgChains, MembersWithoutACommonVertexCannotBeOriented) {
  const int p = Vtx({0, 0, 0}), q = Vtx({1, 0, 0}), r = Vtx({2, 0, 0}), s = Vtx({3, 0, 0});
  const int e1 = Edg(p, q), e2 = Edg(r, s), e3 = Edg(q, r);
  for (const ed::Chain& c : {ed::Chain{e1, e2}, ed::Chain{e1, e3, e1, e2}}) {
    JkErrTestClear();
    EXPECT_EQ(Thrown([&] { ed::ChainOrient(t.get(), c); }),
              (std::pair<std::string, int>{"src\\edge\\Chains", JK_CHAINS_LINE_ORIENT}));
    EXPECT_TRUE(Logged(kJkChainsNoShare));
  }
}

TEST_F(EdgChains, CurvesAreOrientedByTheirEndPoints) {
  JsNurbCurv* a = MakeLine3({0, 0, 0}, {1, 0, 0});
  JsNurbCurv* b = MakeLine3({2, 0, 0}, {1, 0, 0});
  JsNurbCurv* c = MakeLine3({2, 0, 0}, {2, 1, 0});
  JsNurbCurv* far = MakeLine3({5, 5, 5}, {6, 5, 5});
  EXPECT_EQ(ed::ChainOrient({a, b, c}), (std::vector<int32_t>{1, -1, 1}));
  EXPECT_EQ(ed::ChainOrient({b, a}), (std::vector<int32_t>{1, -1}));
  EXPECT_EQ(ed::ChainOrient({a}), (std::vector<int32_t>{1}));
  JkErrTestClear();
  EXPECT_EQ(Thrown([&] {
              ed::ChainOrient({a, far});
            }),
            (std::pair<std::string, int>{"src\\edge\\Chains", JK_CHAINS_LINE_CRV_ORIENT}));
  EXPECT_TRUE(Logged(kJkChainsCrvNoShare));
  EXPECT_EQ(Thrown([&] {
              ed::ChainOrient({a, nullptr});
            }),
            (std::pair<std::string, int>{"src\\edge\\Chains", JK_CHAINS_LINE_CRV_END}));
  for (JsNurbCurv* k : {a, b, c, far}) JkCrvFree(&k);
}

// The pre-edge forms run on the pre-edges' edges.
TEST_F(EdgChains, PreEdgeFormsUseThePreEdgesEdges) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  const std::vector<JsXRef2> pes{{loop, 0}, {loop, 1}, {loop, 2}, {loop, 3}};
  const ed::Chain edges{LoopEdge(loop, 0), LoopEdge(loop, 1), LoopEdge(loop, 2), LoopEdge(loop, 3)};
  EXPECT_EQ(ed::ChainOrient(t.get(), pes), ed::ChainOrient(t.get(), edges));
  EXPECT_EQ(ed::ChainOrient(t.get(), pes), (std::vector<int32_t>{1, 1, 1, 1}));
  EXPECT_EQ(ed::ChainTan(t.get(), pes, {1, 1, 1, 1}), (std::vector<int32_t>{0, 0, 0, 0}));
}

// ---- curve tangency --------------------------------------------------------

TEST_F(EdgChains, CurveTangencyAtTheJunctions) {
  const int o = Vtx({1, 0, 0});
  const int circle = Edg(o, o, BareCircle(0.0, 1.0));
  const int kinked = Edg(o, o, Polyline({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}}));
  const int p = Vtx({0, 0, 5}), q = Vtx({1, 0, 5}), r = Vtx({2, 0, 5}), s = Vtx({1, 1, 5});
  const int pq = Edg(p, q, MakeLine3({0, 0, 5}, {1, 0, 5}));
  const int rq = Edg(r, q, MakeLine3({2, 0, 5}, {1, 0, 5}));
  const int qs = Edg(q, s, MakeLine3({1, 0, 5}, {1, 1, 5}));
  const int w = Vtx({-1, 0, 0});
  const int upper = Edg(o, w, BareArc(0.0, M_PI)), lower = Edg(w, o, BareArc(M_PI, 2 * M_PI));
  struct Case {
    const char* what;
    ed::Chain chain;
    std::vector<int32_t> orient, want;
  };
  const Case cases[] = {
      {"a closed smooth edge", {circle}, {1}, {1}},
      {"a closed edge with a corner at its ends", {kinked}, {1}, {0}},
      {"two collinear lines, the second reversed: open end", {pq, rq}, {1, -1}, {1, 0}},
      {"a corner", {pq, qs}, {1, 1}, {0, 0}},
      {"two half circles, a smooth closed ring", {upper, lower}, {1, 1}, {1, 1}},
      // The tangents at the ends agree either way, but against its edge the
      // second half starts where the ring began: no closed chain.
      {"the ring with the second half turned round", {upper, lower}, {1, -1}, {1, 0}},
      {"no members", {}, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(ed::ChainTan(t.get(), k.chain, k.orient), k.want);
  }
  EXPECT_EQ(ed::ChainOrient(t.get(), ed::Chain{upper, lower}), (std::vector<int32_t>{1, 1}));
}

// A curve that cannot be fetched throws the handle's exception, and the
// curve taken before it is released (the fixture counts the blocks).
TEST_F(EdgChains, ChainTanReleasesItsCurvesOnAThrow) {
  const int o = Vtx({1, 0, 0}), w = Vtx({-1, 0, 0});
  const int upper = Edg(o, w, BareArc(0.0, M_PI));
  const int bad = Edg(w, o);
  At<JsEdge>(t->tbl_edge, bad)->geom_idx = 77;
  EXPECT_EQ(Thrown([&] {
              ed::ChainTan(t.get(), ed::Chain{upper, bad}, {1, 1});
            }),
            (std::pair<std::string, int>{"src/handles/JkTtEntHandle", JK_HNDL_LINE_EDG_CRV}));
  EXPECT_EQ(Thrown([&] {
              ed::ChainTan(t.get(), ed::Chain{upper, bad}, {1});
            }),
            (std::pair<std::string, int>{"src\\edge\\Chains", JK_CHAINS_LINE_ORIENT_SIZE}));
}

// ---- face tangency ---------------------------------------------------------

// Two coplanar unit squares side by side in z = 0, each its own face and
// loop: A over [0, 1] x [0, 1], B over [1, 2] x [0, 1].
class EdgChainsSheet : public EdgChains {
 protected:
  void SetUp() override {
    Builder b(t.get());
    const double box[6] = {0, 2, 0, 1, 0, 0};
    shell = b.Shell(1, box);
    int surf = -1;
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    fa = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
    la = b.Loop(shell, fa, sq, 4);
    fb = b.Face(shell, MakePlane({1, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
    lb = b.Loop(shell, fb, sq, 4);
  }
  int shell = -1, fa = -1, fb = -1, la = -1, lb = -1;
};

TEST_F(EdgChainsSheet, EdgesOfOneLoopMeetAtCornersOnly) {
  const std::vector<int32_t> square{LoopEdge(la, 0), LoopEdge(la, 1), LoopEdge(la, 2), LoopEdge(la, 3)};
  EXPECT_TRUE(TanOpen(square).empty());
}

TEST_F(EdgChainsSheet, EdgesOfTwoLoopsJoinAtATangentVertex) {
  const int ab = LoopEdge(la, 0), bb = LoopEdge(lb, 0), bt = LoopEdge(lb, 2), at = LoopEdge(la, 2);
  EXPECT_EQ(TanOpen({ab, bb}), (ed::ChainList{{ab, bb}}));
  EXPECT_EQ(TanOpen({ab, bb, bt, at}), (ed::ChainList{{ab, bb}, {bt, at}}));
}

TEST_F(EdgChainsSheet, ThreeEdgeEndsAtAVertexGiveNoChainsOrThrowTheText) {
  const int ab = LoopEdge(la, 0), bb = LoopEdge(lb, 0), shared = LoopEdge(la, 1);
  {
    FtrVersion v(2200);
    EXPECT_TRUE(TanOpen({ab, bb, shared}).empty());
  }
  FtrVersion v(2199);
  EXPECT_EQ(ThrownText([&] { TanOpen({ab, bb, shared}); }), kJkChainsVtxUse);
}

TEST_F(EdgChainsSheet, AChainTangentAllRoundStaysWhole) {
  const std::vector<int32_t> border{LoopEdge(la, 0), LoopEdge(lb, 0), LoopEdge(lb, 1),
                                    LoopEdge(lb, 2), LoopEdge(la, 2), LoopEdge(la, 3)};
  ed::ChainList chains = Chains(border);
  ASSERT_EQ(chains.size(), 1u);
  ASSERT_EQ(chains[0].size(), 6u);
  const ed::ChainList before = chains;
  ed::SplitNonTanChains(t.get(), chains);
  EXPECT_EQ(chains, before);
}

// A plane x = 1 and a quarter of a cylinder about the z axis: their normals
// agree where the cylinder's u starts and are a right angle apart at its
// quarter turn.
class EdgChainsBend : public EdgChains {
 protected:
  void SetUp() override {
    Builder b(t.get());
    const double box[6] = {-1, 1, -1, 1, 0, 2};
    const int shell = b.Shell(1, box);
    int surf = -1;
    JsNurbSurf* cyl = MakeCylSrf(1.0, 2.0);
    ASSERT_NE(cyl, nullptr);
    const double q = cyl->uk.t0 + (cyl->uk.t1 - cyl->uk.t0) / 4;
    const int fc = b.Face(shell, cyl, nullptr, box, &surf);
    const JsPoint2 quarter[4] = {{0, 0}, {q, 0}, {q, 1}, {0, 1}};
    const int lc = b.Loop(shell, fc, quarter, 4);
    const int fp = b.Face(shell, MakePlane({1, -1, 0}, {0, 1, 0}, {0, 0, 1}, 0, 1, 0, 1), nullptr, box, &surf);
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int lp = b.Loop(shell, fp, sq, 4);
    arc = LoopEdge(lc, 0);
    // A side of the plane's square, its ends put onto the cylinder side's.
    flat = LoopEdge(lp, 0);
    const JsEdge* ce = At<JsEdge>(t->tbl_edge, arc);
    JsEdge* fe = At<JsEdge>(t->tbl_edge, flat);
    fe->vertices[0] = ce->vertices[1];
    fe->vertices[1] = ce->vertices[0];
    // The bend: cylinder normal at the quarter turn against the plane's.
    const JsEvalSurf ev = JcTtFcHndl(t.get(), JsXRef2{shell, fc}).eval(JsPoint2{q, 0}, 1);
    ASSERT_LT(std::fabs(ev.norm.x), 0.9);
  }
  int arc = -1, flat = -1;
};

TEST_F(EdgChainsBend, OneNonTangentJunctionRotatesTheRingWithoutACut) {
  ed::ChainList chains{{arc, flat}, {flat}};
  ed::SplitNonTanChains(t.get(), chains);
  EXPECT_EQ(chains, (ed::ChainList{{flat, arc}, {flat}}));
  // Starting after the bend already: nothing to do.
  ed::SplitNonTanChains(t.get(), chains);
  EXPECT_EQ(chains, (ed::ChainList{{flat, arc}, {flat}}));
}

// The two edges join face-tangent at the cylinder's start and meet again,
// bent, at its quarter turn: from feature version 2000 that far end gives no
// chains; before, it is walked through.
TEST_F(EdgChainsBend, AJointWhoseFarEndBendsGivesNoChainsFrom2000) {
  {
    FtrVersion v(2000);
    EXPECT_TRUE(TanOpen({arc, flat}).empty());
  }
  FtrVersion v(1999);
  EXPECT_EQ(TanOpen({arc, flat}), (ed::ChainList{{arc, flat}}));
}

// The unit cube: an edge's first pre-image is on the face built first
// (bottom, top, front, back, left, right), whose normal decides.
class EdgChainsCube : public EdgChains {
 protected:
  void SetUp() override { MakeCube(t.get()); }
  // The edge between the vertices at p and q.
  int EdgeAt(JsPoint p, JsPoint q) {
    auto is = [&](int v, JsPoint x) {
      const JsPoint c = At<JsVertex>(t->tbl_vrtx, v)->pnt;
      return c.x == x.x && c.y == x.y && c.z == x.z;
    };
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
      const JsEdge* r = At<JsEdge>(t->tbl_edge, e);
      if ((is(r->vertices[0], p) && is(r->vertices[1], q)) || (is(r->vertices[0], q) && is(r->vertices[1], p)))
        return e;
    }
    ADD_FAILURE() << "no edge";
    return -1;
  }
};

TEST_F(EdgChainsCube, OpenChainsAreCutAtNonTangentJunctionsLastPieceFirst) {
  const int bottomFront = EdgeAt({0, 0, 0}, {1, 0, 0});  // bottom face
  const int bottomRight = EdgeAt({1, 0, 0}, {1, 1, 0});  // bottom face
  const int backRight = EdgeAt({1, 1, 0}, {1, 1, 1});    // back face
  const int frontRight = EdgeAt({1, 0, 0}, {1, 0, 1});   // front face
  const int topFront = EdgeAt({1, 0, 1}, {0, 0, 1});     // top face
  ed::ChainList chains{{bottomFront, bottomRight, backRight}, {bottomFront, frontRight, topFront}, {topFront}};
  ed::SplitNonTanChains(t.get(), chains);
  EXPECT_EQ(chains, (ed::ChainList{
                        {bottomFront, bottomRight}, {bottomFront}, {topFront}, {backRight}, {topFront}, {frontRight}}));
}

// The top face's ring with one edge's first pre-image moved to its side
// face: two bends, so the ring is rotated to start after the first and cut
// at the second.
// A chain whose edge cannot be read throws the handle's exception after the
// first chain was cut: the list is as it was.
TEST_F(EdgChainsCube, AThrowLeavesTheChainListAsItWas) {
  const int bottomFront = EdgeAt({0, 0, 0}, {1, 0, 0}), bottomRight = EdgeAt({1, 0, 0}, {1, 1, 0});
  const int backRight = EdgeAt({1, 1, 0}, {1, 1, 1});
  ed::ChainList chains{{bottomFront, bottomRight, backRight}, {bottomFront, 999}};
  const ed::ChainList before = chains;
  EXPECT_EQ(Thrown([&] { ed::SplitNonTanChains(t.get(), chains); }),
            (std::pair<std::string, int>{"topo/inc/JkTopoHndl", JK_HNDL_LINE_FETCH}));
  EXPECT_EQ(chains, before);
}

TEST_F(EdgChainsCube, AClosedChainWithTwoBendsIsRotatedAndCut) {
  const int e0 = EdgeAt({0, 0, 1}, {1, 0, 1}), e1 = EdgeAt({1, 0, 1}, {1, 1, 1});
  const int e2 = EdgeAt({1, 1, 1}, {0, 1, 1}), e3 = EdgeAt({0, 1, 1}, {0, 0, 1});
  ed::ChainList ring = Chains({e0, e1, e2, e3});
  ASSERT_EQ(ring, (ed::ChainList{{e0, e1, e2, e3}}));
  ed::SplitNonTanChains(t.get(), ring);
  EXPECT_EQ(ring, (ed::ChainList{{e0, e1, e2, e3}}));
  JsListObj* img = At<JsEdge>(t->tbl_edge, e1)->list_img;
  JsXRef2 first{}, second{};
  ASSERT_EQ(JkListGet(img, 0, &first), 0);
  ASSERT_EQ(JkListGet(img, 1, &second), 0);
  ASSERT_EQ(JkListSet(img, 0, &second), 0);
  ASSERT_EQ(JkListSet(img, 1, &first), 0);
  ed::SplitNonTanChains(t.get(), ring);
  EXPECT_EQ(ring, (ed::ChainList{{e1}, {e2, e3, e0}}));
}

}  // namespace
