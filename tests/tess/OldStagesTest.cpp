// The stages of the older face triangulator one by one on table faces and
// small hand-made records: isolines (knot lists, the values through small
// loops, inactive isolines, the widening of the outer ones), boundary nodes
// (two-point loops, twin pre-edges, degenerate edges, array growth), isoline
// crossings (segments on an isoline, side codes, snapping, merges) and the
// grid step's band, node lookup and polygon check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "table/TtShapes.h"
#include "tess/CellPolyCheck.h"
#include "tess/FaceTriPre1910.h"
#include "tess/OldFaceDivIso.h"
#include "tess/OldGridCells.h"
#include "tess/OldIsoCrossings.h"
#include "tess/OldPreEdgEvents.h"
#include "tess/TessErr.h"
#include "tess/TessFaces.h"
#include "tess/TessInit.h"

using namespace tttest;
using namespace tesstest;

namespace {

// Runs the older stages on one face of the fixture's table, step by step.
class OldStages : public HungRepTest {
 protected:
  void SetUp() override {
    HungRepTest::SetUp();
    JgFtrVersion = 1909;
  }
  void TearDown() override {
    Release();
    HungRepTest::TearDown();
  }
  void Release() {
    if (face.a >= 0) {
      JsFace* fc = FaceRec(t.get(), face.a, face.b);
      EXPECT_EQ(OldFreePreEdgEvn(0, fc->lp_indx, srf, t.get()), 0);
      FaceRep* r = static_cast<FaceRep*>(fc->app.data);
      FaceRepFree(&r);
      fc->app.data = nullptr;
    }
    if (srf) JkSrfFree(&srf);
    face = {-1, -1};
  }
  // The trimmed surface of the face.
  void Trim(int shell, int fc) {
    Release();
    face = {shell, fc};
    double box[4];
    ASSERT_EQ(EntGeomGet(t.get(), kEntGeomFaceTrm, Face(), reinterpret_cast<void**>(&srf), &loops, box), 0);
  }
  // Then the isolines at tol (the small tolerances tol x 1e-5 unless given).
  int Isolines(double tol, double tolU = -1) {
    const double settings[2] = {tol, 0.0};
    const double s = tolU >= 0 ? tolU : tol * 1e-5;
    return OldFaceDivIso(settings, s, s, Face(), srf, t.get(), 0, &lists);
  }
  // Then the boundary nodes.
  int Events(double tol) { return OldGenPreEdgEvents(0, 0, tol, tol * 1e-5, tol * 1e-5, Face(), srf, &loops, t.get()); }
  int Crossings(double tol, double tolUV = -1) {
    const double s = tolUV >= 0 ? tolUV : tol * 1e-5;
    return OldLoopChainCrossings(0, 1, s, s, Face(), Face()->lp_indx, srf, t.get(), &loops);
  }
  JsFace* Face() { return FaceRec(t.get(), face.a, face.b); }
  FaceRep* Rep() { return static_cast<FaceRep*>(Face()->app.data); }
  // The boundary points of loop l.
  int BndOfLoop(int l) {
    int n = 0;
    for (int b = 0; b < Rep()->nBnd; ++b) n += Rep()->bnd[b].loop == l;
    return n;
  }
  JsXRef2 face{-1, -1};
  JsNurbSurf* srf = nullptr;
  TrimLoopList loops;
  OldIsoLists lists;
};

// ---- Isolines -----------------------------------------------------------

// A knot vector of K values 0, 1, ..., K - 1 on a bare surface record.
struct KnotSrf {
  explicit KnotSrf(int kind, int K, int closed = 0) {
    for (int i = 0; i < K; ++i) knots.push_back(i);
    std::memset(static_cast<void*>(&srf), 0, sizeof srf);
    srf.kind = kind;
    srf.uk = JsKnotVec{closed, 1, K, 0.0, K - 1.0, knots.data()};
    srf.vk = srf.uk;
  }
  std::vector<double> knots;
  JsNurbSurf srf;
};

TEST(OldKnotLists, FreeFormSurfacesAboveSixtyKnotsAreThinned) {
  const struct {
    int kind, K;
    size_t size;  // 0: not compared
    double second;
  } cases[] = {
      {JK_SRF_FREE, 100, 0, 2.0},     // step 100 / trunc(ln 100 x 10) = 2
      {JK_SRF_FREE, 60, 60, 1.0},     // 60 knots: every one
      {JK_SRF_PLANE, 100, 100, 1.0},  // another type: every one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.K);
    KnotSrf k(c.kind, c.K);
    OldIsoLists l;
    ASSERT_EQ(OldKnotParamLists(&k.srf, &l), 0);
    if (c.size) {
      EXPECT_EQ(l.u.size(), c.size);
    }
    EXPECT_EQ(l.u[0], 0.0);
    EXPECT_EQ(l.u[1], c.second);
    EXPECT_EQ(l.u.back(), c.K - 1.0);
    EXPECT_EQ(l.v, l.u);
  }
  // Two values and a set flag word: their middle between them.
  KnotSrf closed(JK_SRF_PLANE, 2, 1);
  OldIsoLists l;
  ASSERT_EQ(OldKnotParamLists(&closed.srf, &l), 0);
  EXPECT_EQ(l.u, (std::vector<double>{0.0, 0.5, 1.0}));
}

// The square [0, 1]^2 of a plane whose knots are its loop's box: one
// trimming loop along the surface's sides needs no isolines through it, and
// the outer isolines stay on the boundary; the face with a hole needs them
// (two trimming loops) and its outer isolines move out by 0.1.
TEST_F(OldStages, NodesNeededOnlyForTrimmedFaces) {
  Builder b(t.get());
  int fc = -1, loop = -1;
  const int shell = b.SquareFace(1.0, &fc, &loop);
  Trim(shell, fc);
  OldIsoLists three{{0, 0.5, 1}, {0, 0.5, 1}};
  EXPECT_EQ(SrfNodesNeeded(srf, &three), 0);
  EXPECT_EQ(TrimFollowsSrfEdge(srf), 1);
  ASSERT_EQ(Isolines(0.01), 0);
  EXPECT_EQ(Rep()->uIso[0].value, 0.0);
  EXPECT_EQ(Rep()->uIso[Rep()->nu - 1].value, 1.0);
  const HoledFace h = MakeHoledFace(t.get());
  Trim(h.shell, h.face);
  EXPECT_EQ(SrfNodesNeeded(srf, &three), kSrfNodesNeeded);
  ASSERT_EQ(Isolines(0.01), 0);
  EXPECT_EQ(Rep()->uIso[0].value, -0.1);
  EXPECT_EQ(Rep()->uIso[Rep()->nu - 1].value, 2.1);
  EXPECT_EQ(Rep()->vIso[0].value, -0.1);
}

// The hole [0.5, 1.5] x [0.25, 0.75] lies off every knot value: one value
// through the middle of its box along its longer side, u; a trimming curve
// starting within 1e-5 of that middle moves it to 0.458367387487 of the
// shrunk range's low end; a list value inside the shrunk box adds nothing.
TEST_F(OldStages, SmallHoleGetsOneIsolineThroughItsBox) {
  const HoledFace h = MakeHoledFace(t.get());
  Trim(h.shell, h.face);
  const double lo = 0.55, hi = 1.45;
  const struct {
    const char* name;
    std::vector<double> uList, uStarts;
    std::vector<double> want;
  } cases[] = {
      {"middle", {}, {0.0, 2.0}, {1.0}},
      {"start at the middle", {}, {1.0 + 5e-6}, {0.458367387487 * lo + (1 - 0.458367387487) * hi}},
      {"crossed", {1.2}, {}, {1.2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OldIsoLists l{c.uList, {}};
    // The outer loop has no value inside its box either: only the hole's is compared.
    ASSERT_EQ(OldCalcSrfNodes(t.get(), h.hole, srf, 0, c.uStarts, {}, &l), 0);
    ASSERT_EQ(l.u.size(), c.want.size());
    EXPECT_NEAR(l.u[0], c.want[0], 1e-12);
    EXPECT_TRUE(l.v.empty());
  }
}

// The face with a hole has u-values 0, 1 and 2: closer than tolU to the one
// before they are inactive; from version 1810 the last is always active.
TEST_F(OldStages, CloseIsolinesAreInactiveTheLastStaysActiveFrom1810) {
  const HoledFace h = MakeHoledFace(t.get());
  const struct {
    int version;
    double tolU;
    std::vector<int> active;
  } cases[] = {{1809, 1.5, {1, 0, 0}}, {1810, 1.5, {1, 0, 1}}, {1810, 0.5, {1, 1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    JgFtrVersion = c.version;
    Trim(h.shell, h.face);
    ASSERT_EQ(Isolines(0.01, c.tolU), 0);
    ASSERT_EQ(Rep()->nu, 3);
    std::vector<int> active;
    for (int i = 0; i < Rep()->nu; ++i) active.push_back(Rep()->uIso[i].active);
    EXPECT_EQ(active, c.active);
  }
}

// A trimming curve whose start cannot be read makes the stage answer 1 with
// no FaceRep made.
TEST_F(OldStages, UnreadableTrimmingCurveGivesOneAndNoFaceRep) {
  const HoledFace h = MakeHoledFace(t.get());
  Trim(h.shell, h.face);
  const int keep = srf->trim[1].crvs[2].ncp;
  srf->trim[1].crvs[2].ncp = 0;
  EXPECT_EQ(Isolines(0.01), 1);
  srf->trim[1].crvs[2].ncp = keep;
  EXPECT_EQ(Rep(), nullptr);
}

TEST(OldIsoSame3D, SamplesCompareWithinTheTolerance) {
  JsGridSample r0[2] = {{0, 0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 1}};
  JsGridSample r1[2] = {{0, 1, 0, 1, 0, 0, 0, 1}, {1, 1, 0, 1, 0, 0, 0, 1}};
  JsGridSample* rows[2] = {r0, r1};
  // u-isolines 0 and 1 coincide in space, v-isolines 0 and 1 do not.
  EXPECT_EQ(IsoSame3D(rows, 2, 2, 0, 1, 0, 1e-9), 1);
  EXPECT_EQ(IsoSame3D(rows, 2, 2, 0, 1, 1, 1e-9), 0);
  EXPECT_EQ(IsoSame3D(rows, 2, 2, 0, 1, 1, 2.0), 1);
}

// ---- Boundary nodes -----------------------------------------------------

// A plane face [0, 2] x [0, 1] whose outer loop runs out along the spike
// (1, 1) -> (1, 0.5) and back, with a slit hole of two pre-edges on one edge.
struct SpikeFace {
  int shell = -1, face = -1, outer = -1, slit = -1;
};
SpikeFace MakeSpikeFace(JsApplTopTable* tt, bool slit) {
  Builder b(tt);
  SpikeFace s;
  const double box[6] = {0, 2, 0, 1, 0, 0};
  s.shell = b.Shell(1, box);
  int surf = -1;
  s.face = b.Face(s.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 2), nullptr, box, &surf);
  const JsPoint2 outer[6] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0.5}, {1, 1}};
  s.outer = b.Loop(s.shell, s.face, outer, 6);
  if (slit) {
    const JsPoint2 two[2] = {{0.25, 0.25}, {0.75, 0.25}};
    s.slit = b.Loop(s.shell, s.face, two, 2);
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return s;
}

// A loop of two live two-point pre-edges makes no nodes and status 0.
TEST_F(OldStages, TwoPointLoopMakesNoNodes) {
  const SpikeFace s = MakeSpikeFace(t.get(), true);
  Trim(s.shell, s.face);
  ASSERT_EQ(Isolines(0.01), 0);
  ASSERT_EQ(Events(0.01), 0);
  EXPECT_EQ(BndOfLoop(s.slit), 0);
  EXPECT_GT(BndOfLoop(s.outer), 0);
  const JsLoop* lp = At<JsLoop>(t->tbl_loop, s.slit);
  std::vector<JsTrimPoly> polys;
  ASSERT_EQ(TrimPolysMk(0, 0, 0.01, 1e-7, 1e-7, t.get(), Face()->lp_indx, srf, &polys), 0);
  EXPECT_EQ(TwoPolyLoopTest(lp, s.slit, polys), 1);
  EXPECT_EQ(TwoPolyLoopTest(At<JsLoop>(t->tbl_loop, s.outer), s.outer, polys), 0);
}

// Below version 1810 the spike's two pre-edges, one straight segment run
// both ways, are marked and make no boundary points; from 1810 they do.
TEST_F(OldStages, TwinPreEdgesArePassedOverBelow1810) {
  const SpikeFace s = MakeSpikeFace(t.get(), false);
  for (int version : {1809, 1810}) {
    SCOPED_TRACE(version);
    JgFtrVersion = version;
    Trim(s.shell, s.face);
    ASSERT_EQ(Isolines(0.01), 0);
    std::vector<JsTrimPoly> polys;
    ASSERT_EQ(TrimPolysMk(0, 0, 0.01, 1e-7, 1e-7, t.get(), Face()->lp_indx, srf, &polys), 0);
    std::vector<char> marks;
    const JsLoop* lp = At<JsLoop>(t->tbl_loop, s.outer);
    ASSERT_EQ(TwinPolyMarks(lp, s.outer, polys, &marks), 0);
    EXPECT_EQ(marks, (std::vector<char>{0, 0, 0, 1, 1, 0}));
    ASSERT_EQ(Events(0.01), 0);
    const bool spikeListed = PreEdgeBndList(At<JsPreEdge>(lp->list_uvcv, 3)) != nullptr;
    EXPECT_EQ(spikeListed, version >= 1810);
  }
}

// A degenerate edge (the cone's apex) gives a polyline of two points.
TEST_F(OldStages, DegenerateEdgeGivesTwoPoints) {
  const ConeFace c = MakeConeFace(t.get());
  Trim(c.shell, c.face);
  ASSERT_EQ(Isolines(0.01), 0);
  std::vector<JsTrimPoly> polys;
  ASSERT_EQ(TrimPolysMk(0, 0, 0.01, 1e-7, 1e-7, t.get(), Face()->lp_indx, srf, &polys), 0);
  ASSERT_EQ(polys.size(), 4u);
  EXPECT_EQ(polys[2].pnts.size(), 2u);
  EXPECT_GT(polys[0].pnts.size(), 2u);
  EXPECT_EQ(TrimPolyPntCount(polys),
            static_cast<int>(polys[0].pnts.size() + polys[1].pnts.size() + 2 + polys[3].pnts.size()));
}

// The node and boundary arrays: made for the grid and every polyline point;
// when they cannot be made, alert 1 (nodes) or 2 (boundary points) and 1.
TEST_F(OldStages, ArraysThatCannotBeMadeAlertAndFail) {
  const HoledFace h = MakeHoledFace(t.get());
  Trim(h.shell, h.face);
  ASSERT_EQ(Isolines(0.01), 0);
  ASSERT_EQ(Events(0.01), 0);  // the edges keep their representations
  for (int fail : {1, 2}) {
    SCOPED_TRACE(fail);
    const int logged = JkErrTestCount();
    JkMemTestFailAt(fail);
    const int st = Events(0.01);
    JkMemTestFailAt(0);
    EXPECT_EQ(st, 1);
    JkErrLogEntry e{};
    ASSERT_GT(JkErrTestCount(), logged);
    ASSERT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
    EXPECT_EQ(e.number, fail == 1 ? TESS_ERR_NODES : TESS_ERR_BND_PNTS);
  }
}

// A space point near the pre-edge's edge curve is pulled onto it; one
// farther than the tolerance is left as it is (1).
TEST_F(OldStages, PullToEdgeTakesTheCurvePointWithinTheTolerance) {
  const HoledFace h = MakeHoledFace(t.get());
  // The outer loop's first pre-edge runs along the edge (0, 0, 0)-(2, 0, 0).
  const struct {
    double y;
    int want;
    double x, yAfter;
  } cases[] = {{1e-4, 0, 1.0, 0.0}, {0.5, 1, 1.0, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    JsPreEdgPolyPnt p{0.5, 0.0, 1.0, c.y, 0.0, 0, 0, 1};
    EXPECT_EQ(TrimPolyPullToEdge(t.get(), 1e-3, h.outer, 0, 0.5, &p), c.want);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.yAfter, 1e-9);
    EXPECT_EQ(p.z, 0.0);
  }
}

TEST(OldRoomForOne, FullArraysGrowByExactlyOneHundred) {
  FaceRep rep{};
  JsIsoline iso{1, 0.0, nullptr, 3, 3, 0};
  ASSERT_EQ(JkMemAlloc(3 * sizeof(int32_t), &iso.nodes), 0);
  ASSERT_EQ(FaceRepGrowNodes(&rep, 5), 0);
  ASSERT_EQ(FaceRepGrowBndPnts(&rep, 7), 0);
  rep.nNodes = 5;
  rep.nBnd = 7;
  ASSERT_EQ(OldRoomForOne(&iso, &rep), 0);
  EXPECT_EQ(iso.capacity, 103);
  EXPECT_EQ(rep.capNodes, 105);
  EXPECT_EQ(rep.capBnd, 107);
  EXPECT_EQ(rep.nodes[104].live, 1);
  JkIsolinePurge(&iso);
  FaceRepPurge(&rep);
}

// ---- Isoline crossings --------------------------------------------------

// The u-isoline at 1.0 crosses the hole's top (towards larger u: side 0),
// its bottom (side 1) and the outer loop's bottom (0) and top (1): four
// crossing nodes, each naming its own boundary point.
TEST_F(OldStages, CrossingsCarryTheirSideAndBoundaryPoint) {
  const HoledFace h = MakeHoledFace(t.get());
  Trim(h.shell, h.face);
  ASSERT_EQ(Isolines(0.01), 0);
  ASSERT_EQ(Events(0.01), 0);
  ASSERT_EQ(Crossings(0.01), 0);
  FaceRep* r = Rep();
  std::vector<int> sides;
  for (int n = 0; n < r->nNodes; ++n) {
    const JsPreEdgEvent& nd = r->nodes[n];
    if (nd.kind != kNodeCrossing || !nd.live) continue;
    EXPECT_EQ(nd.pnt.u, 1.0);
    EXPECT_EQ(r->bnd[CrossBndPnt(nd)].node, n);
    sides.push_back(CrossCode(nd) * 10 + r->bnd[CrossBndPnt(nd)].loop);
  }
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(sides, (std::vector<int>{h.outer, h.hole, 10 + h.outer, 10 + h.hole}));
  // Each crossing is on the isoline's list, and the boundary segments of
  // the pre-edges were recorded.
  int onIso = 0;
  for (int k = 0; k < r->uIso[1].count; ++k) onIso += r->nodes[r->uIso[1].nodes[k]].kind == kNodeCrossing;
  EXPECT_EQ(onIso, 4);
  EXPECT_GT(r->nSeg, 0);
}

// An isoline within 1e-12 of the hole's left side (code 6): both nodes of
// the side take its value exactly.
TEST_F(OldStages, SegmentOnAnIsolineSnapsToIt) {
  const HoledFace h = MakeHoledFace(t.get());
  Trim(h.shell, h.face);
  ASSERT_EQ(Isolines(0.01), 0);
  ASSERT_EQ(Events(0.01), 0);
  const double w = 0.5 + 1e-13;
  Rep()->uIso[1].value = w;
  ASSERT_EQ(Crossings(0.01), 0);
  const JsBndPntList* l = PreEdgeBndList(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.hole)->list_uvcv, 0));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(Rep()->nodes[Rep()->bnd[l->idx[0]].node].pnt.u, w);
  EXPECT_EQ(Rep()->nodes[Rep()->bnd[l->idx[l->count - 1]].node].pnt.u, w);
}

// From version 1020 a crossing's space point within JgTolPoint of a boundary
// node of its pre-edge takes that node's point; below it stays on the chord.
TEST_F(OldStages, CrossingSnapsToANearNodeFrom1020) {
  const HoledFace h = MakeHoledFace(t.get());
  for (int version : {1019, 1020}) {
    SCOPED_TRACE(version);
    JgFtrVersion = version;
    Trim(h.shell, h.face);
    ASSERT_EQ(Isolines(0.01), 0);
    ASSERT_EQ(Events(0.01), 0);
    const double w = 0.5 + 0.3 * JgTolPoint;
    Rep()->uIso[1].value = w;
    ASSERT_EQ(Crossings(0.01, 1e-12), 0);
    // The hole's top runs from (0.5, 0.75) to (1.5, 0.75).
    int found = 0;
    for (int n = 0; n < Rep()->nNodes; ++n) {
      const JsPreEdgEvent& nd = Rep()->nodes[n];
      if (nd.kind != kNodeCrossing || Rep()->bnd[CrossBndPnt(nd)].loop != h.hole || nd.pnt.v != 0.75) continue;
      ++found;
      EXPECT_NEAR(nd.pnt.x, version >= 1020 ? 0.5 : w, 1e-12);
    }
    EXPECT_EQ(found, 1);
  }
}

// Two crossing nodes at one parameter along a pre-edge become one boundary
// node on both isolines; the first loses its live flag.
TEST(OldCrossingsMerge, CoincidentCrossingsMerge) {
  FaceRep rep{};
  ASSERT_EQ(FaceRepGrowNodes(&rep, 2), 0);
  ASSERT_EQ(FaceRepGrowBndPnts(&rep, 2), 0);
  JsIsoline u{1, 1.0, nullptr, 1, 1, 0}, v{1, 0.5, nullptr, 1, 1, 0};
  ASSERT_EQ(JkMemAlloc(sizeof(int32_t), &u.nodes), 0);
  ASSERT_EQ(JkMemAlloc(sizeof(int32_t), &v.nodes), 0);
  u.nodes[0] = 0;
  v.nodes[0] = 1;
  rep.uIso = &u;
  rep.vIso = &v;
  rep.nu = rep.nv = 1;
  for (int n = 0; n < 2; ++n) {
    JsPreEdgEvent& nd = rep.nodes[n];
    nd.kind = kNodeCrossing;
    nd.pnt.u = 1.0;
    nd.pnt.v = 0.5;
    CrossCode(nd) = n == 0 ? 0 : 4;
    CrossBndPnt(nd) = n;
    rep.bnd[n] = {0, 0, 0.3, n, 0};
  }
  rep.nNodes = rep.nBnd = 2;
  int32_t idx[2] = {0, 1};
  JsBndPntList list{2, 2, idx};
  ASSERT_EQ(OldCrossingsMerge(2, 1e-7, 1e-7, &list, &rep), 0);
  EXPECT_EQ(rep.nodes[0].live, 0);
  EXPECT_EQ(rep.nodes[1].kind, kNodeVertex);
  EXPECT_EQ(rep.nodes[1].prevB, 1);
  EXPECT_EQ(rep.nodes[1].nextB, 1);
  EXPECT_EQ(rep.nodes[1].uCross, -1);
  EXPECT_EQ(u.nodes[0], 1);
  EXPECT_EQ(rep.nSeg, 0);
  rep.uIso = rep.vIso = nullptr;
  rep.nu = rep.nv = 0;
  JkIsolinePurge(&u);
  JkIsolinePurge(&v);
  FaceRepPurge(&rep);
}

// ---- Grid nodes and cells -----------------------------------------------

TEST(OldGridBand, NarrowerBelow1900) {
  const int keep = JgFtrVersion;
  JgFtrVersion = 1899;
  EXPECT_EQ(OldGridBand(), 1e-12);
  JgFtrVersion = 1900;
  EXPECT_EQ(OldGridBand(), 1e-9);
  JgFtrVersion = keep;
}

// A crossing node of v-isoline 0 at u = w is the lookup's answer unless the
// trimming curve runs steeply through it (then none, the steep flag set); a
// boundary node is the answer always; only the boundary-node count is read.
TEST_F(OldStages, NodeLookupPassesOverSteepCrossings) {
  const HoledFace h = MakeHoledFace(t.get());
  Trim(h.shell, h.face);
  FaceRep rep{};
  ASSERT_EQ(FaceRepGrowNodes(&rep, 2), 0);
  ASSERT_EQ(FaceRepGrowBndPnts(&rep, 1), 0);
  JsIsoline v{1, 0.0, nullptr, 2, 2, 1};
  ASSERT_EQ(JkMemAlloc(2 * sizeof(int32_t), &v.nodes), 0);
  v.nodes[0] = 0;
  v.nodes[1] = 1;
  rep.vIso = &v;
  rep.nv = 1;
  rep.nodes[0].kind = kNodeCrossing;
  rep.nodes[0].pnt.u = 1.0;
  CrossBndPnt(rep.nodes[0]) = 0;
  rep.nodes[1].kind = kNodeVertex;
  rep.nodes[1].pnt.u = 1.5;
  // The outer loop's first pre-edge, (0, 0) to (2, 0), at its middle.
  rep.bnd[0] = {h.outer, 0, 0.5, 0, 0};
  rep.nNodes = 2;
  rep.nBnd = 1;
  bool steep = false;
  EXPECT_EQ(OldIsoNodeFind(&rep, t.get(), srf, 0, 1.0, 1e-9, &steep), 0);
  EXPECT_FALSE(steep);
  // Past the boundary-node count nothing is read.
  EXPECT_EQ(OldIsoNodeFind(&rep, t.get(), srf, 0, 1.5, 1e-9, &steep), -1);
  // The same curve made diagonal: steep.
  JsNurbCurv& c = srf->trim[0].crvs[0];
  c.cps[c.stride * (c.ncp - 1) + 1] = 1.0;
  EXPECT_EQ(OldIsoNodeFind(&rep, t.get(), srf, 0, 1.0, 1e-9, &steep), -1);
  EXPECT_TRUE(steep);
  rep.vIso = nullptr;
  rep.nv = 0;
  JkIsolinePurge(&v);
  FaceRepPurge(&rep);
}

// The older flatness test has no (u, v) box test: a polygon thin in (u, v)
// but of area in space is kept.
TEST(OldPolyIsFlat, NoParameterBoxTest) {
  JsCellPnt p[4]{};
  const double uv[4][2] = {{0, 0}, {1, 0}, {1, 1e-10}, {0, 1e-10}};
  const double xyz[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (int k = 0; k < 4; ++k) {
    p[k].pnt = JsPreEdgPolyPnt{uv[k][0], uv[k][1], xyz[k][0], xyz[k][1], xyz[k][2], 0, 0, 1};
    p[k].node = k;
  }
  EXPECT_EQ(CellPolyIsFlat(4, p, 1e-9), 1);
  EXPECT_EQ(PolyIsFlat(4, p, 1e-9), 0);
  EXPECT_EQ(PolyIsFlat(2, p, 1e-9), 1);
}

// A polygon whose last segment crosses its first: the crossing is inserted
// into both, its point and normal from the trimmed surface.
TEST_F(OldStages, CellCheckEvaluatesCrossingsOnTheTrimmedSurface) {
  const HoledFace h = MakeHoledFace(t.get());
  Trim(h.shell, h.face);
  std::vector<JsPreEdgEvent> nodes(4);
  JsCellPoly poly{};
  struct Free {
    JsCellPoly* p;
    ~Free() { JkMemFree(&p->points); }
  } release{&poly};
  poly.mode = kCellModeU;
  poly.count = poly.capacity = 4;
  ASSERT_EQ(JkMemAlloc(4 * sizeof(JsCellPnt), &poly.points), 0);
  const double uv[4][2] = {{0, 0}, {3, 0}, {3, 2}, {1, -1}};
  for (int k = 0; k < 4; ++k) {
    std::memset(&poly.points[k], 0, sizeof(JsCellPnt));
    poly.points[k].pnt = JsPreEdgPolyPnt{uv[k][0], uv[k][1], uv[k][0], uv[k][1], 7.0, 0, 0, 1};
    poly.points[k].node = k;
    nodes[k].kind = kNodeVertex;
  }
  int a = -1, b = -1;
  ASSERT_EQ(OldCellPolyCheck(kCellModeU, &poly, srf, nodes.data(), nullptr, 1e-6, &a, &b), 0);
  ASSERT_EQ(poly.count, 6);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
  for (int k : {1, 4}) {
    EXPECT_NEAR(poly.points[k].pnt.u, 5.0 / 3.0, 1e-12) << k;
    EXPECT_NEAR(poly.points[k].pnt.x, 5.0 / 3.0, 1e-12) << k;
    EXPECT_NEAR(poly.points[k].pnt.z, 0.0, 1e-12) << k;
    EXPECT_NEAR(std::fabs(poly.points[k].pnt.nz), 1.0, 1e-12) << k;
  }
}

}  // namespace
