#include "geom/GeomSplit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomProfile.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

JsPoint At(const JsNurbCurv* c, double t, int nd = 0, JsPoint* d = nullptr) {
  JsPoint o[4];
  nrb::CrvDerivs(c, std::clamp(t, c->kv.t0, c->kv.t1), nd, 1, o);
  if (d)
    for (int k = 1; k <= nd; ++k) d[k - 1] = o[k];
  return o[0];
}

// Closest parameter of a checked curve to p: samples, then Newton.
double Closest(const JsNurbCurv* c, const JsPoint& p) {
  int ns = std::max(32, 8 * c->ncp);
  double bt = c->kv.t0, bd = 1e300;
  for (int i = 0; i <= ns; ++i) {
    double t = c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / ns;
    double d = gv::Dist(At(c, t), p);
    if (d < bd) {
      bd = d;
      bt = t;
    }
  }
  double t = bt;
  for (int it = 0; it < 30; ++it) {
    JsPoint d[2];
    JsPoint q = At(c, t, 2, d);
    JsPoint r = gv::Sub(q, p);
    double f = gv::Dot(r, d[0]), fp = gv::Dot(d[0], d[0]) + gv::Dot(r, d[1]);
    if (!(fp > 0.0)) break;
    double nt = std::clamp(t - f / fp, c->kv.t0, c->kv.t1);
    if (std::fabs(nt - t) <= 1e-15 * (std::fabs(t) + 1.0)) {
      t = nt;
      break;
    }
    t = nt;
  }
  return gv::Dist(At(c, t), p) <= bd ? t : bt;
}

int SubCurve(const JsNurbCurv* crv, double t0, double t1, JsNurbCurv** out, const char* op) {
  if (!out) return GeomLog(kGeomNull, op);
  *out = nullptr;
  if (int f = GeomCheckCrv(crv, op)) return f;
  if (int f = GeomCheckCrvParam(crv, &t0, op)) return f;
  if (int f = GeomCheckCrvParam(crv, &t1, op)) return f;
  double ptol = GeomCrvParTol(crv);
  if (t0 > t1 && crv->kv.closed) {
    // Through the seam: [t0, end] followed by [start, t1].
    JsNurbCurv *a = nullptr, *b = nullptr;
    if (int f = SubCurve(crv, t0, crv->kv.t1, &a, op)) return f;
    if (int f = SubCurve(crv, crv->kv.t0, t1, &b, op)) {
      JkCrvFree(a);
      return f;
    }
    const JsNurbCurv* pair[2] = {a, b};
    int f = JkNrbMkCrv(9, GeomCrvDim(crv), pair, 0.0, out);
    JkCrvFree(a);
    JkCrvFree(b);
    if (f == 0) (*out)->kind = crv->kind;
    return f;
  }
  if (!(t1 - t0 > ptol)) return GeomLogInterval(op, t0, t1);
  nrb::Bs b = nrb::Sub(nrb::FromCrv(crv), t0, t1);
  JsNurbCurv* c = nrb::ToCrv(b, crv, t0, t1);
  if (!c) return GeomLog(kGeomNoMem, op);
  c->kv.closed = (crv->kv.closed && t0 <= crv->kv.t0 && t1 >= crv->kv.t1) ? 1 : 0;
  *out = c;
  return 0;
}

}  // namespace

int ExtractSubCurve(const JsNurbCurv* crv, double t0, double t1, JsNurbCurv** out) {
  return GeomGuard("ExtractSubCurve", [&] { return SubCurve(crv, t0, t1, out, "ExtractSubCurve"); });
}

int ExtractSubSf(const JsNurbSurf* srf, const double* urange, const double* vrange, JsNurbSurf** out) {
  const char* op = "ExtractSubSf";
  return GeomGuard(op, [&]() -> int {
    if (!out || !urange || !vrange) return GeomLog(kGeomNull, op);
    *out = nullptr;
    if (int f = GeomCheckSrf(srf, op)) return f;
    double u0 = urange[0], u1 = urange[1], v0 = vrange[0], v1 = vrange[1];
    if (int f = GeomCheckSrfParam(srf, &u0, &v0, op)) return f;
    if (int f = GeomCheckSrfParam(srf, &u1, &v1, op)) return f;
    if (!(u1 - u0 > GeomSrfParTolU(srf))) return GeomLogInterval(op, u0, u1);
    if (!(v1 - v0 > GeomSrfParTolV(srf))) return GeomLogInterval(op, v0, v1);
    const int st = srf->stride, nu = GeomSrfNu(srf), nv = GeomSrfNv(srf);
    // Cut every row in u, then every column of the result in v.
    std::vector<nrb::Bs> rows(nv);
    for (int j = 0; j < nv; ++j) {
      nrb::Bs r;
      r.p = srf->uk.degree;
      r.stride = st;
      r.U.assign(srf->uk.knots, srf->uk.knots + srf->uk.nknots);
      r.P.assign(srf->cps + static_cast<size_t>(j) * nu * st, srf->cps + static_cast<size_t>(j + 1) * nu * st);
      rows[j] = nrb::Sub(r, u0, u1);
    }
    int nu2 = rows[0].n();
    std::vector<nrb::Bs> cols(nu2);
    for (int i = 0; i < nu2; ++i) {
      nrb::Bs c;
      c.p = srf->vk.degree;
      c.stride = st;
      c.U.assign(srf->vk.knots, srf->vk.knots + srf->vk.nknots);
      for (int j = 0; j < nv; ++j)
        c.P.insert(c.P.end(), rows[j].P.begin() + static_cast<size_t>(i) * st,
                   rows[j].P.begin() + static_cast<size_t>(i + 1) * st);
      cols[i] = nrb::Sub(c, v0, v1);
    }
    int nv2 = cols[0].n();
    JsNurbSurf* s = nrb::NewSrf(static_cast<int>(rows[0].U.size()), static_cast<int>(cols[0].U.size()), nu2 * nv2, st);
    if (!s) return GeomLog(kGeomNoMem, op);
    s->kind = srf->kind;
    s->dir = srf->dir;
    s->rational = srf->rational;
    s->shape = srf->shape;
    s->planar = srf->planar;
    s->uk.degree = srf->uk.degree;
    s->vk.degree = srf->vk.degree;
    std::copy(rows[0].U.begin(), rows[0].U.end(), s->uk.knots);
    std::copy(cols[0].U.begin(), cols[0].U.end(), s->vk.knots);
    for (int j = 0; j < nv2; ++j)
      for (int i = 0; i < nu2; ++i)
        std::copy_n(&cols[i].P[static_cast<size_t>(j) * st], st, s->cps + (static_cast<size_t>(j) * nu2 + i) * st);
    s->uk.t0 = u0;
    s->uk.t1 = u1;
    s->vk.t0 = v0;
    s->vk.t1 = v1;
    s->uk.closed = srf->uk.closed && u0 <= srf->uk.t0 && u1 >= srf->uk.t1;
    s->vk.closed = srf->vk.closed && v0 <= srf->vk.t0 && v1 >= srf->vk.t1;
    nrb::SrfBox(s);
    *out = s;
    return 0;
  });
}

int JkNrbExtrct(const JsExtrctOpt* opt, int flag, const JsNurbCurv* crv, const double* range, int* n,
                JsNurbCurv** pieces) {
  const char* op = "JkNrbExtrct";
  (void)flag;
  return GeomGuard(op, [&]() -> int {
    if (!range || !n || !pieces) return GeomLog(kGeomNull, op);
    *n = 0;
    *pieces = nullptr;
    if (int f = GeomCheckCrv(crv, op)) return f;
    double tol = opt && opt->tol > 0.0 ? opt->tol : GeomTolForDim(GeomCrvDim(crv));
    double t0 = range[0], t1 = range[1];
    // Ends within tol (in 3D) of the interval's ends are the ends.
    double ptol = GeomCrvParTol(crv) * tol / GeomTolForDim(GeomCrvDim(crv));
    if (std::fabs(t0 - crv->kv.t0) <= ptol) t0 = crv->kv.t0;
    if (std::fabs(t1 - crv->kv.t1) <= ptol) t1 = crv->kv.t1;
    std::vector<std::pair<double, double>> parts;
    if (t0 > t1 && crv->kv.closed) {
      if (t0 < crv->kv.t1) parts.push_back({t0, crv->kv.t1});
      if (t1 > crv->kv.t0) parts.push_back({crv->kv.t0, t1});
    } else {
      parts.push_back({t0, t1});
    }
    JsNurbCurv* arr = nullptr;
    if (JkMemAlloc(sizeof(JsNurbCurv) * parts.size(), &arr) != 0 || !arr) return GeomLog(kGeomNoMem, op);
    std::memset(static_cast<void*>(arr), 0, sizeof(JsNurbCurv) * parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
      JsNurbCurv* c = nullptr;
      if (int f = SubCurve(crv, parts[i].first, parts[i].second, &c, op)) {
        for (size_t j = 0; j < i; ++j) JkCrvPurge(&arr[j]);
        JkMemFree(&arr);
        return f;
      }
      arr[i] = *c;
      JkMemFree(&c);
    }
    *n = static_cast<int>(parts.size());
    *pieces = arr;
    return 0;
  });
}

int SSiExtractSub(const JsGenIsect* rec, double t0, double t1, JsGenIsect* out) {
  const char* op = "SSiExtractSub";
  return GeomGuard(op, [&]() -> int {
    if (!rec || !out) return GeomLog(kGeomNull, op);
    if (rec->res.type != JK_IGEOM_CURVE) return GeomLogI(kGeomBadKind, op, rec->res.type);
    std::memset(static_cast<void*>(out), 0, sizeof(*out));
    out->kind = rec->kind;
    out->ent[0] = rec->ent[0];
    out->ent[1] = rec->ent[1];
    out->dist = rec->dist;
    const JsIsectGeom* from[3] = {&rec->side[0], &rec->side[1], &rec->res};
    JsIsectGeom* to[3] = {&out->side[0], &out->side[1], &out->res};
    for (int k = 0; k < 3; ++k) {
      *to[k] = *from[k];
      if (from[k]->type == JK_IGEOM_CURVE || from[k]->type == JK_IGEOM_UVCURVE) {
        std::memset(static_cast<void*>(&to[k]->crv), 0, sizeof(JsNurbCurv));
        JsNurbCurv* c = nullptr;
        if (int f = SubCurve(&from[k]->crv, t0, t1, &c, op)) {
          for (int j = 0; j < k; ++j)
            if (to[j]->type == JK_IGEOM_CURVE || to[j]->type == JK_IGEOM_UVCURVE) JkCrvPurge(&to[j]->crv);
          std::memset(static_cast<void*>(out), 0, sizeof(*out));
          return f;
        }
        to[k]->crv = *c;
        JkMemFree(&c);
      }
    }
    return 0;
  });
}

int CrvTrmXtnd2Pt(JsNurbCurv* crv, int end, const JsPoint* pnt, double tol) {
  const char* op = "CrvTrmXtnd2Pt";
  return GeomGuard(op, [&]() -> int {
    if (!pnt) return GeomLog(kGeomNull, op);
    if (int f = GeomCheckCrv(crv, op)) return f;
    if (int f = GeomCheckFinite(&pnt->x, 3, op)) return f;
    if (end != 0 && end != 1) return GeomLogI(kGeomBadKind, op, end);
    int dim = GeomCrvDim(crv);
    JsPoint p = *pnt;
    if (dim == 2) p.z = 0.0;
    if (tol <= 0.0) tol = GeomTolForDim(dim);
    double t = Closest(crv, p);
    double ptol = GeomCrvParTol(crv);
    JsNurbCurv* n = nullptr;
    bool atEnd = end ? t >= crv->kv.t1 - ptol : t <= crv->kv.t0 + ptol;
    JsPoint e = At(crv, end ? crv->kv.t1 : crv->kv.t0);
    if (!atEnd) {
      if (int f = SubCurve(crv, end ? crv->kv.t0 : t, end ? t : crv->kv.t1, &n, op)) return f;
    } else if (gv::Dist(e, p) > tol) {
      // Beyond the end: continue with a straight piece to the point.
      double a[3] = {e.x, e.y, e.z}, b[3] = {p.x, p.y, p.z};
      JsNurbCurv* line = nullptr;
      if (int f = JkNrbMkCrv(1, dim, end ? a : b, end ? b : a, tol, &line)) return f;
      const JsNurbCurv* pair[2] = {end ? crv : line, end ? line : crv};
      int f = JkNrbMkCrv(9, dim, pair, tol, &n);
      JkCrvFree(line);
      if (f) return f;
    }
    if (n) {
      n->kind = atEnd ? JK_CRV_FREE : crv->kind;
      JsAppData app = crv->app;
      JkCrvPurge(crv);
      *crv = *n;
      crv->app = app;
      JkMemFree(&n);
    }
    return JkCrvOwriteCpt(crv, end, &p);
  });
}

int CrvEndToPnt(int end, JsNurbCurv* crv, const JsPoint* pnt) {
  return CrvTrmXtnd2Pt(crv, end, pnt, JgTolPoint);
}

namespace {
struct EndInfo {
  JsPoint p[2];  // start, end
  JsPoint d[2];  // unit tangents at start, end
};
bool Ends(const JsNurbCurv* c, EndInfo& e) {
  for (int k = 0; k < 2; ++k) {
    JsPoint d[1];
    e.p[k] = At(c, k ? c->kv.t1 : c->kv.t0, 1, d);
    e.d[k] = d[0];
    if (!gv::Unit(e.d[k])) return false;
  }
  return true;
}

// Straight curve: every control point within tol of the chord.
bool Straight(const JsNurbCurv* c, double tol, JsPoint& a, JsPoint& b) {
  a = At(c, c->kv.t0);
  b = At(c, c->kv.t1);
  JsPoint d = gv::Sub(b, a);
  double L = gv::Len(d);
  if (!(L > tol)) return false;
  d = gv::Mul(1.0 / L, d);
  int rat = c->rational ? 1 : 0, dim = c->stride - rat;
  nrb::Bs s = nrb::Sub(nrb::FromCrv(c), c->kv.t0, c->kv.t1);
  for (int i = 0; i < s.n(); ++i) {
    const double* q = &s.P[static_cast<size_t>(i) * s.stride];
    double w = rat ? q[s.stride - 1] : 1.0;
    JsPoint p{q[0] / w, q[1] / w, dim == 3 ? q[2] / w : 0.0};
    JsPoint r = gv::Sub(p, a);
    double along = gv::Dot(r, d);
    if (gv::Len(gv::Sub(r, gv::Mul(along, d))) > tol || along < -tol || along > L + tol) return false;
  }
  return true;
}

// A circular arc: centre, unit normal n, start S, sweep phi > 0 about n.
struct ArcInfo {
  JsPoint c, n, s, e;
  double r, phi;
};
bool ArcOf(const JsNurbCurv* c, double tol, ArcInfo& a) {
  JsPoint p0 = At(c, c->kv.t0), p1 = At(c, c->kv.t1);
  bool full = gv::Dist(p0, p1) <= tol;
  JsPoint pa = At(c, c->kv.t0 + (c->kv.t1 - c->kv.t0) / 3.0), pb = At(c, c->kv.t0 + 2.0 * (c->kv.t1 - c->kv.t0) / 3.0);
  JsPoint q0 = p0, q1 = pa, q2 = full ? pb : p1;
  JsPoint u = gv::Sub(q1, q0), v = gv::Sub(q2, q0);
  JsPoint n = gv::Cross(u, v);
  double nn = gv::Dot(n, n);
  if (!(nn > 1e-300)) return false;
  // Circumcentre of q0 q1 q2.
  JsPoint cc = gv::Add(q0, gv::Mul(1.0 / (2.0 * nn), gv::Add(gv::Mul(gv::Dot(v, v), gv::Cross(n, u)),
                                                             gv::Mul(gv::Dot(u, u), gv::Cross(v, n)))));
  gv::Unit(n);
  double r = gv::Dist(cc, q0);
  for (int i = 0; i <= 32; ++i) {
    JsPoint p = At(c, c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / 32.0);
    if (std::fabs(gv::Dist(p, cc) - r) > tol || std::fabs(gv::Dot(gv::Sub(p, cc), n)) > tol) return false;
  }
  a.c = cc;
  a.n = n;
  a.s = p0;
  a.e = p1;
  a.r = r;
  if (full) {
    a.phi = 2 * kPi;
  } else {
    JsPoint x = gv::Sub(p0, cc), y = gv::Cross(n, x);
    JsPoint w = gv::Sub(p1, cc);
    double ang = std::atan2(gv::Dot(w, y), gv::Dot(w, x));
    if (ang <= 0) ang += 2 * kPi;
    a.phi = ang;
  }
  return true;
}
ArcInfo Reversed(const ArcInfo& a) {
  ArcInfo b = a;
  b.n = gv::Mul(-1.0, a.n);
  b.s = a.e;
  b.e = a.s;
  return b;
}
}  // namespace

int JkCrvJoinTst2(const JsNurbCurv* c1, const JsNurbCurv* c2, double tol, double angTol) {
  // A bad record is no join, but it is still reported.
  if (GeomCheckCrv(c1, "JkCrvJoinTst2") || GeomCheckCrv(c2, "JkCrvJoinTst2")) return 0;
  EndInfo a, b;
  if (!Ends(c1, a) || !Ends(c2, b)) return 0;
  double cosTol = std::cos(std::max(0.0, angTol));
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      if (gv::Dist(a.p[i], b.p[j]) > tol) continue;
      // Leaving c1 at end i and entering c2 at end j: continuing directions.
      JsPoint da = i ? a.d[1] : gv::Mul(-1.0, a.d[0]);
      JsPoint db = j ? gv::Mul(-1.0, b.d[1]) : b.d[0];
      if (gv::Dot(da, db) >= cosTol) return 1;
    }
  return 0;
}

int CompatibleLines(const JsNurbCurv* c1, const JsNurbCurv* c2, double tol, JsCrvPrim* prim) {
  if (GeomCheckCrv(c1, "CompatibleLines") || GeomCheckCrv(c2, "CompatibleLines")) return 0;
  if (GeomCrvDim(c1) != GeomCrvDim(c2)) return 0;
  JsPoint a0, a1, b0, b1;
  if (!Straight(c1, tol, a0, a1) || !Straight(c2, tol, b0, b1)) return 0;
  JsPoint A[2] = {a0, a1}, B[2] = {b0, b1};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      if (gv::Dist(A[i], B[j]) > tol) continue;
      JsPoint s = A[1 - i], e = B[1 - j];
      JsPoint d = gv::Sub(e, s);
      double L = gv::Len(d);
      if (!(L > tol)) return 0;
      d = gv::Mul(1.0 / L, d);
      // The shared point on the line between the free ends, both ways.
      JsPoint m = gv::Sub(A[i], s);
      double along = gv::Dot(m, d);
      if (gv::Len(gv::Sub(m, gv::Mul(along, d))) > tol || along < tol || along > L - tol) return 0;
      if (prim) {
        std::memset(static_cast<void*>(prim), 0, sizeof(*prim));
        prim->kind = JK_CPRIM_LINE;
        prim->dim = GeomCrvDim(c1);
        // Oriented along c1.
        prim->p0 = i ? s : e;
        prim->p1 = i ? e : s;
      }
      return 1;
    }
  return 0;
}

int CompatibleArcs(const JsNurbCurv* c1, const JsNurbCurv* c2, double tol, JsCrvPrim* prim) {
  if (GeomCheckCrv(c1, "CompatibleArcs") || GeomCheckCrv(c2, "CompatibleArcs")) return 0;
  if (GeomCrvDim(c1) != GeomCrvDim(c2)) return 0;
  ArcInfo a, b;
  if (!ArcOf(c1, tol, a) || !ArcOf(c2, tol, b)) return 0;
  if (gv::Dist(a.c, b.c) > tol || std::fabs(a.r - b.r) > tol) return 0;
  if (a.phi >= 2 * kPi || b.phi >= 2 * kPi) return 0;
  ArcInfo A[2] = {a, Reversed(a)}, B[2] = {b, Reversed(b)};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const ArcInfo& x = A[i];
      const ArcInfo& y = B[j];
      if (gv::Dist(x.e, y.s) > tol || gv::Dot(x.n, y.n) < 1.0 - 1e-9) continue;
      double phi = x.phi + y.phi;
      double sTol = tol / a.r;
      if (phi > 2 * kPi + sTol) return 0;
      bool full = phi >= 2 * kPi - sTol;
      if (prim) {
        std::memset(static_cast<void*>(prim), 0, sizeof(*prim));
        prim->dim = GeomCrvDim(c1);
        prim->kind = full ? JK_CPRIM_CIRCLE : JK_CPRIM_ARC;
        prim->centre = a.c;
        prim->radius = a.r;
        JsPoint n = x.n, s = x.s;
        if (prim->dim == 2 && n.z < 0) {
          // Keep 2D arcs counter-clockwise: start from the other end.
          n = gv::Mul(-1.0, n);
          s = y.e;
        }
        prim->normal = n;
        JsPoint xd = gv::Sub(s, a.c);
        gv::Unit(xd);
        prim->xdir = xd;
        prim->a0 = 0.0;
        prim->a1 = full ? 2 * kPi : phi;
        prim->p0 = s;
        prim->p1 = full ? s : (prim->dim == 2 && x.n.z < 0 ? x.s : y.e);
      }
      return 1;
    }
  return 0;
}

namespace {
// A curve continued beyond its ends along the end tangents.
struct Extended {
  const JsNurbCurv* c;
  JsPoint ps, ds, pe, de;  // end points and derivatives
  double lo, hi;           // the searched parameter range
  JsPoint at(double t, JsPoint* d) const {
    if (t < c->kv.t0) {
      if (d) *d = ds;
      return gv::Add(ps, gv::Mul(t - c->kv.t0, ds));
    }
    if (t > c->kv.t1) {
      if (d) *d = de;
      return gv::Add(pe, gv::Mul(t - c->kv.t1, de));
    }
    JsPoint o[2];
    nrb::CrvDerivs(c, t, 1, 1, o);
    if (d) *d = o[1];
    return o[0];
  }
};

Extended Extend(const JsNurbCurv* c, double reach) {
  Extended e;
  e.c = c;
  JsPoint d[1];
  e.ps = At(c, c->kv.t0, 1, d);
  e.ds = d[0];
  e.pe = At(c, c->kv.t1, 1, d);
  e.de = d[0];
  double s0 = std::max(gv::Len(e.ds), 1e-300), s1 = std::max(gv::Len(e.de), 1e-300);
  e.lo = c->kv.t0 - reach / s0;
  e.hi = c->kv.t1 + reach / s1;
  return e;
}
}  // namespace

int JkCrvExtndTrim(JsNurbCurv* c1, double t1, JsNurbCurv* c2, double t2, int mode, int flag, double tol, double* m1,
                   double* m2) {
  const char* op = "JkCrvExtndTrim";
  (void)mode;
  (void)flag;
  return GeomGuard(op, [&]() -> int {
    if (!m1 || !m2) return GeomLog(kGeomNull, op);
    if (int f = GeomCheckCrv(c1, op)) return f;
    if (int f = GeomCheckCrv(c2, op)) return f;
    if (GeomCrvDim(c1) != GeomCrvDim(c2)) return GeomLog(kGeomDimMismatch, op);
    if (int f = GeomCheckCrvParam(c1, &t1, op)) return f;
    if (int f = GeomCheckCrvParam(c2, &t2, op)) return f;
    if (tol <= 0.0) tol = GeomTolForDim(GeomCrvDim(c1));
    int end1 = t1 - c1->kv.t0 > c1->kv.t1 - t1 ? 1 : 0, end2 = t2 - c2->kv.t0 > c2->kv.t1 - t2 ? 1 : 0;
    double reach = 2.0 * (JkBndBoxSize(GeomCrvDim(c1), c1->box) + JkBndBoxSize(GeomCrvDim(c2), c2->box)) + gv::Dist(At(c1, t1), At(c2, t2));
    Extended a = Extend(c1, reach), b = Extend(c2, reach);
    const int N = 256;
    std::vector<JsPoint> pa(N + 1), pb(N + 1);
    for (int i = 0; i <= N; ++i) {
      pa[i] = a.at(a.lo + (a.hi - a.lo) * i / N, nullptr);
      pb[i] = b.at(b.lo + (b.hi - b.lo) * i / N, nullptr);
    }
    // Candidates: local minima of the sampled distance, refined by Gauss-Newton.
    double bestScore = 1e300, bu = 0, bv = 0;
    bool found = false;
    for (int i = 0; i <= N; ++i)
      for (int j = 0; j <= N; ++j) {
        double d = gv::Dist(pa[i], pb[j]);
        bool minimum = true;
        for (int di = -1; di <= 1 && minimum; ++di)
          for (int dj = -1; dj <= 1; ++dj) {
            int ii = i + di, jj = j + dj;
            if ((di || dj) && ii >= 0 && ii <= N && jj >= 0 && jj <= N && gv::Dist(pa[ii], pb[jj]) < d) {
              minimum = false;
              break;
            }
          }
        if (!minimum) continue;
        double u = a.lo + (a.hi - a.lo) * i / N, v = b.lo + (b.hi - b.lo) * j / N;
        for (int it = 0; it < 50; ++it) {
          JsPoint du, dv;
          JsPoint r = gv::Sub(a.at(u, &du), b.at(v, &dv));
          double a11 = gv::Dot(du, du), a12 = -gv::Dot(du, dv), a22 = gv::Dot(dv, dv);
          double g1 = -gv::Dot(r, du), g2 = gv::Dot(r, dv);
          double det = a11 * a22 - a12 * a12;
          if (!(std::fabs(det) > 1e-300)) break;
          double su = (g1 * a22 - g2 * a12) / det, sv = (a11 * g2 - a12 * g1) / det;
          u = std::clamp(u + su, a.lo, a.hi);
          v = std::clamp(v + sv, b.lo, b.hi);
          if (std::fabs(su) + std::fabs(sv) < 1e-15 * (std::fabs(u) + std::fabs(v) + 1.0)) break;
        }
        double dist = gv::Dist(a.at(u, nullptr), b.at(v, nullptr));
        if (dist > tol) continue;
        // Nearest the two ends, measured in space along the curves' speeds.
        double score = std::fabs(u - t1) * gv::Len(end1 ? a.de : a.ds) + std::fabs(v - t2) * gv::Len(end2 ? b.de : b.ds);
        if (score < bestScore) {
          bestScore = score;
          bu = u;
          bv = v;
          found = true;
        }
      }
    if (!found) return GeomLog(kGeomNoMeet, op);
    JsPoint meet = gv::Mul(0.5, gv::Add(a.at(bu, nullptr), b.at(bv, nullptr)));
    *m1 = bu;
    *m2 = bv;
    if (int f = CrvTrmXtnd2Pt(c1, end1, &meet, tol)) return f;
    return CrvTrmXtnd2Pt(c2, end2, &meet, tol);
  });
}

namespace {
// A surface as a grid: P[j][i] (i along u), stride doubles each.
struct Grid {
  nrb::Bs u, v;  // degrees and knots (their P unused)
  int st = 0, rat = 0;
  std::vector<std::vector<std::vector<double>>> P;  // [j][i][m]
  int nu() const { return static_cast<int>(P[0].size()); }
  int nv() const { return static_cast<int>(P.size()); }
};

Grid ToGrid(const JsNurbSurf* s) {
  Grid g;
  g.st = s->stride;
  g.rat = s->rational ? 1 : 0;
  g.u.p = s->uk.degree;
  g.u.U.assign(s->uk.knots, s->uk.knots + s->uk.nknots);
  g.v.p = s->vk.degree;
  g.v.U.assign(s->vk.knots, s->vk.knots + s->vk.nknots);
  int nu = GeomSrfNu(s), nv = GeomSrfNv(s);
  g.P.assign(nv, std::vector<std::vector<double>>(nu));
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const double* q = s->cps + (static_cast<size_t>(j) * nu + i) * g.st;
      g.P[j][i].assign(q, q + g.st);
    }
  return g;
}

void Transpose(Grid& g) {
  std::swap(g.u, g.v);
  std::vector<std::vector<std::vector<double>>> T(g.nu(), std::vector<std::vector<double>>(g.nv()));
  for (int j = 0; j < g.nv(); ++j)
    for (int i = 0; i < g.nu(); ++i) T[i][j] = g.P[j][i];
  g.P.swap(T);
}

void ReverseU(Grid& g) {
  double a = g.u.U.front(), e = g.u.U.back();
  std::reverse(g.u.U.begin(), g.u.U.end());
  for (double& k : g.u.U) k = a + e - k;
  for (auto& row : g.P) std::reverse(row.begin(), row.end());
}

// Apply a curve operation to every column (the v direction) at once.
template <class F>
void EachColumn(Grid& g, F op) {
  std::vector<nrb::Bs> cols(g.nu());
  for (int i = 0; i < g.nu(); ++i) {
    cols[i].p = g.v.p;
    cols[i].stride = g.st;
    cols[i].U = g.v.U;
    for (int j = 0; j < g.nv(); ++j) cols[i].P.insert(cols[i].P.end(), g.P[j][i].begin(), g.P[j][i].end());
    op(cols[i]);
  }
  g.v.p = cols[0].p;
  g.v.U = cols[0].U;
  int nv = cols[0].n();
  g.P.assign(nv, std::vector<std::vector<double>>(cols.size()));
  for (size_t i = 0; i < cols.size(); ++i)
    for (int j = 0; j < nv; ++j)
      g.P[j][i].assign(cols[i].P.begin() + static_cast<size_t>(j) * g.st, cols[i].P.begin() + static_cast<size_t>(j + 1) * g.st);
}
template <class F>
void EachRow(Grid& g, F op) {
  Transpose(g);
  EachColumn(g, op);
  Transpose(g);
}

JsPoint GridPt(const Grid& g, int j, int i) {
  const std::vector<double>& q = g.P[j][i];
  double w = g.rat ? q[g.st - 1] : 1.0;
  return JsPoint{q[0] / w, q[1] / w, q[2] / w};
}
}  // namespace

int SfMrg2AdjUtr(double tol, const JsNurbSurf* a, const JsNurbSurf* b, JsNurbSurf** out) {
  const char* op = "SfMrg2AdjUtr";
  int st = GeomGuard(op, [&]() -> int {
    if (!out) return GeomLog(kGeomNull, op);
    *out = nullptr;
    if (int f = GeomCheckSrf(a, op)) return f;
    if (int f = GeomCheckSrf(b, op)) return f;
    if (tol <= 0.0) tol = JgTolPoint;
    // Work on the pieces over their intervals, as grids.
    double aur[2] = {a->uk.t0, a->uk.t1}, avr[2] = {a->vk.t0, a->vk.t1};
    double bur[2] = {b->uk.t0, b->uk.t1}, bvr[2] = {b->vk.t0, b->vk.t1};
    JsNurbSurf *sa = nullptr, *sb = nullptr;
    if (int f = ExtractSubSf(a, aur, avr, &sa)) return f;
    if (int f = ExtractSubSf(b, bur, bvr, &sb)) {
      JkSrfFree(sa);
      return f;
    }
    Grid A = ToGrid(sa), B = ToGrid(sb);
    double au0 = sa->uk.t0, au1 = sa->uk.t1, av0 = sa->vk.t0, av1 = sa->vk.t1;
    JkSrfFree(sa);
    JkSrfFree(sb);
    // Try every way of bringing A's shared side to u = max and B's to u = min
    // with v running alike; the boundary control polygons must coincide
    // (clamped ends) once both are in one form.
    for (int ta = 0; ta < 4; ++ta) {
      Grid ga = A;
      bool aTransposed = ta >= 2;
      if (aTransposed) Transpose(ga);
      if (ta % 2) ReverseU(ga);  // A's u = min side moved to the end
      for (int tb = 0; tb < 8; ++tb) {
        Grid gb = B;
        if (tb >= 4) Transpose(gb);
        if (tb % 2) ReverseU(gb);
        bool revV = (tb / 2) % 2;
        if (revV) {
          Transpose(gb);
          ReverseU(gb);
          Transpose(gb);
        }
        // Quick test on the boundary ends and middle, in space.
        int la = ga.nu() - 1;
        if (gv::Dist(GridPt(ga, 0, la), GridPt(gb, 0, 0)) > tol ||
            gv::Dist(GridPt(ga, ga.nv() - 1, la), GridPt(gb, gb.nv() - 1, 0)) > tol)
          continue;
        // Common v form for both.
        nrb::Bs va = ga.v, vb = gb.v;
        int p = std::max(va.p, vb.p);
        EachColumn(ga, [&](nrb::Bs& c) {
          if (c.p < p) nrb::Elevate(c, p - c.p);
          nrb::Reparam(c, 0.0, 1.0);
        });
        EachColumn(gb, [&](nrb::Bs& c) {
          if (c.p < p) nrb::Elevate(c, p - c.p);
          nrb::Reparam(c, 0.0, 1.0);
        });
        nrb::Bs ka = ga.v, kb = gb.v;
        ka.stride = kb.stride = 1;
        ka.P.assign(ka.U.size() - ka.p - 1, 0.0);
        kb.P.assign(kb.U.size() - kb.p - 1, 0.0);
        nrb::MergeKnots(ka, kb);
        auto insertAll = [](Grid& g, const std::vector<double>& want) {
          EachColumn(g, [&](nrb::Bs& c) {
            size_t i = 0;
            while (i < want.size()) {
              size_t j = i;
              while (j < want.size() && want[j] == want[i]) ++j;
              if (want[i] > c.U[c.p] && want[i] < c.U[c.n()]) nrb::InsertTo(c, want[i], static_cast<int>(j - i));
              i = j;
            }
          });
        };
        insertAll(ga, ka.U);
        insertAll(gb, ka.U);
        if (ga.nv() != gb.nv()) continue;
        // The shared boundary rows must coincide point for point.
        bool same = true;
        double ratio = 0.0;
        for (int j = 0; j < ga.nv() && same; ++j) {
          if (gv::Dist(GridPt(ga, j, la), GridPt(gb, j, 0)) > tol) same = false;
          if (ga.rat) {
            double r = ga.P[j][la][ga.st - 1] / gb.P[j][0][gb.st - 1];
            if (j == 0) ratio = r;
            else if (std::fabs(r - ratio) > 1e-12 * std::fabs(ratio)) same = false;
          }
        }
        if (!same) continue;
        if (ga.rat != gb.rat) continue;
        // Join every row: B continues A's u parameter at its own span.
        int pu = std::max(ga.u.p, gb.u.p);
        EachRow(ga, [&](nrb::Bs& r) {
          if (r.p < pu) nrb::Elevate(r, pu - r.p);
        });
        EachRow(gb, [&](nrb::Bs& r) {
          if (r.p < pu) nrb::Elevate(r, pu - r.p);
          for (double& x : r.P) x *= (ga.rat ? ratio : 1.0);
        });
        double ua0 = ga.u.U[ga.u.p], ua1 = ga.u.U.back(), lenB = gb.u.U.back() - gb.u.U[gb.u.p];
        int nuA = ga.nu(), nuB = gb.nu();
        std::vector<double> U(ga.u.U.begin(), ga.u.U.end() - 1);
        for (size_t k = gb.u.p + 1; k < gb.u.U.size(); ++k) U.push_back(ua1 + (gb.u.U[k] - gb.u.U[gb.u.p]));
        int nu = nuA + nuB - 1, nv = ga.nv(), stw = ga.st;
        JsNurbSurf* s = nrb::NewSrf(static_cast<int>(U.size()), static_cast<int>(ga.v.U.size()), nu * nv, stw);
        if (!s) return GeomLog(kGeomNoMem, op);
        s->kind = JK_SRF_FREE;
        s->dir = a->dir;
        s->rational = ga.rat;
        s->uk.degree = pu;
        s->vk.degree = ga.v.p;
        std::copy(U.begin(), U.end(), s->uk.knots);
        std::copy(ga.v.U.begin(), ga.v.U.end(), s->vk.knots);
        for (int j = 0; j < nv; ++j)
          for (int i = 0; i < nu; ++i) {
            std::vector<double> q = i < nuA ? ga.P[j][i] : gb.P[j][i - nuA + 1];
            if (i == nuA - 1)
              for (int m = 0; m < stw; ++m) q[m] = 0.5 * (ga.P[j][i][m] + gb.P[j][0][m]);
            std::copy(q.begin(), q.end(), s->cps + (static_cast<size_t>(j) * nu + i) * stw);
          }
        s->uk.t0 = ua0;
        s->uk.t1 = ua1 + lenB;
        s->vk.t0 = 0.0;
        s->vk.t1 = 1.0;
        s->planar = -1;
        nrb::SrfBox(s);
        (void)au0;
        (void)au1;
        (void)av0;
        (void)av1;
        (void)aTransposed;
        *out = s;
        return 0;
      }
    }
    return -2;  // not joinable: no log entry, the callers expect it
  });
  return st == -2 ? 2 : (st == 0 ? 0 : 1);
}

namespace {
// 1 inside the face, 0 on its boundary, -1 outside; false on a failed test.
bool InFace(const JsPrfLoop* prf, const JsPoint2& p, const JsTol2* tol, int& cls) {
  cls = -1;
  for (const JsPrfLoop* outer = prf; outer; outer = outer->next) {
    int r = -1;
    if (JkProfInPtCk(outer, &p, tol, &r, 0, 0) != 0) return false;
    if (r < 0) continue;
    int c = r;
    for (const JsPrfLoop* hole = outer->inner; hole && c >= 0; hole = hole->next) {
      int h = -1;
      if (JkProfInPtCk(hole, &p, tol, &h, 0, 0) != 0) return false;
      if (h > 0) c = -1;
      else if (h == 0) c = 0;
    }
    if (c > cls) cls = c;
  }
  return true;
}
}  // namespace

int SfProfCvBrk(const JsNurbCurv* crv, const JsPrfLoop* prf, const JsTol2* tol, int* n, double** ranges) {
  const char* op = "SfProfCvBrk";
  return GeomGuard(op, [&]() -> int {
    if (!prf || !n || !ranges) return GeomLog(kGeomNull, op);
    *n = 0;
    *ranges = nullptr;
    if (int f = GeomCheckCrv(crv, op)) return f;
    const int N = std::max(64, 16 * crv->ncp);
    const double t0 = crv->kv.t0, t1 = crv->kv.t1, ptol = GeomCrvParTol(crv);
    auto cls = [&](double t, int& c) {
      JsPoint q = At(crv, t);
      return InFace(prf, JsPoint2{q.x, q.y}, tol, c);
    };
    std::vector<double> ts{t0};
    std::vector<int> cs(1);
    if (!cls(t0, cs[0])) return GeomLog(kGeomInternal, op);
    for (int i = 1; i <= N; ++i) {
      double t = t0 + (t1 - t0) * i / N;
      int c = 0;
      if (!cls(t, c)) return GeomLog(kGeomInternal, op);
      if (c != cs.back()) {
        // Bisect the change between the last sample and this one.
        double a = ts.back(), b = t;
        int ca = cs.back();
        while (b - a > ptol) {
          double m = 0.5 * (a + b);
          int cm = 0;
          if (!cls(m, cm)) return GeomLog(kGeomInternal, op);
          if (cm == ca) a = m; else b = m;
        }
        ts.push_back(0.5 * (a + b));
        cs.push_back(c);
      }
      if (i == N) ts.push_back(t1);
    }
    // ts holds the breaks, cs the class of each range that starts there.
    int count = static_cast<int>(ts.size()) - 1;
    double* r = nullptr;
    if (JkMemAlloc(sizeof(double) * 3 * count, &r) != 0 || !r) return GeomLog(kGeomNoMem, op);
    for (int k = 0; k < count; ++k) {
      r[3 * k] = ts[k];
      r[3 * k + 1] = ts[k + 1];
      int c = 0;
      if (!cls(0.5 * (ts[k] + ts[k + 1]), c)) c = cs[k];
      r[3 * k + 2] = c;
    }
    *n = count;
    *ranges = r;
    return 0;
  });
}
