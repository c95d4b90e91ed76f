// Fillet cross-sections sampled as iso curves of the face surface, and the
// rail test of an edge from its parameter curve on the face.
#include "split/FlltXsect.h"

#include <algorithm>
#include <cmath>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFlltParam.h"
#include "geom/GeomLineIsect.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "query/EdgCnvx.h"
#include "query/EntAcc.h"
#include "query/FaceLim.h"
#include "query/GeomLoad.h"
#include "table/LoopLim.h"
#include "split/FlltGeom.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

using namespace fllt;

namespace {

// The classification of one iso curve before 2200: it turns towards its
// curvature by less than half a turn.
bool TurnsOnce(const JsNurbCurv* c, double tol, JsPoint* n) {
  double k = 0.0;
  const double tm = 0.5 * (c->kv.t0 + c->kv.t1);
  JsPoint t0{}, t1{};
  if (JkCrvEvalCrvtr(c, tm, &k, n) != 0 || !UnitTangent(c, c->kv.t0, &t0) || !UnitTangent(c, c->kv.t1, &t1))
    return false;
  const JsPoint a = Cross(*n, t0), b = Cross(t1, t0);
  return Len(b) >= tol && Dot(a, b) >= 1e-12;
}

// Whether the surface normal at (u, v), reversed for an orientation word 0,
// points along n. False when the normal cannot be had.
bool SideAt(const JsNurbSurf* s, double u, double v, const JsPoint& n, int* side) {
  JsEvalSurf ev{};
  if (JkSrfEvalGeom(s, u, v, 1, &ev) != 0 || !ev.hasNorm) return false;
  const JsPoint nrm = s->dir == 0 ? Mul(-1.0, ev.norm) : ev.norm;
  *side = Dot(nrm, n) > 0.0 ? 1 : 0;
  return true;
}

// The outcome of one family of iso curves from 2200.
struct Family {
  bool all = true;  // every curve tested without failing
  bool degenerate = false;
  int side = -1;  // -1: no curve set one
};

// Tests the family of n iso curves of direction isoDir (0: constant v) in
// order, stopping at the first failing curve.
Family TestFamily(const JsNurbSurf* s, int isoDir, int n, double tol) {
  Family f;
  double shape = -2.0;
  const double umid = 0.5 * (s->uk.t0 + s->uk.t1), vmid = 0.5 * (s->vk.t0 + s->vk.t1);
  const JsKnotVec& across = isoDir == 0 ? s->vk : s->uk;
  for (int k = 0; k < n; ++k) {
    const double p = across.t0 + k * (across.t1 - across.t0) / (n - 1);
    Curve c;
    JsIsoDef def{s, isoDir == 0 ? 0 : 1, p};
    if (JkNrbMkCrv(10, 3, &def, tol, &c.p) != 0) {
      f.all = false;
      return f;
    }
    if (IsDegenerate(c.p, tol)) {
      f.degenerate = true;
      continue;
    }
    double value = -1.0;
    if (JkCrvIsArc2(tol, c.p, nullptr, 0, nullptr) != 1) {
      double rho = 0.0;
      if (JkCrvIsConic2(tol, c.p) != 1 || FlltConicRho(tol, c.p, &rho) != 0) {
        f.all = false;
        return f;
      }
      value = rho;
    }
    if (shape == -2.0) {
      shape = value;
    } else if (std::fabs(shape - value) > tol) {
      f.all = false;
      return f;
    }
    JsPoint nk{};
    double curv = 0.0;
    const double tm = 0.5 * (c.p->kv.t0 + c.p->kv.t1);
    int side = 0;
    if (JkCrvEvalCrvtr(c.p, tm, &curv, &nk) != 0 ||
        !SideAt(s, isoDir == 0 ? umid : p, isoDir == 0 ? p : vmid, nk, &side) || (f.side >= 0 && side != f.side)) {
      f.all = false;
      return f;
    }
    f.side = side;
    JsPoint t0{}, t1{}, tmid{};
    if (!UnitTangent(c.p, c.p->kv.t0, &t0) || !UnitTangent(c.p, c.p->kv.t1, &t1) || !UnitTangent(c.p, tm, &tmid)) {
      f.all = false;
      return f;
    }
    const JsPoint a = Cross(t0, tmid), b = Cross(t0, t1);
    const double lb = Len(b);
    if ((lb < tol && Dot(t0, t1) > tol) || (lb >= tol && Dot(a, b) < -1e-12)) {
      f.all = false;
      return f;
    }
  }
  return f;
}

int CountCp(const JsKnotVec& k) { return std::clamp(k.nknots - k.degree - 1, 2, 5); }

// The uv box of the edge's pre-edge on the face and the surface's parameter
// tolerance across the rails at a point of it.
struct RailCurve {
  double box[4] = {0, 0, 0, 0};  // umin, umax, vmin, vmax
  double tol = 0.0;
};

// True when the edge has a pre-edge on the face that runs at a constant
// parameter across the rails (its extent there below the tolerance).
bool FindRailCurve(JsApplTopTable* tt, const JsXRef2* face, int edge, int railDir, RailCurve* rc) {
  int pe = -1, loop = -1;
  if (JkEdgFcGetPEdg(tt, edge, face->b, face->a, &pe, &loop) != 0 || pe < 0) return false;
  Curve uv;
  Surface s;
  if (JkPEdgGetCrv2d(tt, pe, loop, &uv.p) != 0 || JkFaceGetSrf(tt, face->b, face->a, &s.p) != 0) return false;
  const double* cb = uv.p->box;
  for (int k = 0; k < 4; ++k) rc->box[k] = cb[k];
  const JsPoint2 at = railDir == 1 ? JsPoint2{0.5 * (cb[0] + cb[1]), cb[2] + 0.3456789012 * (cb[3] - cb[2])}
                                   : JsPoint2{cb[0] + 0.3456789012 * (cb[1] - cb[0]), 0.5 * (cb[2] + cb[3])};
  double du = 0.0, dv = 0.0;
  if (JkSrfGetUVTol(s.p, &at, JgTolPoint, &du, &dv) != 0) return false;
  rc->tol = railDir == 1 ? du : dv;
  const double extent = railDir == 1 ? cb[1] - cb[0] : cb[3] - cb[2];
  return extent < rc->tol;
}

// The fillet value of the iso curve of s at value (dir 1: constant u), the
// first result of the geometry layer's fillet parameter. A failure counts
// only when its quality is above -2; else the value stays 0.
int BoundaryFlltValue(const JsNurbSurf* s, double value, int dir, double* r) {
  *r = 0.0;
  Curve iso;
  if (int st = ExtractIsoCurve(s, value, dir, &iso.p)) return st;
  double quality = -3.0;
  if (int st = JkCrvFlltParam(iso.p, JgTolPoint, r, &quality); st != 0) {
    if (quality > -2.0) return st;
    *r = 0.0;
  }
  return 0;
}

// The rail direction of a face whose both families qualify, from feature
// version 2200: the family whose boundary iso curves keep one fillet value
// along the rails.
int TieBreak(JsApplTopTable* tt, const JsXRef2* face, int* rail) {
  FlavorScope flavor;
  if (FtrFrom(kFtrV2210)) JkTopTabGetSrfSetFlavor(5);
  Surface s;
  if (int st = JkFaceGetSrf(tt, face->b, face->a, &s.p)) return st;
  double rA0 = 0, rA1 = 0, rB0 = 0, rB1 = 0;
  if (int st = BoundaryFlltValue(s.p, s.p->uk.t0, 1, &rA0)) return st;
  if (int st = BoundaryFlltValue(s.p, s.p->uk.t1, 1, &rA1)) return st;
  if (int st = BoundaryFlltValue(s.p, s.p->vk.t0, 0, &rB0)) return st;
  if (int st = BoundaryFlltValue(s.p, s.p->vk.t1, 0, &rB1)) return st;
  const bool aVaries = std::fabs(rA0 - rA1) >= JgTolPoint, bVaries = std::fabs(rB0 - rB1) >= JgTolPoint;
  if (aVaries && !bVaries)
    *rail = 1;
  else if (!aVaries && bVaries)
    *rail = 0;
  else
    *rail = rB0 + rB1 < rA0 + rA1 ? 1 : 0;
  return 0;
}

}  // namespace

int FlltConicRho(double tol, const JsNurbCurv* crv, double* rho) {
  const char* op = "FlltConicRho";
  try {
    if (!crv || !rho) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    JsPoint p0{}, p1{}, t0{}, t1{};
    if (JkCrvEvalEndPnt(crv, 0, &p0) != 0 || JkCrvEvalEndPnt(crv, 1, &p1) != 0 || !UnitTangent(crv, crv->kv.t0, &t0) ||
        !UnitTangent(crv, crv->kv.t1, &t1))
      return TopoErrLog(TOPO_ERR_GEOM, op);
    const JsPoint back = Mul(-1.0, t1);
    int kind = JK_LNLN_PARALLEL;
    double s0 = 0.0, s1 = 0.0;
    JsPoint x{};
    if (int st = IsectLineLine(&p0, &t0, &p1, &back, &kind, &s0, &s1, &x)) return st;
    if (kind != JK_LNLN_MEET) return 0;  // the tangent lines do not meet: rho as the caller set it
    const JsPoint m = Mul(0.5, JsPoint{p0.x + p1.x, p0.y + p1.y, p0.z + p1.z});
    const JsPoint mx{x.x - m.x, x.y - m.y, x.z - m.z};
    const double lmx = Len(mx);
    if (lmx < 1e-12) return TopoErrLog(TOPO_ERR_GEOM, "FlltConicRho: shoulder of no length");
    Curve seg;
    const double a[3] = {m.x, m.y, m.z}, b[3] = {x.x, x.y, x.z};
    if (int st = JkNrbMkCrv(1, 3, a, b, tol, &seg.p)) return st;
    JsCvCvHit hits[2];
    int n = 0;
    if (int st = Isect3dCvs(seg.p, crv, tol, JgTolPoint, 2, &n, hits)) return st;
    if (n != 1) return TopoErrLog(TOPO_ERR_GEOM, "FlltConicRho: shoulder crossings");
    const JsPoint mq{hits[0].pnt.x - m.x, hits[0].pnt.y - m.y, hits[0].pnt.z - m.z};
    *rho = Len(mq) / lmx;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int FlltXsectDirCnvx(JsApplTopTable* tt, const JsXRef2* face, int* side) {
  const char* op = "FlltXsectDirCnvx";
  try {
    if (!tt || !face || !side) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    int dir = -1, sd = 0;
    const int st = FtrBefore(kFtrV2200) ? FlltXSectDirGet(tt, JgTolPoint, face, &sd, &dir)
                                        : FlltXSectDirGet2(tt, JgTolPoint, face, &sd, &dir);
    if (st != 0) return st;
    if (dir == JK_FLLT_XSECT_BOTH) return 1;
    *side = sd;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int FlltXSectDirGet(JsApplTopTable* tt, double tol, const JsXRef2* face, int* side, int* dir) {
  try {
    if (!tt || !face || !dir) return TopoErrLog(TOPO_ERR_BAD_ARG, "FlltXSectDirGet");
    Surface s;
    if (int st = JkFaceGetSrf(tt, face->b, face->a, &s.p)) return st;
    const double umid = 0.5 * (s.p->uk.t0 + s.p->uk.t1), vmid = 0.5 * (s.p->vk.t0 + s.p->vk.t1);
    Curve cu, cv;
    JsIsoDef du{s.p, 0, vmid}, dv{s.p, 1, umid};
    if (int st = JkNrbMkCrv(10, 3, &du, tol, &cu.p)) return st;
    if (int st = JkNrbMkCrv(10, 3, &dv, tol, &cv.p)) return st;
    JsPoint nu{}, nv{};
    const bool vArc = JkCrvIsArc2(tol, cv.p, nullptr, 0, nullptr) == 1;
    const bool vPass = vArc && TurnsOnce(cv.p, tol, &nv);
    int found = -1;
    JsPoint n{};
    if (JkCrvIsArc2(tol, cu.p, nullptr, 0, nullptr) == 1 && TurnsOnce(cu.p, tol, &nu)) {
      found = vPass ? JK_FLLT_XSECT_BOTH : JK_FLLT_XSECT_U;
      n = nu;
    } else if (vPass) {
      found = JK_FLLT_XSECT_V;
      n = nv;
    }
    if (found < 0) return 1;
    if (side) {
      int sd = 0;
      if (!SideAt(s.p, umid, vmid, n, &sd)) return 1;
      *side = sd;
    }
    *dir = found;
    return 0;
  } catch (...) {
    return TopoErrCaught("FlltXSectDirGet");
  }
}

int FlltXSectDirGet2(JsApplTopTable* tt, double tol, const JsXRef2* face, int* side, int* dir) {
  try {
    if (!tt || !face || !dir) return TopoErrLog(TOPO_ERR_BAD_ARG, "FlltXSectDirGet2");
    FlavorScope flavor(5);
    Surface s;
    if (int st = JkFaceGetSrf(tt, face->b, face->a, &s.p)) return st;
    const Family fu = TestFamily(s.p, 0, CountCp(s.p->vk), tol);
    Family fv;
    fv.all = false;
    if (!fu.degenerate) fv = TestFamily(s.p, 1, CountCp(s.p->uk), tol);
    if (!(fu.all || fv.all) || (fv.degenerate && !fv.all) || (fu.degenerate && !fu.all) ||
        (fu.degenerate && fv.degenerate))
      return 1;
    const int found = fu.all && fv.all ? JK_FLLT_XSECT_BOTH : fu.all ? JK_FLLT_XSECT_U : JK_FLLT_XSECT_V;
    if (side) {
      int sd = 0;
      if (FtrBefore(kFtrV2300))
        sd = fv.side >= 0 ? fv.side : fu.side;
      else
        sd = found == JK_FLLT_XSECT_U ? fu.side : fv.side;
      *side = std::max(sd, 0);
    }
    *dir = found;
    return 0;
  } catch (...) {
    return TopoErrCaught("FlltXSectDirGet2");
  }
}

int FlltXsectDir(JsApplTopTable* tt, const JsXRef2* face, int edge, int* railDir, double* start, double* end) {
  try {
    if (!tt || !face || !railDir || !start || !end) return TopoErrLog(TOPO_ERR_BAD_ARG, "FlltXsectDir");
    int dir = -1;
    const int st = FtrBefore(kFtrV2200) ? FlltXSectDirGet(tt, JgTolPoint, face, nullptr, &dir)
                                        : FlltXSectDirGet2(tt, JgTolPoint, face, nullptr, &dir);
    if (st != 0) return st;
    int rail = dir == JK_FLLT_XSECT_U ? 1 : 0;
    if (dir == JK_FLLT_XSECT_BOTH) {
      // From 2200 both families are told apart by the fillet sizes of the
      // boundary iso curves.
      rail = 1;
      if (FtrFrom(kFtrV2200)) {
        if (int t = TieBreak(tt, face, &rail)) return t;
      }
    }
    double box[4] = {0, 0, 0, 0};
    if (int b = JkFaceGetUvBox(tt, face->a, face->b, box)) return b;
    const double lo = rail == 1 ? box[2] : box[0], hi = rail == 1 ? box[3] : box[1];
    bool reversed = false;
    if (edge != -1) {
      // The first rail after the edge in its loop on the face.
      int pe = -1, loop = -1;
      if (JkEdgFcGetPEdg(tt, edge, face->b, face->a, &pe, &loop) != 0 || pe < 0) return 1;
      JsLoop* lp = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
      const int bound = JkTtCount(lp->list_uvcv);
      int cur = pe, railPe = -1;
      for (int steps = 0; steps < bound && railPe < 0; ++steps) {
        int nxt = -1, e = -1;
        if (JkPEdgGetNxt(tt, cur, loop, &nxt) != 0 || nxt < 0 || JkPEdgGetEdg(tt, nxt, loop, &e) != 0) return 1;
        if (e == edge) return 1;
        int flags[2] = {0, 0};
        const int isRail =
            FtrBefore(kFtrV2300) ? FlltEdgIsRail(tt, face, e) : FlltEdgIsRailISO(tt, face, e, rail, flags);
        if (isRail == 1) railPe = nxt;
        cur = nxt;
      }
      if (railPe < 0) return 1;
      Curve uv;
      if (JkPEdgGetCrv2d(tt, railPe, loop, &uv.p) != 0) return 1;
      JsPoint2 a{}, b{};
      if (JkCrvEvalEndPnt(uv.p, 0, &a) != 0 || JkCrvEvalEndPnt(uv.p, 1, &b) != 0) return 1;
      reversed = rail == 0 ? b.u < a.u : b.v < a.v;
      int lpDir = 1;
      if (JkPEdgGetLpDir(tt, railPe, loop, &lpDir) != 0) return 1;
      if (lpDir == -1) reversed = !reversed;
    }
    *railDir = rail;
    *start = reversed ? hi : lo;
    *end = reversed ? lo : hi;
    return 0;
  } catch (...) {
    return TopoErrCaught("FlltXsectDir");
  }
}

int FlltEdgIsRail(JsApplTopTable* tt, const JsXRef2* face, int edge) {
  try {
    if (!tt || !face) return 0;
    int railDir = -1;
    double s0 = 0, s1 = 0;
    if (FlltXsectDir(tt, face, -1, &railDir, &s0, &s1) != 0) return 0;
    RailCurve rc;
    if (!FindRailCurve(tt, face, edge, railDir, &rc)) return 0;
    if (FtrFrom(kFtrV2310)) {
      // The pre-edge must also lie along a side of the tight box of the
      // face's first loop.
      JsFace* fc = nullptr;
      double tight[4] = {0, 0, 0, 0};
      if (JkFaceGet(tt, face->a, face->b, nullptr, &fc) != 0 || JkLoopGtTiteBox(tt, fc->lp_indx, 0, tight) != 0)
        return 0;
      const int k = railDir == 1 ? 0 : 2;
      if (!(std::fabs(rc.box[k] - tight[k + 1]) <= rc.tol || std::fabs(rc.box[k + 1] - tight[k]) <= rc.tol)) return 0;
    }
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 0;
    int code = -1;
    // A smooth edge is a rail, and so is one whose convexity cannot be had.
    if (JkEdgGetCnvxAtT(tt, edge, 0.5 * (e->interval[0] + e->interval[1]), JgTolAngCos, &code) != 0) return 1;
    return code == JK_CNVX_TANGENT ? 1 : 0;
  } catch (...) {
    TopoErrCaught("FlltEdgIsRail");
    return 0;
  }
}

int FlltEdgIsRailISO(JsApplTopTable* tt, const JsXRef2* face, int edge, int railDir, int* flags) {
  try {
    if (!tt || !face || !flags) return 0;
    if (railDir == -1) {
      double s0 = 0, s1 = 0;
      if (FlltXsectDir(tt, face, -1, &railDir, &s0, &s1) != 0) return 0;
    }
    double box[4] = {0, 0, 0, 0};
    if (JkFaceGetUvBox(tt, face->a, face->b, box) != 0) return 0;
    const double lo = railDir == 1 ? box[0] : box[2], hi = railDir == 1 ? box[1] : box[3];
    RailCurve rc;
    if (!FindRailCurve(tt, face, edge, railDir, &rc)) return 0;
    const double w = railDir == 1 ? rc.box[1] : rc.box[3];
    const double d0 = std::fabs(w - lo), d1 = std::fabs(w - hi);
    const bool late = FtrFrom(kFtrV2310);
    if (d0 > d1 && (!late || d1 < rc.tol)) {
      flags[1] = 1;
      return 1;
    }
    if (d1 > d0 && (!late || d0 < rc.tol)) {
      flags[0] = 1;
      return 1;
    }
    return 0;
  } catch (...) {
    TopoErrCaught("FlltEdgIsRailISO");
    return 0;
  }
}
