#pragma once
// A small body of objects for the edge queries: plane (or free-form) surface
// objects, faces on them with their shell, loops, coedges on 2D lines and
// edges with vertices, in a document whose slot-0 bin is the active bin.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "FaceEdgeFixture.h"
#include "access/CdNrb.h"
#include "curve/CdLine2.h"
#include "curve/CdNcurv.h"
#include "curve/CdNsurf.h"
#include "entity/CdVertex.h"
#include "core/JkGlobals.h"
#include "display/CdLoopInfo.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"

class EdgeQueryTest : public FaceEdgeTest {
 protected:
  void SetUp() override {
    FaceEdgeTest::SetUp();
    CdLoopClassSetup();
    CdPedgeClassSetup();
    CdLine2ClassSetup();
    CdNsurfClassSetup();
    CdNcurvClassSetup();
    CdVertexClassSetup();
    version = JgFtrVersion;
  }
  void TearDown() override {
    JgFtrVersion = version;
    FaceEdgeTest::TearDown();
  }
  template <class T>
  int Plain(int cls, T rec, int revision = 0) {
    return Add(cls, revision, &rec, static_cast<int>(sizeof(T)));
  }
  // A surface object: the plane z = z0 over [0, 10] x [0, 10], of the given
  // kind (a plane, or the free-form kind).
  int Surface(double z0, int kind = JK_SRF_PLANE) {
    JsPlaneDef d{};
    d.width = 10.0;
    d.height = 10.0;
    d.frame = JgIdentMat3;
    d.frame.ident = 0;
    d.frame.m[2][3] = z0;
    JsNurbSurf* s = nullptr;
    EXPECT_EQ(JkNrbMkSrf(0, &d, &s), 0);
    s->kind = kind;
    int idx = -1;
    EXPECT_EQ(CdNsurfCreate(s, &idx), 0);
    JkSrfFree(&s);
    return idx;
  }
  // A face on surface (tolerance tol) in shell, made by feature ftr.
  int Face(int surface, int shell = 7, int ftr = -1, double tol = 1e-6) {
    JsCdFace f{};
    f.tol = tol;
    f.idx_geom = surface;
    f.idx_shell = shell;
    f.idx_ftr = ftr;
    f.idx_brep = -1;
    f.layer = 4;
    f.mode = 0;
    f.colour = 9;
    return Plain(kCdFaceClass, f, kCdFaceRevision);
  }
  int Loop(int face) {
    JsCdLoop r{};
    r.face = face;
    r.nextOuter = r.firstInner = r.pedgeGrp = -1;
    return Plain(kCdClsLoop, r);
  }
  // A coedge of loop on the 2D line (x0, y0) to (x1, y1), domain [t0, t1].
  int Coedge(int loop, double x0, double y0, double x1, double y1, int edgeDir = 1, double t0 = 0.0, double t1 = 1.0) {
    const double p[4] = {x0, y0, x1, y1};
    int line = -1;
    EXPECT_EQ(CdLine2Create(p, nullptr, 0, &line), 0);
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdPedgeCreate(&h), 0);
    JsCdPedge* r = Rec<JsCdPedge>(h.idx);
    r->geom = line;
    r->domain[0] = t0;
    r->domain[1] = t1;
    r->edgeDir = static_cast<int8_t>(edgeDir);
    r->loopDir = 1;
    r->loop = loop;
    return h.idx;
  }
  // An edge of type over [t0, t1] using the coedges (each pointed at it),
  // with its vertices, a coedge list and null display objects.
  int Edge(const std::vector<int>& coedges, int type = 0, double t0 = 0.0, double t1 = 1.0, int v0 = -1, int v1 = -1) {
    JsCdEdge r{};
    r.domain[0] = t0;
    r.domain[1] = t1;
    r.tol = 0.25;
    r.cont = 1;
    r.type = static_cast<int8_t>(type);
    r.brep = -1;
    r.vertex[0] = v0;
    r.vertex[1] = v1;
    r.geom = -1;
    int n = -1;
    EXPECT_EQ(OmNullCreateForDisplay(&n), 0);
    r.disp = n;
    EXPECT_EQ(OmNullCreateForDisplay(&n), 0);
    r.shade[0] = n;
    EXPECT_EQ(OmNullCreateForDisplay(&n), 0);
    r.shade[1] = n;
    int list = -1;
    EXPECT_EQ(OmIdxListCreate(kCdClsIdxList, 0, &list), 0);
    r.pedgeList = list;
    r.pedgeCount = static_cast<int16_t>(coedges.size());
    const int e = Plain(kCdEdgeClass, r, kCdEdgeRevision);
    JsObjHandle l{list, nullptr, 0};
    for (size_t k = 0; k < coedges.size(); ++k) {
      EXPECT_EQ(OmIdxListSet(&l, coedges[k], static_cast<int>(k) + 1, 2), 0);
      Rec<JsCdPedge>(coedges[k])->edge = e;
    }
    return e;
  }
  // The point of the edge's curve object at parameter t.
  JsPoint CurvePoint(int e, double t) {
    JsObjHandle g{E(e)->geom, nullptr, 0};
    JsGeomEnt ent{};
    JsPoint p{-99, -99, -99};
    if (OmUpdHandle(&g) != 0 || CdNrbGet(&g, 0, 0, 0, &ent) != 0 || !ent.crv) return p;
    JsEvalCurv ev{};
    if (JkCrvEvalGeom(ent.crv, t, 0, 0, &ev) == 0) p = ev.pnt;
    CdNrbFree(nullptr, &ent);
    return p;
  }
  int version = 0;
};
