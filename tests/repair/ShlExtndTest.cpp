// The shell extension: edge selection, the records its topology fix works on
// (as they reach the fix's vertex phase), surface enlargement requests, the
// offset side and its failures; and the modified-edge record's maker, dump
// and boundary location.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/JkStr.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "repair/ShlExtnd.h"
#include "repair/XsfCvOff.h"
#include "repair/XsfModEdg.h"
#include "repair/XsfTopFix.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// What the vertex phase of the topology fix was handed, copied out of the
// records after the offset curves were joined to their neighbours.
struct Handed {
  int id, fMod, adj0, adj1;
  double offset;
  bool has3d;
  JsPoint2 uv0, uv1;
};

struct Ops {
  static inline std::vector<Handed> handed;
  static inline int fixCalls = 0;
  static inline int fixStatus = 0;
  static int Fix(JsApplTopTable*, int count, JsXsfModEdg* recs) {
    ++fixCalls;
    for (int i = 0; i < count; ++i) {
      Handed h{recs[i].id, recs[i].fMod, recs[i].adjEdg[0], recs[i].adjEdg[1], recs[i].Offset, recs[i].Cv3D != nullptr,
               {}, {}};
      if (recs[i].UvCv) {
        EXPECT_EQ(JkCrvEvalEndPnt(recs[i].UvCv, 0, &h.uv0), 0);
        EXPECT_EQ(JkCrvEvalEndPnt(recs[i].UvCv, 1, &h.uv1), 0);
      }
      handed.push_back(h);
    }
    return fixStatus;
  }
  static int EdgFix(JsApplTopTable*, int, int, JsXsfModEdg*) { return 0; }
};

// One open sheet face on the plane z = 0 over [-1, 2]^2 with the loop
// through the given uv corners (counter-clockwise: the outer loop).
class ShlExtndTest : public TableTest {
 protected:
  void SetUp() override {
    Ops::handed.clear();
    Ops::fixCalls = Ops::fixStatus = 0;
    JgXsfTopFixOps = {nullptr, &Ops::Fix, &Ops::EdgFix};
  }
  void TearDown() override {
    JgXsfTopFixOps = {nullptr, nullptr, nullptr};
    TableTest::TearDown();
  }
  void Sheet(const std::vector<JsPoint2>& uv, double lo = -1, double hi = 2) {
    const double box[6] = {0, 1, 0, 1, 0, 0};
    shell = b.Shell(1, box);
    face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, lo, hi, lo, hi), nullptr, box, &surf);
    loop = b.Loop(shell, face, uv.data(), static_cast<int>(uv.size()));
    JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) e.push_back(At<JsPreEdge>(lp->list_uvcv, i)->edg_indx);
  }
  JsNurbSurf* Srf() { return static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, surf)->geom_ent.blk); }
  Builder b{t.get()};
  int shell = -1, face = -1, loop = -1, surf = -1;
  std::vector<int> e;
};

const std::vector<JsPoint2> kSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The natural parameter range of a surface: u start, u end, v start, v end.
std::vector<double> Range(const JsNurbSurf* s) {
  return {s->uk.knots[s->uk.degree], s->uk.knots[s->uk.nknots - s->uk.degree - 1], s->vk.knots[s->vk.degree],
          s->vk.knots[s->vk.nknots - s->vk.degree - 1]};
}

}  // namespace

TEST_F(ShlExtndTest, NothingToExtendGivesOne) {
  Sheet(kSquare);
  const int edge = e[0];
  const double d = 0.25;
  EXPECT_EQ(JkShellExtnd(t.get(), shell, 0, &edge, &d, 0, 42), 1);
  EXPECT_EQ(JkShellExtnd(t.get(), shell, -1, &edge, &d, 0, 42), 1);
  const double tiny = 1e-12;
  EXPECT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &tiny, 0, 42), 1);
  EXPECT_EQ(JkShellExtnd(t.get(), shell + 1, 1, &edge, &d, 0, 42), 1);  // not the edge's shell
  const int missing = 99;
  EXPECT_EQ(JkShellExtnd(t.get(), shell, 1, &missing, &d, 0, 42), 1);
  EXPECT_EQ(JkShellExtnd(t.get(), shell, 1, nullptr, &d, 0, 42), 1);
  for (int type : {JK_EDG_SEAM, JK_EDG_DEGEN}) {
    At<JsEdge>(t->tbl_edge, edge)->type = type;
    EXPECT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 0, 42), 1) << type;
  }
  At<JsEdge>(t->tbl_edge, edge)->type = JK_EDG_STD;
  EXPECT_EQ(Ops::fixCalls, 0);
}

TEST_F(ShlExtndTest, SharedEdgesAreIgnored) {
  Cube c = MakeCube(t.get());
  const int edges[2] = {0, 1};
  const double d[2] = {0.5, 0.5};
  EXPECT_EQ(JkShellExtnd(t.get(), c.shell, 2, edges, d, 0, 42), 1);
  EXPECT_EQ(Ops::fixCalls, 0);
}

TEST_F(ShlExtndTest, OffsetEdgeAndItsNeighboursAreHandedOver) {
  Sheet(kSquare);
  const int edge = e[0];  // (0,0) -> (1,0)
  const double d = 0.25;
  ASSERT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 3, 42), 0);
  EXPECT_EQ(Ops::fixCalls, 1);
  EXPECT_EQ(Range(Srf()), (std::vector<double>{-1, 2, -1, 2}));  // the surface has room
  ASSERT_EQ(Ops::handed.size(), 3u);
  const Handed& h0 = Ops::handed[0];
  EXPECT_EQ(h0.id, e[0]);
  EXPECT_EQ(h0.fMod, 1);
  EXPECT_EQ(h0.adj0, e[3]);
  EXPECT_EQ(h0.adj1, e[1]);
  EXPECT_EQ(h0.offset, 0.25);
  EXPECT_TRUE(h0.has3d);
  // Side 1 is the geometry layer's N x T, here +v.
  EXPECT_NEAR(h0.uv0.u, 0.0, 1e-6);
  EXPECT_NEAR(h0.uv0.v, 0.25, 1e-6);
  EXPECT_NEAR(h0.uv1.u, 1.0, 1e-6);
  EXPECT_NEAR(h0.uv1.v, 0.25, 1e-6);
  // The neighbours come with their own curves, not moved but joined again:
  // each now meets the offset curve where it crosses it.
  const Handed& h1 = Ops::handed[1];
  EXPECT_EQ(h1.id, e[1]);
  EXPECT_EQ(h1.fMod, 1);
  EXPECT_EQ(h1.offset, 0.0);
  EXPECT_FALSE(h1.has3d);
  EXPECT_EQ(h1.adj0, e[0]);
  EXPECT_EQ(h1.adj1, -1);
  EXPECT_NEAR(h1.uv0.u, 1.0, 1e-9);
  EXPECT_NEAR(h1.uv0.v, 0.25, 1e-9);
  EXPECT_NEAR(h1.uv1.v, 1.0, 1e-12);
  const Handed& h3 = Ops::handed[2];
  EXPECT_EQ(h3.id, e[3]);
  EXPECT_EQ(h3.fMod, 1);
  EXPECT_EQ(h3.adj0, -1);
  EXPECT_EQ(h3.adj1, e[0]);
  EXPECT_NEAR(h3.uv0.v, 1.0, 1e-12);
  EXPECT_NEAR(h3.uv1.u, 0.0, 1e-9);
  EXPECT_NEAR(h3.uv1.v, 0.25, 1e-9);
}

TEST_F(ShlExtndTest, EdgeGivenTwiceUsesItsFirstDistance) {
  Sheet(kSquare);
  const int edges[2] = {e[0], e[0]};
  const double d[2] = {0.25, 0.5};
  ASSERT_EQ(JkShellExtnd(t.get(), shell, 2, edges, d, 0, 42), 0);
  ASSERT_EQ(Ops::handed.size(), 3u);
  EXPECT_EQ(Ops::handed[0].offset, 0.25);
  EXPECT_NEAR(Ops::handed[0].uv0.v, 0.25, 1e-6);
}

TEST_F(ShlExtndTest, HoleIsNeverEnlarged) {
  HoledFace h = MakeHoledFace(t.get());
  JsLoop* lp = At<JsLoop>(t->tbl_loop, h.hole);
  const int edge = At<JsPreEdge>(lp->list_uvcv, 0)->edg_indx;
  const double d = 0.1;
  ASSERT_EQ(JkShellExtnd(t.get(), h.shell, 1, &edge, &d, 0, 42), 0);
  EXPECT_EQ(Range(static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, h.surf)->geom_ent.blk)),
            (std::vector<double>{-1, 3, -1, 2}));
  EXPECT_EQ(Ops::handed.size(), 3u);
}

TEST_F(ShlExtndTest, CurveOnAClosedDirectionsBoundaryIsNotMoved) {
  // The loop's last edge runs along u = -1, the low u end of the surface.
  Sheet({{-1, 0}, {0, 0}, {0, 1}, {-1, 1}});
  Srf()->uk.closed = 1;
  const int edge = e[3];
  const double d = 0.25;
  {
    FtrVersion fv(2210);
    ASSERT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 0, 42), 0);
    EXPECT_EQ(Ops::fixCalls, 1);
    EXPECT_TRUE(Ops::handed.empty());
  }
  Srf()->uk.closed = 0;
  ASSERT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 0, 42), 0);
  EXPECT_EQ(Ops::handed.size(), 3u);
}

TEST_F(ShlExtndTest, OffsetOffTheSurfaceFailsTwice) {
  Sheet(kSquare, 0, 1);  // the loop is the surface's whole domain
  const int edge = e[0];
  const double d = -0.25;  // away from the face: off the domain
  EXPECT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 0, 42), JK_SHLEXT_OFF_DOMAIN);
  EXPECT_EQ(Ops::fixCalls, 0);
}

TEST_F(ShlExtndTest, OuterLoopOffsetPastTheDomainEnlargesTheSurface) {
  Sheet(kSquare, 0, 1);  // the loop is the surface's whole domain
  const int edge = e[0];
  const double d = 0.25;
  ASSERT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 3, 42), 0);
  // The ends of the moved edge reach a quarter beyond u = 0 and u = 1: the
  // surface grows by 150 % of that over its unit length at both u ends
  // (method 3, the natural extension), and v stays.
  const std::vector<double> r = Range(Srf());
  ASSERT_EQ(r.size(), 4u);
  EXPECT_NEAR(r[0], -0.375, 1e-12);
  EXPECT_NEAR(r[1], 1.375, 1e-12);
  EXPECT_EQ(r[2], 0.0);
  EXPECT_EQ(r[3], 1.0);
  EXPECT_EQ(Ops::handed.size(), 3u);
}

TEST_F(ShlExtndTest, MissingTopologyFixGives913AndReleasesEverything) {
  Sheet(kSquare, 0, 1);
  const int edge = e[0];
  const double d = 0.25;
  JgXsfTopFixOps.topVtxMk = nullptr;
  const int before = TopoAlertCount(913);
  EXPECT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 0, 42), 1);
  EXPECT_EQ(TopoAlertCount(913), before + 1);
  EXPECT_EQ(Ops::fixCalls, 0);
  Ops::fixStatus = 9;
  JgXsfTopFixOps.topVtxMk = &Ops::Fix;
  EXPECT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 0, 42), 9);
}

TEST_F(ShlExtndTest, OffsetReachBeyondTheDomain) {
  Sheet(kSquare, 0, 1);
  struct Case {
    double offset;
    int closedU;
    int extU, sideU, extV, sideV;
    double du0, du1, dv0, dv1;
  };
  const Case cases[] = {
      {0.25, 0, 1, 2, 0, 2, 0.25, 0.25, 0, 0},    // into the face: only the ends' reach along u
      {-0.25, 0, 1, 2, 1, 0, 0.25, 0.25, 0.25, 0},  // off the low v side as well
      {0.25, 1, 0, 2, 0, 2, 0, 0, 0, 0},          // a periodic u is never extended
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset + 10 * c.closedU);
    JsNurbSurf* srf = JkSrfCpy(Srf());
    srf->uk.closed = c.closedU;
    JsNurbCurv* uv = MakeLine2({0, 0}, {1, 0});
    int eu = -1, su = -1, ev = -1, sv = -1;
    double d[4] = {-1, -1, -1, -1};
    EXPECT_EQ(XsfCk4CvOff(srf, uv, c.offset, 1, &eu, &su, &ev, &sv, &d[0], &d[1], &d[2], &d[3]), 0);
    EXPECT_EQ(eu, c.extU);
    EXPECT_EQ(su, c.sideU);
    EXPECT_EQ(ev, c.extV);
    EXPECT_EQ(sv, c.sideV);
    EXPECT_NEAR(d[0], c.du0, 1e-9);
    EXPECT_NEAR(d[1], c.du1, 1e-9);
    EXPECT_NEAR(d[2], c.dv0, 1e-9);
    EXPECT_NEAR(d[3], c.dv1, 1e-9);
    JkCrvFree(&uv);
    JkSrfFree(&srf);
  }
}

TEST_F(ShlExtndTest, ModEdgRecordDumpAndBoundary) {
  Sheet(kSquare);
  // Run e[1] against its curve's start: its vertices are given start first.
  JsEdge* ed = At<JsEdge>(t->tbl_edge, e[1]);
  const int v0 = ed->vertices[0], v1 = ed->vertices[1];
  std::swap(ed->vertices[0], ed->vertices[1]);
  JsXsfModEdg r{};
  const JsXRef2 fc{shell, face};
  ASSERT_EQ(XsfModEdgMk(t.get(), &fc, e[1], 0.5, &r), 0);
  EXPECT_EQ(r.id, e[1]);
  EXPECT_EQ(r.fOpen, 1);
  EXPECT_EQ(r.fMod, 0);
  EXPECT_EQ(r.vtxIds[0], v0);
  EXPECT_EQ(r.vtxIds[1], v1);
  EXPECT_EQ(r.vtxNew[0], -1);
  EXPECT_EQ(r.adjEdg[1], -1);
  EXPECT_EQ(r.lp, loop);
  EXPECT_EQ(r.pe, 1);
  EXPECT_EQ(r.edgDir, 1);
  EXPECT_EQ(r.lpDir, 1);
  EXPECT_EQ(r.Offset, 0.5);
  EXPECT_EQ(r.UvCv, nullptr);
  JkPrintTestCapture(1);
  EXPECT_EQ(XsfModEdgDump("T", 1, &r), 0);
  const std::string out = JkPrintTestOutput();
  JkPrintTestCapture(0);
  const std::string want = "\n\n*** Mod Edg Table *** T\n\nEdge[0]: id=" + std::to_string(e[1]) +
                           ", fOpen=1, fMod=0, edgDir=1, lpDir=1.\n    + vtxIds=<" + std::to_string(v0) + "," +
                           std::to_string(v1) + ">, vtxNew=<-1,-1>, adjEdg=<-1,-1>.\n    + <lp,pe>=<" +
                           std::to_string(loop) + ",1>, Offset=0.500000.\n";
  EXPECT_EQ(out, want);

  JsTol2 tol{};
  tol.srf = Srf();
  tol.tol = JgTolPoint;
  struct Case {
    JsPoint2 a, b;
    int side;
  };
  const Case cases[] = {{{0, -1}, {1, -1}, JK_XSF_BDRY_VLO}, {{0, 2}, {1, 2}, JK_XSF_BDRY_VHI},
                        {{-1, 0}, {-1, 1}, JK_XSF_BDRY_ULO}, {{2, 1}, {2, 0}, JK_XSF_BDRY_UHI},
                        {{0, 0}, {1, 0}, JK_XSF_BDRY_NONE},  {{0, 0}, {1, 1}, JK_XSF_BDRY_NONE}};
  for (const Case& c : cases) {
    JsNurbCurv* uv = MakeLine2(c.a, c.b);
    int side = -1;
    EXPECT_EQ(XsfLocCvOnBdry(uv, Srf(), &tol, &side), 0);
    EXPECT_EQ(side, c.side) << c.a.u << "," << c.a.v;
    JkCrvFree(&uv);
  }
}

TEST_F(ShlExtndTest, StraightEdgeGetsItsUvCurveProjectedFromVersion2300) {
  // e[0]'s uv curve leans off its 3D line by less than the uv tolerance; its
  // end is then trimmed back to the offset e[1] at u = 0.75.
  Sheet(kSquare);
  const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 0);
  JsNurbCurv* uv = At<JsLocGeomDat>(t->list_geom, pe->uvcv)->geom_ent.crv;
  uv->cps[uv->stride + 1] = 5e-8;
  const int edge = e[1];  // e[0] is its modified neighbour
  const double d = 0.25;
  for (int ver : {2299, 2300}) {
    SCOPED_TRACE(ver);
    FtrVersion fv(ver);
    Ops::handed.clear();
    ASSERT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 0, 42), 0);
    auto it = std::find_if(Ops::handed.begin(), Ops::handed.end(), [&](const Handed& h) { return h.id == e[0]; });
    ASSERT_NE(it, Ops::handed.end());
    EXPECT_EQ(it->fMod, 1);
    EXPECT_NEAR(it->uv1.u, 0.75, 1e-9);
    EXPECT_NEAR(it->uv1.v, ver >= 2300 ? 0.0 : 0.75 * 5e-8, 1e-12);
  }
}
