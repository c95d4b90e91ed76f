// The uv curve of a pre-edge on the exact surface of its face: a straight
// line between the projected end vertices for a pre-edge on a seam or of
// constant u or v, the projected edge curve otherwise, and an exact 3D line,
// arc or circle for the edge where the uv curve is straight.
#include "repair/FacePrimPEdg.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "core/JkGlobals.h"
#include "edit/ChkQuery.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPrimTest.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "query/LocGeomCnt.h"
#include "table/GeomLoad.h"

namespace {
constexpr double kStraightTol = 1e-9;  // a uv curve this close to a line is one
constexpr double kExactTol = 1e-12;    // the 3D line and arc tests and the makers
constexpr double kCrossTol = -1e-12;   // bound of the seam-crossing test
constexpr double kFullTurn = 2.0 * M_PI;
constexpr int kVersionExact = 2300;
constexpr int kCrvKindCircle = 20;
constexpr int kCrvKindArc = 21;

struct CrvDel {
  void operator()(JsNurbCurv* c) const { JkCrvFree(c); }
};
using CrvPtr = std::unique_ptr<JsNurbCurv, CrvDel>;
struct MeshDel {
  void operator()(JsSrfPtMesh* m) const { SfPtMeshDealloc(&m); }
};

// A 2D line between two parameter points.
CrvPtr Line2(double u0, double v0, double u1, double v1) {
  const double p[2] = {u0, v0}, q[2] = {u1, v1};
  JsNurbCurv* c = nullptr;
  if (MakeLine(p, q, 2, &c) != 0) return nullptr;
  return CrvPtr(c);
}

// The projections of a model point and its parameter tolerances.
struct UvPt {
  double u = 0, v = 0, du = 0, dv = 0;
};
bool Project(const JsPoint& p, const JsNurbSurf* srf, JsSrfPtMesh** mesh, UvPt* out) {
  JsPoint2 uv{};
  JsPoint foot{};
  double d = 0;
  if (DistPntSrfWithMeshEnt(&p, srf, 0, mesh, &uv, &foot, &d) != 0) return false;
  out->u = uv.u;
  out->v = uv.v;
  return JkSrfGetUVTol(srf, &uv, JgTolPoint, &out->du, &out->dv) == 0;
}
bool CrvPoint(const JsNurbCurv* c, double t, JsPoint* p) {
  JsEvalCurv e{};
  if (JkCrvEvalGeom(c, t, 0, 1, &e) != 0) return false;
  *p = e.pnt;
  return true;
}

// The straight line of a pre-edge on a seam or of constant u or v (code 1
// to 6), its ends moved across the seam as its direction asks.
CrvPtr SeamLine(const JsNurbSurf* srf, const JsNurbCurv* ecrv, const JsPoint& ps, const JsPoint& pe, int code,
                int edgeDir, int loopDir) {
  JsSrfPtMesh* raw = nullptr;
  if (DistPntSrfMeshInit(srf, 0, &raw) != 0) return nullptr;
  std::unique_ptr<JsSrfPtMesh, MeshDel> mesh(raw);
  UvPt s, e;
  if (!Project(ps, srf, &raw, &s) || !Project(pe, srf, &raw, &e)) return nullptr;
  // Work in (a, b): a the parameter held fixed, b the one the line runs in.
  const bool inV = code == JK_PRIMSEAM_ULOW || code == JK_PRIMSEAM_UHIGH || code == JK_PRIMSEAM_UCONST;
  const JsKnotVec& ka = inV ? srf->uk : srf->vk;
  const JsKnotVec& kb = inV ? srf->vk : srf->uk;
  double as = inV ? s.u : s.v, ae = inV ? e.u : e.v;
  double bs = inV ? s.v : s.u, be = inV ? e.v : e.u;
  const double ts = inV ? s.dv : s.du, te = inV ? e.dv : e.du;
  const double b0 = kb.t0, b1 = kb.t1;
  auto near = [](double x, double y, double t) { return std::fabs(x - y) <= t; };
  if (code >= JK_PRIMSEAM_ULOW && code <= JK_PRIMSEAM_VHIGH) {
    const bool low = code == JK_PRIMSEAM_ULOW || code == JK_PRIMSEAM_VLOW;
    as = ae = low ? ka.t0 : ka.t1;
    if (kb.closed) {
      // On the low seam a pre-edge along the loop runs from the end of the
      // closed range to its start; on the high seam the other way.
      const bool fromHigh = (loopDir == 1) == low;
      if (fromHigh) {
        if (near(bs, b0, ts)) bs = b1;
        if (near(be, b1, te)) be = b0;
      } else {
        if (near(bs, b1, ts)) bs = b0;
        if (near(be, b0, te)) be = b1;
      }
    }
  } else {
    JsPoint pm{}, pq{};
    const double t0 = ecrv->kv.t0, t1 = ecrv->kv.t1;
    UvPt m;
    if (!CrvPoint(ecrv, 0.5 * (t0 + t1), &pm) || !Project(pm, srf, &raw, &m)) return nullptr;
    const double am = inV ? m.u : m.v, bm = inV ? m.v : m.u;
    as = ae = am;
    if (kb.closed && (bm - bs) * (bm - be) > kCrossTol) {
      int a = 0;
      if (near(bs, b0, ts)) a = 1;
      if (near(bs, b1, ts)) a = 2;
      if (near(be, b0, te)) a = a ? 5 : 3;
      if (near(be, b1, te)) a = a ? 5 : 4;
      switch (a) {
        case 1: bs = b1; break;
        case 2: bs = b0; break;
        case 3: be = b1; break;
        case 4: be = b0; break;
        case 5: {
          UvPt q;
          if (!CrvPoint(ecrv, (t0 + 2.0 * t1) / 3.0, &pq) || !Project(pq, srf, &raw, &q)) return nullptr;
          const double bq = inV ? q.v : q.u;
          if ((bm < bq && edgeDir == 1) || (bq <= bm && edgeDir != 1)) {
            bs = b0;
            be = b1;
          } else {
            bs = b1;
            be = b0;
          }
          break;
        }
        default: return nullptr;
      }
    }
  }
  return inV ? Line2(as, bs, ae, be) : Line2(bs, as, be, ae);
}

// The exact 3D form of an arc edge curve, or null when it has none (not a
// failure); *failed set when a maker fails.
CrvPtr ExactArc(JsNurbCurv* ecrv, const JsPoint& centre, double radius, bool* failed) {
  JsNurbCurv* out = nullptr;
  if (JgFtrVersion < kVersionExact) {
    ecrv->kind = ecrv->kv.closed ? kCrvKindCircle : kCrvKindArc;
    JsCrvPrim prim{};
    if (JkNrb2CrvPrim(ecrv, &prim) != 0) return nullptr;
    if (prim.kind != JK_CPRIM_ARC && prim.kind != JK_CPRIM_CIRCLE) return nullptr;
    if (JkNrbPrim2Crv(&prim, &out) != 0) {
      *failed = true;
      return nullptr;
    }
    return CrvPtr(out);
  }
  const double t0 = ecrv->kv.t0, t1 = ecrv->kv.t1;
  JsEvalCurv e{};
  if (JkCrvEvalGeom(ecrv, t0, 1, 1, &e) != 0) {
    *failed = true;
    return nullptr;
  }
  JsPoint X{e.pnt.x - centre.x, e.pnt.y - centre.y, e.pnt.z - centre.z}, T = e.deriv[0];
  if (JkV3Normalize(&X) != 0 || JkV3Normalize(&T) != 0) {
    *failed = true;
    return nullptr;
  }
  JsPoint Z{X.y * T.z - X.z * T.y, X.z * T.x - X.x * T.z, X.x * T.y - X.y * T.x};
  double frame[16];
  if (GetCnvrtXform(&X, &T, &Z, &centre, frame) != 0) {
    *failed = true;
    return nullptr;
  }
  const int deg = ecrv->kv.degree, nk = ecrv->kv.nknots;
  const bool whole = std::fabs(t0 - ecrv->kv.knots[deg]) <= kStraightTol &&
                     std::fabs(t1 - ecrv->kv.knots[nk - deg - 1]) <= kStraightTol;
  int st = 0;
  if (ecrv->kv.closed && whole) {
    JsCircle3Form f{};
    std::memcpy(f.place, frame, sizeof frame);
    f.radius = radius;
    st = JkNrbMkCrv(kCrvKindCircle, 3, &f, kExactTol, &out);
  } else {
    JsPoint pe{};
    if (JkCrvEvalEndPnt(ecrv, 1, &pe) != 0) {
      *failed = true;
      return nullptr;
    }
    const JsPoint d{pe.x - centre.x, pe.y - centre.y, pe.z - centre.z};
    double a = std::atan2(d.x * T.x + d.y * T.y + d.z * T.z, d.x * X.x + d.y * X.y + d.z * X.z);
    if (!(a > kExactTol)) a += kFullTurn;
    JsArc3Form f{};
    std::memcpy(f.place, frame, sizeof frame);
    f.radius = radius;
    f.a0 = 0.0;
    f.a1 = a;
    st = JkNrbMkCrv(kCrvKindArc, 3, &f, kExactTol, &out);
  }
  if (st != 0) {
    *failed = true;
    return nullptr;
  }
  return CrvPtr(out);
}
}  // namespace

int JkFacePrimPEdgCrvs(JsApplTopTable* tt, const JsXRef2* ref, int seamCode, const JsNurbSurf* srf, JsNurbCurv** uv,
                       JsNurbCurv** edgeCrv) {
  if (uv) *uv = nullptr;
  if (edgeCrv) *edgeCrv = nullptr;
  if (!tt || !ref || !srf || !uv || !edgeCrv) return 1;
  if (seamCode < JK_PRIMSEAM_NONE || seamCode > JK_PRIMSEAM_VCONST) return 1;
  const int loop = ref->a, pe = ref->b;
  int edge = -1;
  if (JkPEdgGetEdg(tt, pe, loop, &edge) != 0) return 1;
  JsEdge* er = nullptr;
  JsLoop* lp = nullptr;
  JsPreEdge* pr = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &er) != 0 || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 ||
      JkTtGetPtr(lp->list_uvcv, pe, &pr) != 0)
    return 1;
  JsNurbCurv* rawE = nullptr;
  if (JkEdgGetCrv(tt, edge, &rawE) != 0 || !rawE) return 1;
  CrvPtr ecrv(rawE);
  CrvPtr uvc;
  if (seamCode != JK_PRIMSEAM_NONE) {
    const int vs = pr->edge_dir == 1 ? er->vertices[0] : er->vertices[1];
    const int ve = pr->edge_dir == 1 ? er->vertices[1] : er->vertices[0];
    double ps[3], pv[3];
    if (JkVtxGetCoords(tt, vs, ps) != 0 || JkVtxGetCoords(tt, ve, pv) != 0) return 1;
    uvc = SeamLine(srf, ecrv.get(), JsPoint{ps[0], ps[1], ps[2]}, JsPoint{pv[0], pv[1], pv[2]}, seamCode, pr->edge_dir,
                   pr->loop_dir);
    if (!uvc) return 1;
  } else {
    JsNrmPrjRes res{};
    if (NrmPrjCv1To1(ecrv.get(), srf, JgTolPoint, &res) != 0) return 1;
    uvc.reset(res.crv[0]);
    JkCrvFree(&res.crv[1]);
    JkCrvFree(&res.crv[2]);
    if (!uvc) return 1;
    if (JgFtrVersion >= kVersionExact && JkPEdgIsOutBound(tt, -1, -1, JgTolPoint, nullptr, uvc.get(), srf) == 1)
      return 1;
    if (pr->edge_dir != 1 && JkCrvRvrsDir(uvc.get()) != 0) return 1;
  }
  if (!JkCrvIsLine3(kStraightTol, uvc.get())) {
    *uv = uvc.release();
    return 0;
  }
  if (uvc->kind != JK_CRV_LINE) {
    JsPoint2 a{}, b{};
    if (JkCrvEvalEndPnt(uvc.get(), 0, &a) != 0 || JkCrvEvalEndPnt(uvc.get(), 1, &b) != 0) return 1;
    uvc = Line2(a.u, a.v, b.u, b.v);
    if (!uvc) return 1;
  }
  CrvPtr exact;
  if (JkCrvIsLine3(kExactTol, ecrv.get())) {
    JsPoint a{}, b{};
    JsNurbCurv* l = nullptr;
    if (JkCrvEvalEndPnt(ecrv.get(), 0, &a) != 0 || JkCrvEvalEndPnt(ecrv.get(), 1, &b) != 0 ||
        MakeLine(&a, &b, 3, &l) != 0)
      return 1;
    exact.reset(l);
  } else {
    JsPoint centre{};
    double radius = 0.0;
    if (JkCrvIsArc2(kExactTol, ecrv.get(), &centre, 0, &radius)) {
      bool failed = false;
      exact = ExactArc(ecrv.get(), centre, radius, &failed);
      if (failed) return 1;
    }
  }
  *uv = uvc.release();
  *edgeCrv = exact.release();
  return 0;
}
