// Biarc approximation: the equal-tangent-length biarc of each span, checked
// at samples of the span and halved until it holds.
#include "geom/GeomBiarc.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "geom/GeomKern.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace {

// Fits a curve with pairs of tangent arcs, and folds a pair back into one arc or circle when both
// lie on the same circle. JkCrv2Biarc starts Fit on the whole interval; Fit builds two arcs from
// the end points and tangents, checks samples of the curve against them and halves the interval
// when one is too far off. The left half runs before the right, so Span::out fills in curve order.
// JkBiarcToPrim relies on the sweeps ArcFrom stores, which start at 0.
constexpr int kMaxDepth = 10;  // 2^10 spans at most
constexpr int kSamples = 8;    // inner samples of a span checked against its biarc

JsPoint Cross(const JsPoint& a, const JsPoint& b) {
  return JsPoint{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The arc from p with unit tangent t to q; a straight piece when they are
// in line.
JsCrvPrim ArcFrom(const JsPoint& p, const JsPoint& t, const JsPoint& q) {
  JsCrvPrim a{};
  a.p0 = p;
  a.p1 = q;
  const JsPoint w = q - p;
  JsPoint n = Cross(t, w);
  const double nn = norm(n), ww = norm(w);
  // t is a unit vector, so nn / ww is the sine of the angle between tangent and chord; near 0 the
  // division for the radius below would blow up.
  if (!(ww > 0.0) || nn <= 1e-12 * ww) {
    a.kind = JK_CPRIM_LINE;
    return a;
  }
  n = (1.0 / nn) * n;
  const JsPoint side = Cross(n, t);
  // The centre lies along side, square to t, equally far from p and q. For p (0,0), t (1,0) and q
  // (1,1), side is (0,1) and r = 2 / 2 = 1, so the centre is (0,1).
  const double r = dot(w, w) / (2.0 * dot(w, side));
  a.kind = JK_CPRIM_ARC;
  a.centre = p + r * side;
  a.normal = n;
  a.radius = std::fabs(r);
  JsPoint x = p - a.centre;
  unit(x);
  a.xdir = x;
  const JsPoint e = q - a.centre;
  const JsPoint y = Cross(n, x);
  double sweep = std::atan2(dot(e, y), dot(e, x));
  if (sweep <= 0.0) sweep += 2 * M_PI;
  a.a0 = 0.0;
  a.a1 = sweep;
  return a;
}

double DistTo(const JsCrvPrim& a, const JsPoint& x) {
  if (a.kind == JK_CPRIM_LINE) {
    JsPoint d = a.p1 - a.p0;
    const double l = norm(d);
    if (!(l > 0.0)) return dist(x, a.p0);
    d = (1.0 / l) * d;
    const JsPoint q = x - a.p0;
    return norm(q - dot(q, d) * d);
  }
  const JsPoint q = x - a.centre;
  // h is the height off the circle's plane and rho the distance from its axis: h 3, rho 5 and
  // radius 1 give 5.
  const double h = dot(q, a.normal);
  const double rho = norm(q - h * a.normal);
  return std::sqrt(h * h + (rho - a.radius) * (rho - a.radius));
}

struct Span {
  const JsNurbCurv* crv;
  double tol;
  double pntTol;
  std::vector<JsBiarc> out;
};

bool Tangent(const JsNurbCurv* c, double t, JsPoint& p, JsPoint& d) {
  JsEvalCurv ev{};
  if (JkCrvEvalGeom(c, t, 1, 0, &ev) != 0) return false;
  p = ev.pnt;
  d = ev.deriv[0];
  return unit(d);
}

bool Fit(Span& s, double a, double b, int depth) {
  JsPoint p0, t0, p1, t1;
  if (!Tangent(s.crv, a, p0, t0) || !Tangent(s.crv, b, p1, t1)) return false;
  // Such a span adds nothing yet counts as fitted; JkCrv2Biarc fails if the whole run stays empty.
  if (dist(p0, p1) < s.pntTol) return true;
  const JsPoint v = p1 - p0;
  const JsPoint ts = t0 + t1;
  // d solves denom d^2 + 2 vt d - vv = 0, which makes the tangent legs equal. From (0,0) heading
  // (1,0) to (1,1) heading (0,1), denom, vt and vv are all 2, so d is 0.414 and the joint (0.707,
  // 0.293). With parallel tangents denom vanishes and the equation turns linear.
  const double denom = 2.0 * (1.0 - dot(t0, t1));
  const double vt = dot(v, ts), vv = dot(v, v);
  double d;
  if (denom < 1e-12) {
    const double vt1 = dot(v, t1);
    d = std::fabs(vt1) > 1e-300 ? vv / (4.0 * vt1) : 0.0;
  } else {
    d = (-vt + std::sqrt(vt * vt + denom * vv)) / denom;
  }
  const JsPoint joint = 0.5 * (p0 + d * t0 + p1 - d * t1);
  JsBiarc bi{};
  bi.dim = s.crv->stride - s.crv->rational;
  bi.first = ArcFrom(p0, t0, joint);
  JsPoint tj = joint - (p0 + d * t0);
  if (!unit(tj)) tj = t0;
  bi.second = ArcFrom(joint, tj, p1);
  bool holds = std::isfinite(d);
  for (int k = 1; holds && k <= kSamples; ++k) {
    JsPoint x{};
    if (JkCrvEvalPnt(s.crv, a + (b - a) * k / (kSamples + 1), &x) != 0) return false;
    holds = std::fmin(DistTo(bi.first, x), DistTo(bi.second, x)) <= s.tol;
  }
  if (holds) {
    s.out.push_back(bi);
    return true;
  }
  if (depth >= kMaxDepth) return false;
  const double m = 0.5 * (a + b);
  return Fit(s, a, m, depth + 1) && Fit(s, m, b, depth + 1);
}

}  // namespace

int JkCrv2Biarc(const JsNurbCurv* crv, int /*mode*/, double tol, double pntTol, int* n, JsBiarc** arcs) {
  return Op("JkCrv2Biarc", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(n, arcs)) return 1;
    *n = 0;
    *arcs = nullptr;
    Crv c;
    if (!op.crv(crv, c) || !op.tol(tol) || !(pntTol >= 0.0)) return 1;
    Span s{crv, tol, pntTol, {}};
    if (!Fit(s, crv->kv.t0, crv->kv.t1, 0) || s.out.empty()) return 1;
    JsBiarc* block = nullptr;
    if (JkMemAlloc(s.out.size() * sizeof(JsBiarc), &block) != 0) return 1;
    std::memcpy(static_cast<void*>(block), s.out.data(), s.out.size() * sizeof(JsBiarc));
    *n = static_cast<int>(s.out.size());
    *arcs = block;
    return 0;
  });
}

int JkBiarcToPrim(const JsBiarc* biarc, int dim, double tol, JsCrvPrim* prim) {
  return Op("JkBiarcToPrim", Out(prim)).run([&](const Op& op) -> int {
    if (!op.given(biarc) || !op.out(prim) || !op.tol(tol)) return 1;
    std::memset(prim, 0, sizeof *prim);
    const JsCrvPrim& a = biarc->first;
    const JsCrvPrim& b = biarc->second;
    if (a.kind != JK_CPRIM_ARC || b.kind != JK_CPRIM_ARC) return JK_GEOM_NOT_FOUND;
    if (dist(a.centre, b.centre) > tol || std::fabs(a.radius - b.radius) > tol || dot(a.normal, b.normal) < 1.0 - 1e-9)
      return JK_GEOM_NOT_FOUND;
    const int off = dim == 2 ? 1 : 0;
    // The second arc starts where the first ends, so the sweeps add up: two of pi make a circle if
    // the far ends also meet.
    const double sweep = a.a1 + b.a1;
    const bool full = std::fabs(sweep - 2 * M_PI) < 1e-6 && dist(a.p0, b.p1) <= tol;
    *prim = a;
    prim->dim = dim == 2 ? 2 : 3;
    prim->kind = (full ? JK_CPRIM_CIRCLE : JK_CPRIM_ARC) - off;
    prim->p1 = b.p1;
    prim->a1 = full ? 2 * M_PI : sweep;
    return 0;
  });
}
