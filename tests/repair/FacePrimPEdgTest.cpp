// The pre-edge curves of the face primitive fix (JkFacePrimPEdgCrvs): seam
// lines with their ends moved across the seam, lines of constant u that
// cross it, projections made straight, exact edge lines, arcs and circles.
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "HealFix.h"
#include "PrimShapes.h"
#include "repair/FacePrimPEdg.h"
#include "table/GeomLoad.h"
#include "table/TtShapes.h"

using namespace tttest;
using namespace primshapes;
using healfix::Crv;
using healfix::Srf;

namespace {

class FacePrimPEdg : public TableTest {};

// One face whose one loop holds one pre-edge on an edge with curve crv
// from p0 to p1 (the table owns the curve); srf is only the face's
// surface record (the table's copy). The pre-edge is {loop, 0}.
JsXRef2 OneEdgeFace(JsApplTopTable* tt, JsNurbSurf* srf, JsNurbCurv* crv, JsPoint p0, JsPoint p1, int edgeDir,
                    int loopDir) {
  Builder b(tt);
  const double box[6] = {-10, 10, -10, 10, -10, 10};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face = b.Face(shell, srf, nullptr, box, &surf);
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = {shell, face};
  const int loop = Append<JsLoop>(tt->tbl_loop, 4, &lp);
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, shell, face, nullptr, &fc), 0);
  fc->lp_indx = loop;
  const int v0 = b.Vertex(p0), v1 = b.Vertex(p1);
  const int edge = AppendEdge(tt, v0, v1, crv, true);
  JsPreEdge pe{};
  JkTopTabObjInit(5, 3, &pe);
  pe.edg_indx = edge;
  pe.loop_index = loop;
  pe.edge_dir = edgeDir;
  pe.loop_dir = loopDir;
  pe.next = 0;
  const int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 5, &pe);
  AppendRef(At<JsEdge>(tt->tbl_edge, edge)->list_img, {loop, idx});
  return {loop, idx};
}

void ExpectLine(const JsNurbCurv* c, JsPoint2 a, JsPoint2 b) {
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, JK_CRV_LINE);
  JsPoint2 p{}, q{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, 0, &p), 0);
  EXPECT_EQ(JkCrvEvalEndPnt(c, 1, &q), 0);
  EXPECT_NEAR(p.u, a.u, 1e-9);
  EXPECT_NEAR(p.v, a.v, 1e-9);
  EXPECT_NEAR(q.u, b.u, 1e-9);
  EXPECT_NEAR(q.v, b.v, 1e-9);
}

JsPoint OnSrf(const JsNurbSurf* s, double u, double v) {
  JsEvalSurf e{};
  EXPECT_EQ(JkSrfEvalGeom(s, u, v, 0, &e), 0);
  return e.pnt;
}

}  // namespace

TEST_F(FacePrimPEdg, SeamLineEndsMoveAcrossTheSeamByLoopDirection) {
  // A torus (closed in u and v); the pre-edge runs along the seam u = ua
  // between the points at v = va and at v = pi.
  struct Case {
    const char* what;
    int loopDir;
    bool fromSeam;  // the start at v = va (else the end)
    JsPoint2 a, b;  // the expected line
  };
  Srf probe;
  probe.s = Torus(3.0, 1.0);
  const double ua = probe.s->uk.t0, va = probe.s->vk.t0, vb = probe.s->vk.t1, vm = M_PI;
  const Case cases[] = {
      {"along the loop, start on the seam: va becomes vb", 1, true, {ua, vb}, {ua, vm}},
      {"along the loop, end on the seam: vb becomes va", 1, false, {ua, vm}, {ua, va}},
      {"against the loop, start on the seam: vb becomes va", -1, true, {ua, va}, {ua, vm}},
      {"against the loop, end on the seam: va becomes vb", -1, false, {ua, vm}, {ua, vb}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table tt;
    JsNurbSurf* srf = Torus(3.0, 1.0);
    const JsPoint pSeam = OnSrf(srf, ua, va), pMid = OnSrf(srf, ua, vm);
    const JsPoint p0 = c.fromSeam ? pSeam : pMid, p1 = c.fromSeam ? pMid : pSeam;
    const JsXRef2 r = OneEdgeFace(tt.get(), srf, MakeLine3(p0, p1), p0, p1, 1, c.loopDir);
    Crv uv, edge;
    ASSERT_EQ(JkFacePrimPEdgCrvs(tt.get(), &r, JK_PRIMSEAM_ULOW, probe.s, &uv.c, &edge.c), 0);
    ExpectLine(uv.c, c.a, c.b);
    // The edge's straight curve becomes an exact line.
    ASSERT_NE(edge.c, nullptr);
    EXPECT_EQ(edge.c->kind, JK_CRV_LINE);
  }
}

TEST_F(FacePrimPEdg, ConstantUAcrossTheSeamTakesTheSeamEnd) {
  // The cylinder of radius 1 closed in v (the seam at v = 0 = 2 pi); an arc
  // of the bottom circle run as a line of constant u.
  Srf srf;
  srf.s = MakeRevCylSrf(1.0, 2.0);
  struct Case {
    const char* what;
    double a0, a1;  // the arc's angles, counter-clockwise
    int status;
  };
  const Case cases[] = {
      {"from the seam: the start is the seam's low end", 0.0, 3.0, 0},
      {"over the seam, neither end on it: refused", 5.0, 2.0 * M_PI + 1.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JsNurbCurv* arc = ZArc(0.0, 1.0, c.a0, c.a1);
    const JsPoint p0{std::cos(c.a0), std::sin(c.a0), 0}, p1{std::cos(c.a1), std::sin(c.a1), 0};
    const JsXRef2 r = OneEdgeFace(t.get(), JkSrfCpy(srf.s), arc, p0, p1, 1, 1);
    Crv uv, edge;
    ASSERT_EQ(JkFacePrimPEdgCrvs(t.get(), &r, JK_PRIMSEAM_UCONST, srf.s, &uv.c, &edge.c), c.status);
    if (c.status == 0) {
      // The end where the surface puts it, the start on the seam at v = 0.
      JsPoint2 e{};
      JsPoint foot{};
      double d = 0;
      ASSERT_EQ(DistPntSrf(&p1, srf.s, 0, &e, &foot, &d), 0);
      ExpectLine(uv.c, {0, 0}, {0, e.v});
      ASSERT_NE(edge.c, nullptr);
      EXPECT_EQ(edge.c->kind, 21);
    } else {
      EXPECT_EQ(uv.c, nullptr);
      EXPECT_EQ(edge.c, nullptr);
    }
  }
}

TEST_F(FacePrimPEdg, ProjectedCircleIsStraightenedAndMadeExact) {
  // The cylinder's bottom circle projects onto u = 0: a straight uv line;
  // its edge becomes an exact circle, or a half-turn arc when the curve's
  // range is only half its knots (from 2300 by its own frame, before by its
  // primitive).
  for (int version : {2299, 2300}) {
    for (bool partial : {false, true}) {
      SCOPED_TRACE(::testing::Message() << version << (partial ? " partial" : " whole"));
      FtrVersion v(version);
      Table tt;
      Cylinder c = MakeCylinder(tt.get(), 1.0, 2.0, true);
      JsEdge* e = At<JsEdge>(tt->tbl_edge, c.bottomCircle);
      if (partial) {
        At<JsLocGeomDat>(tt->list_geom, e->geom_idx)->geom_ent.crv->kv.t1 = M_PI;
        e->interval[1] = M_PI;
      }
      Srf srf;
      ASSERT_EQ(JkFaceGetSrf(tt.get(), c.side, c.shell, &srf.s), 0);
      const JsXRef2 r{c.sideLoop, 0};
      Crv uv, edge;
      ASSERT_EQ(JkFacePrimPEdgCrvs(tt.get(), &r, JK_PRIMSEAM_NONE, srf.s, &uv.c, &edge.c), 0);
      ExpectLine(uv.c, {0, 0}, {0, partial ? M_PI : 2.0 * M_PI});
      ASSERT_NE(edge.c, nullptr);
      EXPECT_EQ(edge.c->kind, partial ? 21 : 20);
      JsPoint q{};
      EXPECT_EQ(JkCrvEvalEndPnt(edge.c, 1, &q), 0);
      EXPECT_NEAR(q.x, partial ? -1.0 : 1.0, 1e-9);
      EXPECT_NEAR(q.y, 0.0, 1e-9);
    }
  }
}

TEST_F(FacePrimPEdg, RefusesBadRequestsHandingNothingOut) {
  Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  Srf srf;
  ASSERT_EQ(JkFaceGetSrf(t.get(), c.side, c.shell, &srf.s), 0);
  struct Case {
    const char* what;
    JsXRef2 ref;
    int code;
    bool nullSrf;
  };
  const Case cases[] = {
      {"seam code 7", {c.sideLoop, 0}, 7, false},
      {"seam code -1", {c.sideLoop, 0}, -1, false},
      {"pre-edge out of range", {c.sideLoop, 9}, 0, false},
      {"loop out of range", {99, 0}, 0, false},
      {"no surface", {c.sideLoop, 0}, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    JsNurbCurv* uv = reinterpret_cast<JsNurbCurv*>(&srf);
    JsNurbCurv* edge = uv;
    EXPECT_EQ(JkFacePrimPEdgCrvs(t.get(), &k.ref, k.code, k.nullSrf ? nullptr : srf.s, &uv, &edge), 1);
    EXPECT_EQ(uv, nullptr);
    EXPECT_EQ(edge, nullptr);
  }
}
