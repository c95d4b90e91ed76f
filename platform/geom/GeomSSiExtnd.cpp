// The intersection of two surfaces continued beyond a point: marched along
// the cross product of the normals, each step refined onto both surfaces
// (Newton on the two points and the plane across the step), until a domain
// is left; the uv tracks become degree-1 curves.
#include "geom/GeomSSiExtnd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

constexpr int kMaxSteps = 200;
constexpr int kMaxIter = 30;
constexpr double kStepFrac = 0.02;  // the step: this share of the smaller surface's box diagonal

struct Dom {
  double u0, u1, v0, v1;
};
Dom DomainOf(const JsNurbSurf* s) {
  auto ends = [](const JsKnotVec& k, double* lo, double* hi) {
    if (k.knots && k.nknots > 2 * k.degree + 1) {
      *lo = k.knots[k.degree];
      *hi = k.knots[k.nknots - k.degree - 1];
    } else {
      *lo = k.t0;
      *hi = k.t1;
    }
  };
  Dom d{};
  ends(s->uk, &d.u0, &d.u1);
  ends(s->vk, &d.v0, &d.v1);
  return d;
}
// Inside, or off a side by no more than a rounding share of the range.
bool Inside(const Dom& d, double u, double v) {
  const double eu = 1e-9 * (d.u1 - d.u0), ev = 1e-9 * (d.v1 - d.v0);
  return u >= d.u0 - eu && u <= d.u1 + eu && v >= d.v0 - ev && v <= d.v1 + ev;
}
// The share of the step from (ua, va) to (ub, vb) that stays in d.
double ExitFrac(const Dom& d, double ua, double va, double ub, double vb) {
  double f = 1.0;
  auto clip = [&f](double a, double b, double lo, double hi) {
    if (b < lo && b != a) f = std::min(f, (lo - a) / (b - a));
    if (b > hi && b != a) f = std::min(f, (hi - a) / (b - a));
  };
  clip(ua, ub, d.u0, d.u1);
  clip(va, vb, d.v0, d.v1);
  return std::clamp(f, 0.0, 1.0);
}

struct Pt {
  double uv[4];  // u1 v1 u2 v2
  JsPoint p;
};

JsPoint Eval(const JsNurbSurf* s, double u, double v, JsPoint* su, JsPoint* sv) {
  JsPoint d[3][3];
  nrb::SrfDerivs(s, u, v, 1, 0, 0, d);
  if (su) *su = d[1][0];
  if (sv) *sv = d[0][1];
  return d[0][0];
}

// The intersection direction at x: the unit cross product of the normals.
bool Direction(const JsNurbSurf* s1, const JsNurbSurf* s2, const Pt& x, JsPoint* t) {
  JsPoint a, b, c, d;
  Eval(s1, x.uv[0], x.uv[1], &a, &b);
  Eval(s2, x.uv[2], x.uv[3], &c, &d);
  JsPoint n1 = cross(a, b), n2 = cross(c, d);
  if (!unit(n1) || !unit(n2)) return false;
  *t = cross(n1, n2);
  return unit(*t) && norm(cross(n1, n2)) > 1e-9;
}

// Solves the 4x4 system m x = r in place (partial pivoting); false singular.
bool Solve4(double m[4][4], double r[4]) {
  for (int c = 0; c < 4; ++c) {
    int piv = c;
    for (int i = c + 1; i < 4; ++i)
      if (std::fabs(m[i][c]) > std::fabs(m[piv][c])) piv = i;
    if (std::fabs(m[piv][c]) < 1e-300) return false;
    std::swap(m[c], m[piv]);
    std::swap(r[c], r[piv]);
    for (int i = c + 1; i < 4; ++i) {
      const double f = m[i][c] / m[c][c];
      for (int j = c; j < 4; ++j) m[i][j] -= f * m[c][j];
      r[i] -= f * r[c];
    }
  }
  for (int c = 3; c >= 0; --c) {
    for (int j = c + 1; j < 4; ++j) r[c] -= m[c][j] * r[j];
    r[c] /= m[c][c];
  }
  return true;
}

// Moves x onto both surfaces and the plane through q across t.
bool Refine(const JsNurbSurf* s1, const JsNurbSurf* s2, const JsPoint& q, const JsPoint& t, double tol, Pt* x) {
  for (int it = 0; it < kMaxIter; ++it) {
    JsPoint a, b, c, d;
    const JsPoint p1 = Eval(s1, x->uv[0], x->uv[1], &a, &b);
    const JsPoint p2 = Eval(s2, x->uv[2], x->uv[3], &c, &d);
    const JsPoint g = p1 - p2;
    const double h = dot(p1 - q, t);
    if (norm(g) <= 0.01 * tol && std::fabs(h) <= 0.01 * tol) {
      x->p = 0.5 * (p1 + p2);
      return true;
    }
    double m[4][4] = {
        {a.x, b.x, -c.x, -d.x}, {a.y, b.y, -c.y, -d.y}, {a.z, b.z, -c.z, -d.z}, {dot(t, a), dot(t, b), 0.0, 0.0}};
    double r[4] = {-g.x, -g.y, -g.z, -h};
    if (!Solve4(m, r)) return false;
    for (int k = 0; k < 4; ++k) x->uv[k] += r[k];
  }
  return false;
}

double Diag(const JsNurbSurf* s) {
  const double dx = s->box[1] - s->box[0], dy = s->box[3] - s->box[2], dz = s->box[5] - s->box[4];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A degree-1 curve through the n points of stride dim taken from rows.
JsNurbCurv* Polyline(const std::vector<Pt>& pts, int which) {
  nrb::Bs b;
  b.p = 1;
  b.stride = which < 0 ? 3 : 2;
  const int n = static_cast<int>(pts.size());
  double s = 0.0;
  b.U.push_back(0.0);
  for (int i = 0; i < n; ++i) {
    if (i > 0) s += std::max(dist(pts[i].p, pts[i - 1].p), 1e-12);
    b.U.push_back(s);
    if (which < 0) {
      b.P.insert(b.P.end(), {pts[i].p.x, pts[i].p.y, pts[i].p.z});
    } else {
      b.P.insert(b.P.end(), {pts[i].uv[2 * which], pts[i].uv[2 * which + 1]});
    }
  }
  b.U.push_back(s);
  JsNurbCurv tmpl{};
  tmpl.kind = JK_CRV_FREE;
  return nrb::ToCrv(b, &tmpl, 0.0, s);
}

}  // namespace

int JkSSiExtnd(const JsNurbSurf* s1, const JsNurbSurf* s2, const JsPoint* uv1, const JsPoint* uv2, const JsPoint* pnt,
               const JsPoint* tan, double tol, JsGenIsect* rec) {
  return Op("JkSSiExtnd", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(rec)) return 1;
    std::memset(static_cast<void*>(rec), 0, sizeof(*rec));
    if (int f = GeomCheckSrf(s1, op)) return f;
    if (int f = GeomCheckSrf(s2, op)) return f;
    if (!op.point(uv1) || !op.point(uv2) || !op.point(pnt) || !op.point(tan)) return 1;
    if (!op.tol(tol)) return 1;
    const Dom d1 = DomainOf(s1), d2 = DomainOf(s2);
    Pt x{{uv1->x, uv1->y, uv2->x, uv2->y}, *pnt};
    JsPoint dir = *tan;
    if (!unit(dir)) return op.fail(kGeomZeroVec, "tangent of no length");
    if (!Refine(s1, s2, *pnt, dir, tol, &x)) return op.fail(kGeomNoConverge, "start point");
    std::vector<Pt> pts{x};
    const double h = kStepFrac * std::min(Diag(s1), Diag(s2));
    JsPoint prev = *tan;
    bool open = h > tol && Inside(d1, x.uv[0], x.uv[1]) && Inside(d2, x.uv[2], x.uv[3]);
    for (int step = 0; open && step < kMaxSteps; ++step) {
      if (!Direction(s1, s2, x, &dir)) break;
      if (dot(dir, prev) < 0.0) dir = -dir;
      prev = dir;
      const JsPoint q = x.p + h * dir;
      Pt y = x;
      // A first guess along the surfaces' tangent planes.
      JsPoint a, b, c, e;
      Eval(s1, x.uv[0], x.uv[1], &a, &b);
      Eval(s2, x.uv[2], x.uv[3], &c, &e);
      auto guess = [&](const JsPoint& su, const JsPoint& sv, double* u) {
        const double m00 = dot(su, su), m01 = dot(su, sv), m11 = dot(sv, sv);
        const double r0 = h * dot(dir, su), r1 = h * dot(dir, sv), det = m00 * m11 - m01 * m01;
        if (std::fabs(det) < 1e-300) return;
        u[0] += (r0 * m11 - r1 * m01) / det;
        u[1] += (m00 * r1 - m01 * r0) / det;
      };
      guess(a, b, &y.uv[0]);
      guess(c, e, &y.uv[2]);
      if (!Refine(s1, s2, q, dir, tol, &y)) break;
      const bool in1 = Inside(d1, y.uv[0], y.uv[1]), in2 = Inside(d2, y.uv[2], y.uv[3]);
      if (!in1 || !in2) {
        const double f = std::min(ExitFrac(d1, x.uv[0], x.uv[1], y.uv[0], y.uv[1]),
                                  ExitFrac(d2, x.uv[2], x.uv[3], y.uv[2], y.uv[3]));
        Pt z{};
        for (int k = 0; k < 4; ++k) z.uv[k] = x.uv[k] + f * (y.uv[k] - x.uv[k]);
        z.uv[0] = std::clamp(z.uv[0], d1.u0, d1.u1);
        z.uv[1] = std::clamp(z.uv[1], d1.v0, d1.v1);
        z.uv[2] = std::clamp(z.uv[2], d2.u0, d2.u1);
        z.uv[3] = std::clamp(z.uv[3], d2.v0, d2.v1);
        z.p = Eval(s1, z.uv[0], z.uv[1], nullptr, nullptr);
        if (dist(z.p, x.p) > tol) pts.push_back(z);
        open = false;
        break;
      }
      pts.push_back(y);
      x = y;
    }
    rec->ent[0].kind = rec->ent[1].kind = JK_ENT_SURF;
    rec->ent[0].srf = const_cast<JsNurbSurf*>(s1);
    rec->ent[1].srf = const_cast<JsNurbSurf*>(s2);
    if (pts.size() < 2) {
      rec->kind = 0;
      for (int k = 0; k < 2; ++k) {
        rec->side[k].type = JK_IGEOM_POINT;
        rec->side[k].pnt = JsPoint{pts[0].uv[2 * k], pts[0].uv[2 * k + 1], 0.0};
      }
      rec->res.type = JK_IGEOM_POINT;
      rec->res.pnt = pts[0].p;
      return 0;
    }
    JsNurbCurv* c[3] = {Polyline(pts, 0), Polyline(pts, 1), Polyline(pts, -1)};
    if (!c[0] || !c[1] || !c[2]) {
      for (JsNurbCurv*& k : c) JkCrvFree(&k);
      return op.fail(kGeomNoMem);
    }
    rec->kind = 1;
    JsIsectGeom* g[3] = {&rec->side[0], &rec->side[1], &rec->res};
    for (int k = 0; k < 3; ++k) {
      g[k]->type = k < 2 ? JK_IGEOM_UVCURVE : JK_IGEOM_CURVE;
      g[k]->crv = *c[k];  // the record takes the arrays
      JkMemFree(&c[k]);
    }
    return 0;
  });
}
