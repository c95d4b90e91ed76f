// Boundary matching along shared edges: the transfer between the two sides
// of an edge, the skipped edges, the bad-loop warning and the growth
// failure; the ordering and merging of a pre-edge's boundary points, the
// arc-length lookup and the untangling.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "tess/TessHooks.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "tess/EdgBndMatch.h"
#include "tess/GenPreEdgEvents.h"
#include "tess/TessErr.h"
#include "tess/TessFaces.h"
#include "tess/TessInit.h"

using namespace tttest;
using namespace tesstest;

namespace {

// Two planes z = 0 meeting along the edge (0,0,0)-(1,0,0): face A over
// [0,1]x[0,1] runs the edge forwards, face B over [0,1]x[-1,0] backwards.
struct TwoFaces {
  int shell = -1, a = -1, b = -1, loopA = -1, loopB = -1, edge = -1;
  int peA = -1, peB = -1;  // the shared edge's pre-edge in each loop
};

TwoFaces MakeTwoFaces(JsApplTopTable* tt) {
  Builder bld(tt);
  TwoFaces f;
  const double box[6] = {0, 1, -1, 1, 0, 0};
  f.shell = bld.Shell(1, box);
  int surf = -1;
  f.a = bld.Face(f.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
  f.b = bld.Face(f.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, -1, 0), nullptr, box, &surf);
  const JsPoint2 la[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const JsPoint2 lb[4] = {{0, -1}, {1, -1}, {1, 0}, {0, 0}};
  f.loopA = bld.Loop(f.shell, f.a, la, 4);
  f.loopB = bld.Loop(f.shell, f.b, lb, 4);
  f.peA = 0;
  f.peB = 2;
  f.edge = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, f.loopA)->list_uvcv, f.peA)->edg_indx;
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return f;
}

JsPreEdge* PEdg(JsApplTopTable* tt, int loop, int i) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, i);
}

// Boundary points at (x, yOf(x), 0) with parameters t on the pre-edge's
// list, nodes of kind 3 (the ends kind 0).
void AddPoints(FaceRep* rep, JsPreEdge* pe, int loop, int peIdx, const std::vector<double>& xs,
               const std::vector<double>& ts, double v) {
  const int n = static_cast<int>(xs.size());
  ASSERT_EQ(FaceRepGrowNodes(rep, n), 0);
  ASSERT_EQ(FaceRepGrowBndPnts(rep, n), 0);
  JsBndPntList* l = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(JsBndPntList), &l), 0);
  l->count = 0;
  l->capacity = n;
  ASSERT_EQ(JkMemAlloc(n * sizeof(int32_t), &l->idx), 0);
  for (int k = 0; k < n; ++k) {
    JsPreEdgEvent& e = rep->nodes[rep->nNodes];
    std::memset(&e, 0, sizeof e);
    e.kind = k == 0 || k == n - 1 ? kNodeVertex : kNodeBndPnt;
    e.pnt = {xs[k], v, xs[k], v, 0, 0, 0, 1};
    e.live = 1;
    e.visit = -1;
    rep->bnd[rep->nBnd] = {loop, peIdx, ts[k], rep->nNodes, 0};
    l->idx[l->count++] = rep->nBnd;
    ++rep->nNodes;
    ++rep->nBnd;
  }
  pe->app.data = l;
}

// The x of the list's nodes in list order.
std::vector<double> Xs(const FaceRep* rep, const JsBndPntList* l) {
  std::vector<double> out;
  for (int k = 0; k < l->count; ++k) out.push_back(rep->nodes[rep->bnd[l->idx[k]].node].pnt.x);
  return out;
}

std::vector<std::string> gPrompts;
int TestName(int, char* name) {
  std::strcpy(name, "FaceB");
  return 0;
}
int TestPrompt(int, const char* text) {
  gPrompts.push_back(text);
  return 0;
}

class Match : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    f = MakeTwoFaces(t.get());
    repA = HangFaceRep(t.get(), f.shell, f.a);
    repB = HangFaceRep(t.get(), f.shell, f.b);
    // A: 3 points forwards; B: 5 points in its loop's direction (x falling),
    // its middle 1e-4 off A's.
    AddPoints(repA, PEdg(t.get(), f.loopA, f.peA), f.loopA, f.peA, {0, 0.5, 1}, {0, 0.5, 1}, 0.0);
    AddPoints(repB, PEdg(t.get(), f.loopB, f.peB), f.loopB, f.peB, {1, 0.75, 0.5 + 1e-4, 0.25, 0},
              {0, 0.25, 0.5, 0.75, 1}, 0.0);
    gPrompts.clear();
  }
  void TearDown() override {
    JkMemTestFailAt(0);
    for (int face : {f.a, f.b}) {
      const JsXRef2 x{f.shell, face};
      FreePreEdgEvn(t.get(), &x, 0);
      FreeHungFaceRep(t.get(), f.shell, face);
    }
    JkDbMdlInqName = name;
    JkDbMdlPrompt = prompt;
    TableTest::TearDown();
  }
  JsBndPntList* ListA() { return PreEdgeBndList(PEdg(t.get(), f.loopA, f.peA)); }
  JsBndPntList* ListB() { return PreEdgeBndList(PEdg(t.get(), f.loopB, f.peB)); }
  TwoFaces f;
  FaceRep* repA = nullptr;
  FaceRep* repB = nullptr;
  int (*name)(int, char*) = JkDbMdlInqName;
  int (*prompt)(int, const char*) = JkDbMdlPrompt;
};

}  // namespace

TEST_F(Match, ThreeAndFivePointsEndWithTheSameSpacePointsOnBothSides) {
  ASSERT_EQ(TopTabEdgBndMatch(t.get(), 0, nullptr, 1e-3, 1e-6, 1e-6, 1), 0);
  // A gained B's two quarter points, placed by parameter; B's middle took
  // A's point (B, the major side, keeps the other side's points).
  const std::vector<double> wantA = {0, 0.25, 0.5, 0.75, 1}, wantB = {1, 0.75, 0.5, 0.25, 0};
  EXPECT_EQ(Xs(repA, ListA()), wantA);
  EXPECT_EQ(Xs(repB, ListB()), wantB);
  ASSERT_EQ(repA->nNodes, 5);
  for (int k : {3, 4}) {  // the new nodes of A
    const JsPreEdgEvent& n = repA->nodes[k];
    EXPECT_EQ(n.kind, kNodeBndPnt);
    EXPECT_EQ(n.pnt.u, n.pnt.x);
    EXPECT_EQ(n.pnt.v, 0.0);
    EXPECT_EQ(n.live, 1);
    EXPECT_EQ(n.visit, -1);
    EXPECT_EQ(repA->bnd[n.prevB].node, k);
    EXPECT_EQ(repA->bnd[n.prevB].loop, f.loopA);
    EXPECT_EQ(repA->bnd[n.prevB].pe, f.peA);
  }
  EXPECT_EQ(repA->bnd[ListA()->idx[1]].t, 0.25);
  EXPECT_EQ(repA->bnd[ListA()->idx[3]].t, 0.75);
  EXPECT_EQ(repB->nNodes, 5);
  EXPECT_TRUE(gPrompts.empty());
}

TEST_F(Match, SeamsDegenerateAndSkippedFacesAreLeftAlone) {
  struct Case {
    const char* what;
    int type;
    int perFace;
  } cases[] = {
      {"seam", JK_EDG_SEAM, 0},
      {"degenerate", JK_EDG_DEGEN, 0},
      {"faces not in the per-face list", JK_EDG_STD, 1},
  };
  for (const Case& c : cases) {
    At<JsEdge>(t->tbl_edge, f.edge)->type = c.type;
    ASSERT_EQ(TopTabEdgBndMatch(t.get(), c.perFace, nullptr, 1e-3, 1e-6, 1e-6, 1), 0) << c.what;
    EXPECT_EQ(ListA()->count, 3) << c.what;
    EXPECT_EQ(ListB()->count, 5) << c.what;
    EXPECT_EQ(repB->nodes[2].pnt.x, 0.5 + 1e-4) << c.what;
  }
}

TEST_F(Match, ABadLoopIsShownWithItsFaceAndThePassGoesOn) {
  JkDbMdlInqName = TestName;
  JkDbMdlPrompt = TestPrompt;
  repB->bnd[ListB()->idx[1]].node = 99;  // a node face B does not have
  ASSERT_EQ(TopTabEdgBndMatch(t.get(), 0, nullptr, 1e-3, 1e-6, 1e-6, 1), 0);
  ASSERT_EQ(gPrompts.size(), 1u);
  EXPECT_EQ(gPrompts[0], "WARNING: bad loop on surface: FaceB");
  EXPECT_EQ(ListA()->count, 3);
  repB->bnd[ListB()->idx[1]].node = 1;
}

TEST_F(Match, AGrowthFailureLeavesThatEdgeWithAlert7AndThePassEnds0) {
  JkErrTestClear();
  JkMemTestFailAt(1);
  ASSERT_EQ(TopTabEdgBndMatch(t.get(), 0, nullptr, 1e-3, 1e-6, 1e-6, 1), 0);
  JkMemTestFailAt(0);
  bool alert7 = false;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    ASSERT_EQ(JkErrTestEntry(i, &e), 0);
    if (e.base == JkTessErrID() && e.number == TESS_ERR_EDGE_MATCH) alert7 = true;
  }
  EXPECT_TRUE(alert7);
  EXPECT_EQ(ListB()->count, 5);
  EXPECT_EQ(Xs(repA, ListA()), (std::vector<double>{0, 0.5, 1}));
}

TEST(ArcLenLocate, ExactBetweenBeforeAndPastTheTable) {
  const JsArcLenEntry tab[3] = {{0, 0.0, 0.0}, {1, 1.0, 0.4}, {2, 3.0, 1.0}};
  struct Case {
    double len;
    int start;
    int status;
    double t;
    int p1, p2, next;
  } cases[] = {
      {0.0, 0, 0, 0.0, 0, 0, 0},                                          // on the first entry
      {1.0 + 5e-10, 0, 0, 0.4, 1, 1, 1}, {2.0, 0, 0, 0.7, 1, 2, 1},       // halfway between 0.4 and 1.0
      {2.0, 1, 0, 0.7, 1, 2, 1},         {-0.5, 0, 1, -1.0, -1, -1, -1},  // before the first entry
      {3.0 + 1e-6, 0, 0, 1.0, 2, 2, 2},                                   // past the last: the last
  };
  for (const auto& c : cases) {
    double t = -1.0;
    int p1 = -1, p2 = -1, next = -1;
    EXPECT_EQ(ArcLenLocate(c.len, 3, tab, c.start, &t, &p1, &p2, &next), c.status) << c.len;
    EXPECT_DOUBLE_EQ(t, c.t) << c.len;
    EXPECT_EQ(p1, c.p1) << c.len;
    EXPECT_EQ(p2, c.p2) << c.len;
    EXPECT_EQ(next, c.next) << c.len;
  }
}

namespace {
// A loose FaceRep of nodes (kind, u, v) with one boundary point each at the
// parameters given, listed in the order given.
struct LooseRep {
  FaceRep rep{};
  JsBndPntList list{};
  std::vector<JsPreEdgEvent> nodes;
  std::vector<JsBndPnt> bnd;
  std::vector<int32_t> idx;
  std::vector<JsIsoline> uIso;
  std::vector<int32_t> isoNodes;
  LooseRep(const std::vector<std::array<double, 4>>& defs) {  // kind, u, v, t
    for (size_t k = 0; k < defs.size(); ++k) {
      JsPreEdgEvent e{};
      e.kind = static_cast<int32_t>(defs[k][0]);
      e.pnt = {defs[k][1], defs[k][2], defs[k][1], defs[k][2], 0, 0, 0, 1};
      e.live = 1;
      e.visit = -1;
      nodes.push_back(e);
      bnd.push_back({0, 0, defs[k][3], static_cast<int32_t>(k), 0});
      idx.push_back(static_cast<int32_t>(k));
    }
    rep.nodes = nodes.data();
    rep.nNodes = rep.capNodes = static_cast<int32_t>(nodes.size());
    rep.bnd = bnd.data();
    rep.nBnd = rep.capBnd = static_cast<int32_t>(bnd.size());
    list.count = list.capacity = static_cast<int32_t>(idx.size());
    list.idx = idx.data();
  }
  // One u-isoline at value holding the nodes given.
  void UIso(double value, std::vector<int32_t> ns) {
    isoNodes = std::move(ns);
    uIso.push_back(
        {1, value, isoNodes.data(), static_cast<int32_t>(isoNodes.size()), static_cast<int32_t>(isoNodes.size()), 0});
    rep.uIso = uIso.data();
    rep.nu = 1;
  }
  std::vector<int32_t> Order() const { return std::vector<int32_t>(list.idx, list.idx + list.count); }
};
}  // namespace

TEST(PreEdgBndPtsSort, OrdersByParameterAndMergesCoincidentNodes) {
  {  // mode 0: order only
    LooseRep r({{3, 0.5, 0, 0.5}, {0, 0, 0, 0}, {0, 1, 0, 1}, {3, 0.5, 0, 0.5}});
    ASSERT_EQ(PreEdgBndPtsSort(kBndSortOnly, &r.list, &r.rep), 0);
    EXPECT_EQ(r.Order(), (std::vector<int32_t>{1, 0, 3, 2}));  // stable: 0 before 3
    EXPECT_EQ(r.nodes[0].live, 1);
  }
  {  // mode 2: a kind-3 node at the same (u, v) as the next loses its live flag
    LooseRep r({{0, 0, 0, 0}, {3, 0.5, 0, 0.5}, {3, 0.5, 0, 0.6}, {0, 1, 0, 1}});
    ASSERT_EQ(PreEdgBndPtsSort(kBndSortMerge, &r.list, &r.rep), 0);
    EXPECT_EQ(r.nodes[1].live, 0);
    EXPECT_EQ(r.nodes[2].live, 1);
    EXPECT_EQ(r.rep.nSeg, 0);
  }
  {  // mode 1: a vertex node takes a crossing's isoline slot; segments recorded
    LooseRep r({{0, 0, 0, 0}, {1, 0.5, 0, 0.5}, {0, 0.5, 0, 0.5}, {0, 1, 0, 1}});
    r.nodes[1].pnt.x = 0.5;
    r.nodes[2].pnt.x = 0.49;  // the vertex node takes the crossing's point
    CrossCode(r.nodes[1]) = 0;
    r.UIso(0.5, {1});
    ASSERT_EQ(PreEdgBndPtsSort(kBndSortSegments, &r.list, &r.rep), 0);
    EXPECT_EQ(r.nodes[1].live, 0);
    EXPECT_EQ(r.isoNodes[0], 2);
    EXPECT_EQ(r.nodes[2].pnt.x, 0.5);
    ASSERT_EQ(r.rep.nSeg, 2);
    EXPECT_EQ(r.rep.seg[0][0], 0);
    EXPECT_EQ(r.rep.seg[0][1], 2);
    EXPECT_EQ(r.rep.seg[1][0], 2);
    EXPECT_EQ(r.rep.seg[1][1], 3);
    JkMemFree(&r.rep.seg);
  }
  {  // two crossings at one parameter: the second becomes a vertex node
    LooseRep r({{0, 0, 0, 0}, {1, 0.5, 0, 0.5}, {1, 0.5, 0.2, 0.5}, {0, 1, 0, 1}});
    CrossCode(r.nodes[1]) = 1;
    CrossBndPnt(r.nodes[2]) = 2;
    r.UIso(0.5, {1});
    ASSERT_EQ(PreEdgBndPtsSort(kBndSortMerge, &r.list, &r.rep), 0);
    EXPECT_EQ(r.nodes[1].live, 0);
    EXPECT_EQ(r.nodes[2].kind, kNodeVertex);
    EXPECT_EQ(r.nodes[2].prevB, 2);
    EXPECT_EQ(r.nodes[2].nextB, 2);
    EXPECT_EQ(r.nodes[2].uCross, -1);
    EXPECT_EQ(r.nodes[2].vCross, -1);
    EXPECT_EQ(r.nodes[2].bndFlag, 0);
    EXPECT_EQ(r.isoNodes[0], 2);
  }
  EXPECT_EQ(PreEdgBndPtsSort(kBndSortMerge, nullptr, nullptr), 0);
}

TEST(PreEdgBndPtsUntangle, AReversedPairIsExchangedAndShortListsStay) {
  // x along the list 0, 2, 1, 3: p1 and p2 are reversed.
  LooseRep r({{0, 0, 0, 0}, {3, 2, 0, 0.3}, {3, 1, 0, 0.6}, {0, 3, 0, 1}});
  PreEdgBndPtsUntangle(&r.list, &r.rep);
  EXPECT_EQ(r.nodes[1].pnt.x, 1.0);
  EXPECT_EQ(r.nodes[2].pnt.x, 2.0);
  EXPECT_EQ(r.nodes[1].pnt.u, 2.0);  // only the space points move
  LooseRep three({{0, 0, 0, 0}, {3, 2, 0, 0.5}, {0, 1, 0, 1}});
  PreEdgBndPtsUntangle(&three.list, &three.rep);
  EXPECT_EQ(three.nodes[1].pnt.x, 2.0);
  LooseRep dead({{0, 0, 0, 0}, {3, 2, 0, 0.3}, {3, 1, 0, 0.6}, {0, 3, 0, 1}});
  dead.nodes[2].live = 0;
  PreEdgBndPtsUntangle(&dead.list, &dead.rep);
  EXPECT_EQ(dead.nodes[1].pnt.x, 2.0);
}
