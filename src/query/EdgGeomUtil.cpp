// Geometry helpers of the edge and vertex gap measures.
#include "query/EdgGeomUtil.h"

#include <algorithm>
#include <cmath>

#include "common/DbVec3.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"

namespace tq {

// Both pointers are stored as given, with no copy made, so they must outlive the entity; an entity
// put into a GeomEntSet hands them over to that set's purge.
JsGeomEnt UvOnSrf(JsNurbCurv* uv, JsNurbSurf* srf) {
  JsGeomEnt e{};
  e.kind = JK_ENT_UVCURVE;
  e.crv = uv;
  e.srf = srf;
  e.ref = nullptr;
  e.id = -1;
  e.id2 = -1;
  return e;
}

GeomEntSet::~GeomEntSet() {
  for (JsGeomEnt& e : ents) JkGeomEntPurge(&e);
}

namespace {

struct Ball {
  JsPoint c{0, 0, 0};
  // A negative radius marks the empty ball: it holds no point, so the first point tested always
  // becomes a support.
  double r = -1.0;
  // The slack keeps points that lie on the boundary from being rejected through rounding; the
  // absolute part covers a ball of radius 0 and duplicates of its centre.
  bool Holds(const JsPoint& p) const { return r >= 0 && Dist(c, p) <= r * (1 + 1e-12) + 1e-15; }
};

using namespace dbvec;

Ball Pair(const JsPoint& a, const JsPoint& b) { return {Mul(0.5, Add(a, b)), 0.5 * Dist(a, b)}; }

// The smallest ball of the support points (on its boundary); collinear or
// coplanar supports fall back to the largest ball of a subset.
Ball FromSupport(const JsPoint* s, int n) {
  if (n == 0) return {};
  if (n == 1) return {s[0], 0.0};
  if (n == 2) return Pair(s[0], s[1]);
  if (n == 3) {
    const JsPoint a = Sub(s[1], s[0]), b = Sub(s[2], s[0]);
    const JsPoint axb = Cross(a, b);
    const double d = 2.0 * Dot(axb, axb);
    // For collinear points the ball over the farthest pair also holds the third: at 0, 1 and 3 on
    // a line the radii are 0.5, 1.5 and 1, and 1.5 wins.
    if (d < 1e-300) {
      Ball best = Pair(s[0], s[1]);
      for (const Ball& c : {Pair(s[0], s[2]), Pair(s[1], s[2])})
        if (c.r > best.r) best = c;
      return best;
    }
    // Offset from s[0] to the circumcentre. With a = (2,0,0) and b = (0,2,0), d is 32 and the
    // offset (1,1,0), giving radius sqrt(2).
    const JsPoint off = Mul(1.0 / d, Cross(Sub(Mul(Dot(a, a), b), Mul(Dot(b, b), a)), axb));
    return {Add(s[0], off), std::sqrt(Dot(off, off))};
  }
  // Four points: the centre solves 2 (p_i - p_0) . c = |p_i|^2 - |p_0|^2.
  const JsPoint a = Sub(s[1], s[0]), b = Sub(s[2], s[0]), c = Sub(s[3], s[0]);
  const double det = 2.0 * Dot(a, Cross(b, c));
  if (std::fabs(det) < 1e-300) {
    Ball best = FromSupport(s, 3);
    const JsPoint t[3] = {s[0], s[1], s[3]};
    Ball o = FromSupport(t, 3);
    return o.r > best.r ? o : best;
  }
  const JsPoint off =
      Mul(1.0 / det, Add(Add(Mul(Dot(a, a), Cross(b, c)), Mul(Dot(b, b), Cross(c, a))), Mul(Dot(c, c), Cross(a, b))));
  return {Add(s[0], off), std::sqrt(Dot(off, off))};
}

// Smallest ball of the first n points with the ns supports on its boundary. A point outside the
// ball of the points before it must lie on the boundary, so it joins the supports and those points
// are solved again. Each call lowers n by one, so the recursion can go as deep as there are
// points; stopping at ns == 4 keeps the write to support[ns] in bounds.
Ball Welzl(std::vector<JsPoint>& p, int n, JsPoint* support, int ns) {
  if (n == 0 || ns == 4) return FromSupport(support, ns);
  const JsPoint q = p[static_cast<size_t>(n - 1)];
  Ball d = Welzl(p, n - 1, support, ns);
  if (d.Holds(q)) return d;
  support[ns] = q;
  return Welzl(p, n - 1, support, ns + 1);
}

}  // namespace

double BoundingSphereRadius(const std::vector<JsPoint>& pts) {
  std::vector<JsPoint> p = pts;
  JsPoint support[4];
  return Welzl(p, static_cast<int>(p.size()), support, 0).r;
}

JsPoint2 ClampToDomain(const JsNurbSurf* s, double u, double v) {
  double k[4] = {s->uk.t0, s->uk.t1, s->vk.t0, s->vk.t1};
  // The knot array must hold at least 2 * (degree + 1) entries for both domain indices to be valid
  // and in order; otherwise t0 and t1 stand. Degree 3 with 8 knots reads indices 3 and 4.
  if (s->uk.knots && s->vk.knots && s->uk.nknots >= 2 * s->uk.degree + 2 && s->vk.nknots >= 2 * s->vk.degree + 2) {
    k[0] = s->uk.knots[s->uk.degree];
    k[1] = s->uk.knots[s->uk.nknots - s->uk.degree - 1];
    k[2] = s->vk.knots[s->vk.degree];
    k[3] = s->vk.knots[s->vk.nknots - s->vk.degree - 1];
  }
  return {std::clamp(u, k[0], k[1]), std::clamp(v, k[2], k[3])};
}

bool SrfPointClamped(const JsNurbSurf* srf, double u, double v, JsPoint* out) {
  if (!srf) return false;
  const JsPoint2 uv = ClampToDomain(srf, u, v);
  JsEvalSurf ev{};
  if (JkSrfEvalGeom(srf, uv.u, uv.v, 0, &ev) != 0) return false;
  *out = ev.pnt;
  return true;
}

bool RefinedPoint(const JsGeomEnt& ent, double t, JsPoint* out) {
  JsRefineCtx ctx{ent.srf, TolPointBasic()};
  JsEvalCurv ev{};
  int count = 0;
  if (JkCvEvalRefine(&ent, t, 0, &ctx, 100.0, &ev, &count) != 0) return false;
  // The evaluated curve point carries u in x and v in y. The context's surface is preferred, with
  // the entity's own as fallback when it is null.
  return SrfPointClamped(ctx.srf ? ctx.srf : ent.srf, ev.pnt.x, ev.pnt.y, out);
}

}  // namespace tq
