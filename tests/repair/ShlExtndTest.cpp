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
#include "query/GeomLoad.h"
#include "repair/XsfTopFix.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// The end points of a pre-edge's curve in the table.
struct Ends {
  JsPoint2 uv0, uv1;
};
Ends PEdgEnds(JsApplTopTable* tt, int loop, int pe) {
  Ends e{};
  JsNurbCurv* uv = nullptr;
  EXPECT_EQ(JkPEdgGetCrv2d(tt, pe, loop, &uv), 0);
  if (uv) {
    EXPECT_EQ(JkCrvEvalEndPnt(uv, 0, &e.uv0), 0);
    EXPECT_EQ(JkCrvEvalEndPnt(uv, 1, &e.uv1), 0);
  }
  JkCrvFree(&uv);
  return e;
}

// One open sheet face on the plane z = 0 over [-1, 2]^2 with the loop
// through the given uv corners (counter-clockwise: the outer loop).
class ShlExtndTest : public TableTest {
 protected:
  void Sheet(const std::vector<JsPoint2>& uv, double lo = -1, double hi = 2) {
    const double box[6] = {0, 1, 0, 1, 0, 0};
    shell = b.Shell(1, box);
    face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, lo, hi, lo, hi), nullptr, box, &surf);
    loop = b.Loop(shell, face, uv.data(), static_cast<int>(uv.size()));
    JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) e.push_back(At<JsPreEdge>(lp->list_uvcv, i)->edg_indx);
  }
  Ends Pe(int i) { return PEdgEnds(t.get(), loop, i); }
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
  EXPECT_EQ(Pe(0).uv0.v, 0.0);  // nothing moved
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 4);
}

TEST_F(ShlExtndTest, SharedEdgesAreIgnored) {
  Cube c = MakeCube(t.get());
  const int edges[2] = {0, 1};
  const double d[2] = {0.5, 0.5};
  EXPECT_EQ(JkShellExtnd(t.get(), c.shell, 2, edges, d, 0, 42), 1);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 8);
}

TEST_F(ShlExtndTest, OffsetEdgeMovesAndItsNeighboursFollow) {
  Sheet(kSquare);
  const int edge = e[0];  // (0,0) -> (1,0)
  const double d = 0.25;
  ASSERT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 3, 42), 0);
  EXPECT_EQ(Range(Srf()), (std::vector<double>{-1, 2, -1, 2}));  // the surface has room
  // Side 1 is the geometry layer's N x T, here +v.
  const Ends p0 = Pe(0);
  EXPECT_NEAR(p0.uv0.u, 0.0, 1e-6);
  EXPECT_NEAR(p0.uv0.v, 0.25, 1e-6);
  EXPECT_NEAR(p0.uv1.u, 1.0, 1e-6);
  EXPECT_NEAR(p0.uv1.v, 0.25, 1e-6);
  // The neighbours keep their lines, joined again where they cross the
  // offset curve; the far side stays.
  const Ends p1 = Pe(1), p2 = Pe(2), p3 = Pe(3);
  EXPECT_NEAR(p1.uv0.u, 1.0, 1e-9);
  EXPECT_NEAR(p1.uv0.v, 0.25, 1e-9);
  EXPECT_NEAR(p1.uv1.v, 1.0, 1e-12);
  EXPECT_EQ(p2.uv0.v, 1.0);
  EXPECT_NEAR(p3.uv0.v, 1.0, 1e-12);
  EXPECT_NEAR(p3.uv1.u, 0.0, 1e-9);
  EXPECT_NEAR(p3.uv1.v, 0.25, 1e-9);
  // The moved edge ends at new vertices there; the old ones went with it.
  const JsEdge* ed = At<JsEdge>(t->tbl_edge, e[0]);
  for (int k = 0; k < 2; ++k) {
    const JsPoint p = At<JsVertex>(t->tbl_vrtx, ed->vertices[k])->pnt;
    EXPECT_NEAR(p.x, k, 1e-6) << k;
    EXPECT_NEAR(p.y, 0.25, 1e-6) << k;
  }
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, e[1])->vertices[0], ed->vertices[1]);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, e[3])->vertices[1], ed->vertices[0]);
}

TEST_F(ShlExtndTest, EdgeGivenTwiceUsesItsFirstDistance) {
  Sheet(kSquare);
  const int edges[2] = {e[0], e[0]};
  const double d[2] = {0.25, 0.5};
  ASSERT_EQ(JkShellExtnd(t.get(), shell, 2, edges, d, 0, 42), 0);
  EXPECT_NEAR(Pe(0).uv0.v, 0.25, 1e-6);
}

TEST_F(ShlExtndTest, HoleIsNeverEnlarged) {
  HoledFace h = MakeHoledFace(t.get());
  JsLoop* lp = At<JsLoop>(t->tbl_loop, h.hole);
  const int edge = At<JsPreEdge>(lp->list_uvcv, 0)->edg_indx;
  const double d = 0.1;
  const Ends before = PEdgEnds(t.get(), h.hole, 0);
  ASSERT_EQ(JkShellExtnd(t.get(), h.shell, 1, &edge, &d, 0, 42), 0);
  EXPECT_EQ(Range(static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, h.surf)->geom_ent.blk)),
            (std::vector<double>{-1, 3, -1, 2}));
  const Ends after = PEdgEnds(t.get(), h.hole, 0);  // the hole's edge moved by the distance
  EXPECT_NEAR(std::hypot(after.uv0.u - before.uv0.u, after.uv0.v - before.uv0.v), 0.1, 1e-6);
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
    EXPECT_EQ(Pe(3).uv0.u, -1.0);
    EXPECT_EQ(Pe(3).uv1.u, -1.0);
  }
  Srf()->uk.closed = 0;
  ASSERT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 0, 42), 0);
  EXPECT_NEAR(Pe(3).uv0.u, -0.75, 1e-6);
}

TEST_F(ShlExtndTest, OffsetOffTheSurfaceFailsTwice) {
  Sheet(kSquare, 0, 1);  // the loop is the surface's whole domain
  const int edge = e[0];
  const double d = -0.25;  // away from the face: off the domain
  EXPECT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 0, 42), JK_SHLEXT_OFF_DOMAIN);
  EXPECT_EQ(Pe(0).uv0.v, 0.0);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 4);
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
  EXPECT_NEAR(Pe(0).uv0.v, 0.25, 1e-6);
}

TEST_F(ShlExtndTest, TheTopologyFixRunsWithoutAlert) {
  Sheet(kSquare, 0, 1);
  const int edge = e[0];
  const double d = 0.25;
  const int before = TopoAlertCount(913);
  EXPECT_EQ(JkShellExtnd(t.get(), shell, 1, &edge, &d, 0, 42), 0);
  EXPECT_EQ(TopoAlertCount(913), before);
  EXPECT_NEAR(Pe(0).uv1.v, 0.25, 1e-6);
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
      {0.25, 0, 1, 2, 0, 2, 0.25, 0.25, 0, 0},      // into the face: only the ends' reach along u
      {-0.25, 0, 1, 2, 1, 0, 0.25, 0.25, 0.25, 0},  // off the low v side as well
      {0.25, 1, 0, 2, 0, 2, 0, 0, 0, 0},            // a periodic u is never extended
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

// The record's curves: the pre-edge's uv curve and its image on the plane,
// turned to run along the edge; the record's old curves are replaced.
TEST_F(ShlExtndTest, ModEdgCurvesRunAlongTheEdge) {
  Sheet(kSquare);
  const JsXRef2 fc{shell, face};
  struct Case {
    int edgDir;
    JsPoint start;
  };
  // e[1] runs (1, 0) -> (1, 1) with its loop.
  for (const Case& c : {Case{1, {1, 0, 0}}, Case{-1, {1, 1, 0}}}) {
    JsXsfModEdg r{};
    ASSERT_EQ(XsfModEdgMk(t.get(), &fc, e[1], 0.5, &r), 0);
    r.edgDir = c.edgDir;
    r.Cv3D = MakeLine3({5, 5, 5}, {6, 6, 6});
    ASSERT_EQ(XsfModEdgCrvs(t.get(), 1, &r), 0);
    ASSERT_NE(r.UvCv, nullptr);
    ASSERT_NE(r.Cv3D, nullptr);
    JsEvalCurv a{}, uv0{};
    ASSERT_EQ(JkCrvEvalGeom(r.Cv3D, r.Cv3D->kv.t0, 0, 0, &a), 0);
    ASSERT_EQ(JkCrvEvalGeom(r.UvCv, r.UvCv->kv.t0, 0, 0, &uv0), 0);
    EXPECT_NEAR(uv0.pnt.x, 1.0, 1e-9) << c.edgDir;
    EXPECT_NEAR(uv0.pnt.y, 0.0, 1e-9) << c.edgDir;
    EXPECT_NEAR(a.pnt.x, c.start.x, 1e-6) << c.edgDir;
    EXPECT_NEAR(a.pnt.y, c.start.y, 1e-6) << c.edgDir;
    EXPECT_NEAR(a.pnt.z, c.start.z, 1e-6) << c.edgDir;
    JkCrvFree(&r.UvCv);
    JkCrvFree(&r.Cv3D);
  }
  JsXsfModEdg none{};
  none.lp = none.pe = -1;
  EXPECT_EQ(XsfModEdgCrvs(t.get(), 0, &none), 1);
  EXPECT_EQ(XsfModEdgCrvs(t.get(), 0, nullptr), 1);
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
  // The extension support's names of the maker and the dump do the same.
  JsXsfModEdg twin{};
  ASSERT_EQ(XsfModEdgInit(t.get(), &fc, e[1], 0.5, &twin), 0);
  EXPECT_EQ(twin.id, r.id);
  EXPECT_EQ(twin.vtxIds[0], v0);
  EXPECT_EQ(twin.vtxIds[1], v1);
  EXPECT_EQ(twin.lp, loop);
  EXPECT_EQ(twin.pe, 1);
  EXPECT_EQ(twin.Offset, 0.5);
  JkPrintTestCapture(1);
  EXPECT_EQ(XsfModEdgPrint("T", 1, &twin), 0);
  EXPECT_EQ(JkPrintTestOutput(), want);
  JkPrintTestCapture(0);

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
  for (int ver : {2299, 2300}) {
    SCOPED_TRACE(ver);
    FtrVersion fv(ver);
    Table tab;
    Builder tb(tab.get());
    const double box[6] = {0, 1, 0, 1, 0, 0};
    const int shl = tb.Shell(1, box);
    int srf = -1;
    const int fc = tb.Face(shl, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 2, -1, 2), nullptr, box, &srf);
    const int lpi = tb.Loop(shl, fc, kSquare.data(), 4);
    JsLoop* lp = At<JsLoop>(tab->tbl_loop, lpi);
    const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, 0);
    JsNurbCurv* uv = At<JsLocGeomDat>(tab->list_geom, pe->uvcv)->geom_ent.crv;
    uv->cps[uv->stride + 1] = 5e-8;
    const int edge = At<JsPreEdge>(lp->list_uvcv, 1)->edg_indx;  // e[0] is its modified neighbour
    const double d = 0.25;
    ASSERT_EQ(JkShellExtnd(tab.get(), shl, 1, &edge, &d, 0, 42), 0);
    const Ends p0 = PEdgEnds(tab.get(), lpi, 0);
    EXPECT_NEAR(p0.uv1.u, 0.75, 1e-9);
    EXPECT_NEAR(p0.uv1.v, ver >= 2300 ? 0.0 : 0.75 * 5e-8, 1e-12);
  }
}
