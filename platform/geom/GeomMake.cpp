// Construction of curves and surfaces: lines, exact rational arcs and
// circles, joins, iso curves, planes, surfaces of revolution, ruled surfaces.
#include "geom/GeomMake.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKern.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A finished curve record from vectors.
int Emit(const nrb::Bs& b, int kind, int rational, double t0, double t1, JsNurbCurv** out, const Op& op) {
  JsNurbCurv tmpl;
  std::memset(static_cast<void*>(&tmpl), 0, sizeof(tmpl));
  tmpl.kind = kind;
  tmpl.rational = rational;
  JsNurbCurv* c = nrb::ToCrv(b, &tmpl, t0, t1);
  if (!c) return fail(kGeomNoMem, op);
  *out = c;
  return 0;
}

// Builds a degree 1 curve whose two poles are the end points. The parameter runs from 0 to 1
// whatever the length, so t = 0.25 lies a quarter of the way from p to q.
int Line(int dim, const double* p, const double* q, double tol, JsNurbCurv** out, const Op& op) {
  if (!op.given(p, q, out)) return 1;
  if (dim != 2 && dim != 3) return fail(kGeomBadKind, op, dim);
  if (int f = GeomCheckFinite(p, dim, op)) return f;
  if (int f = GeomCheckFinite(q, dim, op)) return f;
  double d2 = 0.0;
  for (int k = 0; k < dim; ++k) d2 += (q[k] - p[k]) * (q[k] - p[k]);
  if (tol <= 0.0) tol = GeomTolForDim(dim);
  // Ends no further apart than tol give no direction and are refused. The negated form refuses a
  // NaN tol as well.
  if (!(std::sqrt(d2) > tol)) return fail(kGeomDegenCrv, op);
  nrb::Bs b;
  b.p = 1;
  b.stride = dim;
  b.U = {0.0, 0.0, 1.0, 1.0};
  b.P.assign(p, p + dim);
  b.P.insert(b.P.end(), q, q + dim);
  if (int f = Emit(b, JK_CRV_LINE, 0, 0.0, 1.0, out, op)) return f;
  (*out)->shape = JK_SHAPE_STRAIGHT;
  return 0;
}

// Exact arc about c in the plane of the unit axes X, Y (dim 2: only x, y).
int Arc(int kind, int dim, JsPoint c, JsPoint X, JsPoint Y, double r, double a0, double a1, JsNurbCurv** out,
        const Op& op) {
  if (!(r > GeomTolForDim(dim))) return fail(kGeomDegenCrv, op);
  double sweep = a1 - a0;
  // The slack of 1e-12 accepts a full turn that rounding has pushed just above 2 pi; the clamp
  // below then brings the sweep back to 2 pi.
  if (!(sweep > 1e-12) || sweep > 2 * kPi + 1e-12) return fail(kGeomInterval, op, a0, a1);
  sweep = std::min(sweep, 2 * kPi);
  // Taking off 1e-9 stops a quarter turn with a rounding error from being cut into two pieces. A
  // sweep of 3 pi / 4 gives ceil(1.5) = 2 pieces.
  int nseg = std::max(1, static_cast<int>(std::ceil(sweep / (kPi / 2) - 1e-9)));
  double d = sweep / nseg;
  // A piece spans at most 90 degrees, so w is at least about 0.7071 and the division r / w below
  // cannot blow up.
  double w = std::cos(d / 2);
  nrb::Bs b;
  b.p = 2;
  b.stride = dim + 1;
  b.U = {a0, a0, a0};
  // Poles are stored homogeneous: the coordinates times the weight, then the weight itself. In 2D
  // the z value is dropped, which matches the stride of dim + 1.
  auto put = [&](double ang, double rad, double wt) {
    JsPoint p = c + ((rad * std::cos(ang)) * X + (rad * std::sin(ang)) * Y);
    b.P.push_back(p.x * wt);
    b.P.push_back(p.y * wt);
    if (dim == 3) b.P.push_back(p.z * wt);
    b.P.push_back(wt);
  };
  put(a0, r, 1.0);
  for (int i = 0; i < nseg; ++i) {
    double s = a0 + i * d;
    // The last piece ends on a1 itself, not on a sum of steps, so the final pole agrees with the
    // closing knots.
    double e = i + 1 == nseg ? a1 : s + d;
    // The middle pole is where the tangents at the two ends cross, at distance r / w. For r = 2
    // and a quarter from angle 0 that is 2.828 at 45 degrees, the corner (2, 2).
    put(s + d / 2, r / w, w);
    put(e, r, 1.0);
    // Each inner joint is a double knot, which for degree 2 makes the curve pass through the
    // shared pole. The end knots are tripled instead.
    if (i + 1 < nseg) {
      b.U.push_back(e);
      b.U.push_back(e);
    }
  }
  b.U.insert(b.U.end(), {a1, a1, a1});
  if (int f = Emit(b, kind, 1, a0, a1, out, op)) return f;
  bool full = sweep >= 2 * kPi - 1e-12;
  (*out)->kv.closed = full ? 1 : 0;
  return 0;
}

// Finds the closest pair of ends, turns the curves so that this pair becomes a's end and b's
// start, brings both to one degree and appends b to a. It works on lifted copies; the two input
// curves stay as they are.
int Join(int dim, const JsNurbCurv* const* cs, double tol, JsNurbCurv** out, const Op& op) {
  if (!cs || !cs[0] || !cs[1]) return fail(kGeomNull, op);
  const JsNurbCurv* c1 = cs[0];
  const JsNurbCurv* c2 = cs[1];
  if (int f = GeomCheckCrv(c1, op)) return f;
  if (int f = GeomCheckCrv(c2, op)) return f;
  if (dim != 2 && dim != 3) return fail(kGeomBadKind, op, dim);
  // One rational curve makes both rational, so that the poles have the same stride and can share
  // one array.
  int rat = (c1->rational || c2->rational) ? 1 : 0;
  nrb::Bs a = nrb::Lift(c1, dim, rat), b = nrb::Lift(c2, dim, rat);
  if (tol <= 0.0) tol = GeomTolForDim(dim);
  // Reads the first or last pole, divided by its weight, as the end point. That holds for clamped
  // knots, where the curve starts and ends on its outer poles.
  auto endPt = [&](const nrb::Bs& s, int end) {
    const double* q = &s.P[static_cast<size_t>(end ? s.n() - 1 : 0) * s.stride];
    double w = rat ? q[s.stride - 1] : 1.0;
    return JsPoint{q[0] / w, q[1] / w, dim == 3 ? q[2] / w : 0.0};
  };
  double ta0 = c1->kv.t0, ta1 = c1->kv.t1;
  // Orient: a's end must meet b's start.
  double dd[4] = {dist(endPt(a, 1), endPt(b, 0)), dist(endPt(a, 1), endPt(b, 1)), dist(endPt(a, 0), endPt(b, 0)),
                  dist(endPt(a, 0), endPt(b, 1))};
  // The index tells what to turn: 0 nothing, 1 b, 2 a, 3 both. With a from x = 0 to 1 and b from 3
  // to 1 the distances are 2, 0, 3, 1, so b is turned. A tie goes to the lowest index, which keeps
  // the given directions when they fit.
  int best = static_cast<int>(std::min_element(dd, dd + 4) - dd);
  if (!(dd[best] <= tol)) return fail(kGeomNoMeet, op);
  if (best == 1) nrb::Reverse(b, b.U[b.p], b.U[b.n()]);
  if (best == 2) nrb::Reverse(a, ta0, ta1);
  if (best == 3) {
    nrb::Reverse(a, ta0, ta1);
    nrb::Reverse(b, b.U[b.p], b.U[b.n()]);
  }
  // One knot vector has one degree, so the lower curve is raised before the two are appended.
  // Raising the degree leaves the shape unchanged.
  if (a.p < b.p) nrb::Elevate(a, b.p - a.p);
  if (b.p < a.p) nrb::Elevate(b, a.p - b.p);
  // b continues a's parameter at the speed of its own interval.
  double len = b.U[b.n()] - b.U[b.p];
  nrb::Bs j = nrb::Append(a, b, rat != 0);
  // A curve over [0, 1] joined to one over [2, 5] runs over [0, 4]: the domain starts where a's
  // does and grows by the length of b's.
  return Emit(j, JK_CRV_FREE, rat, ta0, ta1 + len, out, op);
}

// Iso curve: constant u (dir 1) running in v, or constant v (dir 0) in u.
int Iso(const JsNurbSurf* s, double val, int dir, JsNurbCurv** out, const Op& op) {
  if (!op.given(out)) return 1;
  if (int f = GeomCheckSrf(s, op)) return f;
  if (dir != 0 && dir != 1) return fail(kGeomBadKind, op, dir);
  // The check wants a full parameter pair, so the free one is set to the start of its domain. The
  // checked value is then read back from u or v.
  double u = dir == 1 ? val : s->uk.t0, v = dir == 1 ? s->vk.t0 : val;
  if (int f = GeomCheckSrfParam(s, &u, &v, op)) return f;
  val = dir == 1 ? u : v;
  const JsKnotVec& fix = dir == 1 ? s->uk : s->vk;  // the direction held fixed
  const JsKnotVec& run = dir == 1 ? s->vk : s->uk;  // the direction of the curve
  int nfix = fix.nknots - fix.degree - 1, nrun = run.nknots - run.degree - 1;
  int nu = GeomSrfNu(s), st = s->stride;
  int span = geomk::span(fix.degree, nfix, fix.knots, val, nrb::kSideAbove);
  double N[(nrb::kMaxDer + 1) * (nrb::kMaxDeg + 1)];
  nrb::BasisDers(span, val, fix.degree, 0, fix.knots, N);
  nrb::Bs b;
  b.p = run.degree;
  b.stride = st;
  b.U.assign(run.knots, run.knots + run.nknots);
  b.P.assign(static_cast<size_t>(nrun) * st, 0.0);
  for (int r = 0; r < nrun; ++r) {
    for (int j = 0; j <= fix.degree; ++j) {
      // At val no more than degree + 1 basis functions differ from zero, those of poles span -
      // degree to span; the other poles add nothing.
      int f = span - fix.degree + j;
      // Surface poles are stored with u running fastest. With nu = 4, r = 2 and f = 1 the index is
      // 2 * 4 + 1 = 9 for constant u and 1 * 4 + 2 = 6 for constant v.
      int idx = dir == 1 ? r * nu + f : f * nu + r;
      const double* q = s->cps + static_cast<size_t>(idx) * st;
      // Sums the weight along with the coordinates, so the curve of a rational surface is exact
      // without dividing here.
      for (int m = 0; m < st; ++m) b.P[static_cast<size_t>(r) * st + m] += N[j] * q[m];
    }
  }
  if (int f = Emit(b, JK_CRV_FREE, s->rational ? 1 : 0, run.t0, run.t1, out, op)) return f;
  (*out)->kv.closed = run.closed;
  return 0;
}

}  // namespace

// The kind decides how data is read, so a kind that does not match the data reads the wrong
// memory. Kinds 20 to 23 fix the dimension themselves and ignore dim.
int JkNrbMkCrv(int kind, int dim, const void* data, double tol, JsNurbCurv** out) {
  return Op("JkNrbMkCrv", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.given(data, out)) return 1;
    *out = nullptr;
    const double* d = static_cast<const double*>(data);
    switch (kind) {
      case 1:
        if (dim != 2 && dim != 3) return fail(kGeomBadKind, op, dim);
        // The second point starts at the fourth double in 2D too; the third is then skipped.
        return Line(dim, d, d + 3, tol, out, op);
      // Here data is an array of two curve pointers, not numbers.
      case 9: return Join(dim, static_cast<const JsNurbCurv* const*>(data), tol, out, op);
      case 10: {
        const JsIsoDef* iso = static_cast<const JsIsoDef*>(data);
        return Iso(iso->srf, iso->param, iso->dir, out, op);
      }
      case 20:
      case 21: {
        // The placement's first three rows, the radius and the angles.
        const JsArc3Form* f3 = static_cast<const JsArc3Form*>(data);
        // Twelve doubles are the first three rows of four; the last row of the placement is not
        // read.
        if (int f = GeomCheckFinite(&f3->place[0][0], 12, op)) return f;
        // A full circle does not use the angles, so they are left unchecked and may hold anything.
        if (int f = GeomCheckFinite(&f3->radius, kind == 20 ? 1 : 3, op)) return f;
        auto col = [&](int j) { return JsPoint{f3->place[0][j], f3->place[1][j], f3->place[2][j]}; };
        JsPoint X = col(0), Y = col(1), c = col(3);
        if (!unit(X)) return fail(kGeomZeroVec, op);
        // Takes the part along X out of Y before scaling it, because Arc needs perpendicular unit
        // axes. X (2,0,0) and Y (1,1,0) become (1,0,0) and (0,1,0). Scale in the placement
        // therefore has no effect on the radius.
        Y = Y - dot(Y, X) * X;
        if (!unit(Y)) return fail(kGeomZeroVec, op);
        double a0 = kind == 20 ? 0.0 : f3->a0, a1 = kind == 20 ? 2 * kPi : f3->a1;
        return Arc(kind, 3, c, X, Y, f3->radius, a0, a1, out, op);
      }
      case 22:
        // The data is the centre x, y and then the radius.
        if (int f = GeomCheckFinite(d, 3, op)) return f;
        return Arc(kind, 2, JsPoint{d[0], d[1], 0}, JsPoint{1, 0, 0}, JsPoint{0, 1, 0}, d[2], 0.0, 2 * kPi, out, op);
      case 23:
        // The order differs from kind 22: radius, start angle, end angle, then the centre x, y.
        if (int f = GeomCheckFinite(d, 5, op)) return f;
        return Arc(kind, 2, JsPoint{d[3], d[4], 0}, JsPoint{1, 0, 0}, JsPoint{0, 1, 0}, d[0], d[1], d[2], out, op);
      default: return fail(kGeomBadKind, op, kind);
    }
  });
}

// Drops the error code; a caller that must know why the curve failed needs the form with an out
// pointer.
JsNurbCurv* JkNrbMkCrv(int kind, int dim, const void* data, double tol) {
  JsNurbCurv* out = nullptr;
  return JkNrbMkCrv(kind, dim, data, tol, &out) == 0 ? out : nullptr;
}

int JkNrbMkCrv(int kind, int dim, const double* p, const double* q, double tol, JsNurbCurv** out) {
  return Op("JkNrbMkCrv", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.given(out)) return 1;
    *out = nullptr;
    if (kind != 1) return fail(kGeomBadKind, op, kind);
    return Line(dim, p, q, tol, out, op);
  });
}

int MakeLine(const double* p0, const double* p1, int dim, JsNurbCurv** crv) {
  return Op("MakeLine", Out::made(crv)).run([&](const Op& op) -> int {
    if (!op.given(crv)) return 1;
    *crv = nullptr;
    // A tolerance of 0 makes Line fall back on the default for the dimension.
    return Line(dim, p0, p1, 0.0, crv, op);
  });
}

int MakeLine(const JsPoint* p0, const JsPoint* p1, int dim, JsNurbCurv** crv) {
  // Passes the address of x and lets Line read on from there, so JsPoint has to hold x, y, z in a
  // row. A null point is passed on as null for Line to refuse.
  return MakeLine(p0 ? &p0->x : nullptr, p1 ? &p1->x : nullptr, dim, crv);
}

// Puts the local x axis on the start point, so the arc begins at angle 0 and turns
// counterclockwise about the normal up to the direction of the end. The end's own distance from
// the centre is not used; the radius comes from the start.
int JkCSEto3DArc(int mode, const JsPoint* centre, const JsPoint* start, const JsPoint* end, const JsPoint* normal,
                 JsArc3Form* arc) {
  // The 19 doubles are the 4 by 4 placement, the radius and the two angles, so these members must
  // stay together and in this order.
  return Op("JkCSEto3DArc", Out(arc ? &arc->place[0][0] : nullptr, 19)).run([&](const Op& op) -> int {
    if (!op.given(centre, start, end, normal, arc)) return 1;
    if (mode != 2) return fail(kGeomBadKind, op);
    if (!finite(*centre) || !finite(*start) || !finite(*end) || !finite(*normal)) return fail(kGeomNonFinite, op);
    JsPoint x = *start - *centre;
    // The radius has to be taken before unit() scales x to length 1.
    const double r = norm(x);
    JsPoint z = *normal;
    if (!unit(x) || !unit(z)) return fail(kGeomZeroVec, op);
    // A tilted normal is made perpendicular to the start direction, so the start point stays in
    // the arc's plane. A normal along that direction leaves nothing to build on and fails.
    z = z - dot(z, x) * x;
    if (!unit(z)) return fail(kGeomZeroVec, op);
    const JsPoint y = cross(z, x);
    const JsPoint e = *end - *centre;
    double a1 = std::atan2(dot(e, y), dot(e, x));
    // atan2 gives -pi to pi, while the sweep must be positive: an end at -90 degrees becomes 270.
    // An end in the start direction gives 0 and so a full circle.
    if (a1 <= 1e-12) a1 += 2.0 * kPi;
    JsArc3Form f{};
    const JsPoint axes[4] = {x, y, z, *centre};
    // The axes and the centre go into the columns, as the kind 20 and 21 readers expect.
    for (int c = 0; c < 4; ++c) {
      f.place[0][c] = axes[c].x;
      f.place[1][c] = axes[c].y;
      f.place[2][c] = axes[c].z;
    }
    f.place[3][3] = 1.0;
    f.radius = r;
    f.a0 = 0.0;
    f.a1 = a1;
    *arc = f;
    return 0;
  });
}

int JkNrbPrim2Crv(const JsCrvPrim* prim, JsNurbCurv** out) {
  return Op("JkNrbPrim2Crv", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.given(prim, out)) return 1;
    *out = nullptr;
    // Any dim other than 2 is taken as 3.
    int dim = prim->dim == 2 ? 2 : 3;
    switch (prim->kind) {
      case JK_CPRIM_LINE:
      case JK_CPRIM_SEGMENT: return Line(dim, &prim->p0.x, &prim->p1.x, 0.0, out, op);
      case JK_CPRIM_ARC:
      case JK_CPRIM_CIRCLE: {
        JsPoint nz = dim == 2 ? JsPoint{0, 0, 1} : prim->normal;
        if (!unit(nz)) return fail(kGeomZeroVec, op);
        JsPoint X = prim->xdir;
        if (dim == 2) X.z = 0;
        // Projects the x direction into the plane of the arc. When nothing is left of it, perp
        // picks a direction perpendicular to the normal, and the angles count from there.
        X = X - dot(X, nz) * nz;
        if (!unit(X)) X = perp(nz);
        // The order nz, X makes angles grow counterclockwise about the normal; in 2D, X (1,0,0)
        // gives Y (0,1,0).
        JsPoint Y = cross(nz, X);
        bool circ = prim->kind == JK_CPRIM_CIRCLE;
        int kind = dim == 2 ? (circ ? 22 : 23) : (circ ? 20 : 21);
        return Arc(kind, dim, prim->centre, X, Y, prim->radius, circ ? 0.0 : prim->a0, circ ? 2 * kPi : prim->a1, out,
                   op);
      }
      default: return fail(kGeomBadKind, op, prim->kind);
    }
  });
}

namespace nrb {
// Joins two knot vectors and a pole table into a surface. P must hold u poles times v poles, st
// values each, with u running fastest. The kind and closed flags are left to the caller.
JsNurbSurf* NewSrfFrom(const Bs& u, const Bs& v, const std::vector<double>& P, int st) {
  JsNurbSurf* s =
      NewSrf(static_cast<int>(u.U.size()), static_cast<int>(v.U.size()), static_cast<int>(P.size()) / st, st);
  if (!s) return nullptr;
  s->uk.degree = u.p;
  s->vk.degree = v.p;
  std::copy(u.U.begin(), u.U.end(), s->uk.knots);
  std::copy(v.U.begin(), v.U.end(), s->vk.knots);
  std::copy(P.begin(), P.end(), s->cps);
  // The domain runs between the inner ends of the clamped knots: for {0,0,0,1,2,2,2} and degree 2
  // it is U[2] = 0 to U[4] = 2.
  s->uk.t0 = u.U[u.p];
  s->uk.t1 = u.U[u.U.size() - 1 - u.p];
  s->vk.t0 = v.U[v.p];
  s->vk.t1 = v.U[v.U.size() - 1 - v.p];
  s->dir = 1;
  s->rational = st == 4 ? 1 : 0;
  SrfBox(s);
  return s;
}
}  // namespace nrb

int JkNrbMkSrf(int kind, const void* def, JsNurbSurf** out) {
  return Op("JkNrbMkSrf", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.given(def, out)) return 1;
    *out = nullptr;
    if (kind == 0) {
      const JsPlaneDef* d = static_cast<const JsPlaneDef*>(def);
      if (int f = GeomCheckFinite(&d->frame.m[0][0], 12, op)) return f;
      if (!(d->width > JgTolPoint) || !(d->height > JgTolPoint)) return fail(kGeomDegenSrf, op);
      JsPoint O{d->frame.m[0][3], d->frame.m[1][3], d->frame.m[2][3]};
      JsPoint X{d->frame.m[0][0], d->frame.m[1][0], d->frame.m[2][0]};
      JsPoint Y{d->frame.m[0][1], d->frame.m[1][1], d->frame.m[2][1]};
      if (!unit(X) || !unit(Y)) return fail(kGeomZeroVec, op);
      nrb::Bs u, v;
      u.p = v.p = 1;
      // Knots in model units make u and v distances along the axes. With width 4 and height 2, the
      // point at u = 1, v = 0.5 is O + X + 0.5 Y.
      u.U = {0, 0, d->width, d->width};
      v.U = {0, 0, d->height, d->height};
      std::vector<double> P;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          JsPoint p = O + ((i * d->width) * X + (j * d->height) * Y);
          P.insert(P.end(), {p.x, p.y, p.z});
        }
      JsNurbSurf* s = nrb::NewSrfFrom(u, v, P, 3);
      if (!s) return fail(kGeomNoMem, op);
      s->kind = JK_SRF_PLANE;
      s->planar = 1;
      *out = s;
      return 0;
    }
    if (kind == 6) {
      const JsRevDef* d = static_cast<const JsRevDef*>(def);
      if (int f = GeomCheckCrv(d->profile, op)) return f;
      JsPoint ax = d->axis;
      if (!unit(ax)) return fail(kGeomZeroVec, op);
      JsNurbCurv* circ = nullptr;
      // The unit circle of the sweep gives the v direction and its weights.
      JsArc3Form cdef{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1.0, d->a0, d->a1};
      // A bad sweep is refused in here, by the interval check of Arc, before any surface memory is
      // taken.
      if (int f = JkNrbMkCrv(21, 3, &cdef, 0.0, &circ)) return f;
      nrb::Bs v = nrb::FromCrv(circ);
      int nv = circ->ncp;
      std::vector<double> cw(static_cast<size_t>(nv) * 4);
      std::copy(circ->cps, circ->cps + cw.size(), cw.begin());
      // The circle can go now: its knots are in v and its poles in cw.
      JkCrvFree(circ);
      // Lifting to rational 3D gives each profile pole a weight, so q[3] is there for a plain
      // curve as well.
      nrb::Bs u = nrb::Lift(d->profile, 3, 1);
      int nu = u.n();
      std::vector<double> P(static_cast<size_t>(nu) * nv * 4);
      for (int i = 0; i < nu; ++i) {
        const double* q = &u.P[static_cast<size_t>(i) * 4];
        double wi = q[3];
        JsPoint p{q[0] / wi, q[1] / wi, q[2] / wi};
        JsPoint rel = p - d->origin;
        // o is the foot of the pole on the axis, X the radius from it and Y the same length a
        // quarter turn on. For the z axis and pole (3,0,5) they are (0,0,5), (3,0,0) and (0,3,0);
        // the circle pole (1,1) then gives (3,3,5). A pole on the axis has X = 0 and its whole row
        // falls on o.
        JsPoint o = d->origin + dot(rel, ax) * ax;
        JsPoint X = p - o;
        JsPoint Y = cross(ax, X);
        for (int j = 0; j < nv; ++j) {
          const double* c = &cw[static_cast<size_t>(j) * 4];
          double wj = c[3];
          double cx = c[0] / wj, cy = c[1] / wj;
          JsPoint pt = o + (cx * X + cy * Y);
          // The weight of a surface pole is the product of the profile's and the circle's, which
          // keeps the sections exact circles.
          double w = wi * wj;
          double* o4 = &P[(static_cast<size_t>(j) * nu + i) * 4];
          o4[0] = pt.x * w;
          o4[1] = pt.y * w;
          o4[2] = pt.z * w;
          o4[3] = w;
        }
      }
      JsNurbSurf* s = nrb::NewSrfFrom(u, v, P, 4);
      if (!s) return fail(kGeomNoMem, op);
      s->rational = 1;
      s->kind = JK_SRF_FREE;
      // Closed around the axis when the turn is full; along the profile when
      // the profile closes (a torus).
      s->vk.closed = d->a1 - d->a0 >= 2 * kPi - 1e-12 ? 1 : 0;
      s->uk.closed = GeomSrfCloses(s, true) ? 1 : 0;
      if (GeomSrfFault(s, true) != 0) {
        // Runs the check on s for its error code, so it must come before the surface is freed. If
        // it finds nothing, the internal error is returned.
        int f = GeomCheckSrf(s, op);
        JkSrfFree(s);
        return f ? f : fail(kGeomInternal, op);
      }
      *out = s;
      return 0;
    }
    return fail(kGeomBadKind, op, kind);
  });
}

int ExtractIsoCurve(const JsNurbSurf* srf, double value, int dir, JsNurbCurv** crv) {
  return Op("ExtractIsoCurve", Out::made(crv)).run([&](const Op& op) -> int {
    if (!op.given(crv)) return 1;
    *crv = nullptr;
    return Iso(srf, value, dir, crv, op);
  });
}

// Puts nU curves of constant u first, then nV curves of constant v, evenly spaced inside the
// domain.
int JkIsoMk(double tol, const JsNurbSurf* srf, int flag, int nU, int nV, int flag2, int* n, JsNurbCurv** crvs) {
  (void)tol;
  (void)flag;
  (void)flag2;
  return Op("JkIsoMk", Out::made(crvs, n)).run([&](const Op& op) -> int {
    if (!op.given(n, crvs)) return 1;
    *n = 0;
    *crvs = nullptr;
    if (int f = GeomCheckSrf(srf, op)) return f;
    if (nU < 0 || nV < 0 || nU + nV > 100000) return fail(kGeomCount, op, nU + nV);
    int total = nU + nV;
    if (total == 0) return 0;
    auto iso = [&](int k, JsNurbCurv** c) {
      bool isU = k < nU;
      int i = isU ? k : k - nU, cnt = isU ? nU : nV;
      const JsKnotVec& kv = isU ? srf->uk : srf->vk;
      // The borders are left out by dividing into cnt + 1 steps: three curves on [0, 1] lie at
      // 0.25, 0.5 and 0.75.
      double val = kv.t0 + (i + 1) * (kv.t1 - kv.t0) / (cnt + 1);
      return Iso(srf, val, isU ? 1 : 0, c, op);
    };
    if (int f = curveArray(total, crvs, iso, op)) return f;
    *n = total;
    return 0;
  });
}

// crvs is the caller's array and needs room for as many curves as are switched on. The u curve
// comes first; with uOn zero the v curve takes entry 0.
int JkIsoMkAtT(double tol, const JsNurbSurf* srf, int uOn, double u, int vOn, double v, int* count, JsNurbCurv** crvs) {
  (void)tol;
  return Op("JkIsoMkAtT", Out::madeEach(crvs, count)).run([&](const Op& op) -> int {
    if (!op.given(count, crvs)) return 1;
    *count = 0;
    JsNurbCurv* a = nullptr;
    if (uOn) {
      if (int f = Iso(srf, u, 1, &a, op)) return f;
      crvs[(*count)++] = a;
    }
    if (vOn) {
      JsNurbCurv* b = nullptr;
      if (int f = Iso(srf, v, 0, &b, op)) {
        // When the second curve fails, the first is given up too, so the caller gets both curves
        // or none.
        if (a) JkCrvFree(a);
        crvs[0] = nullptr;
        *count = 0;
        return f;
      }
      crvs[(*count)++] = b;
    }
    return 0;
  });
}

// Uses the curves as the two pole rows of a surface that is linear in v: v = 0 is c1 and v = 1 is
// c2. Points with the same u after matching are joined by straight lines.
int JkCv2CvMkRule(double tol, const JsNurbCurv* c1, const JsNurbCurv* c2, JsNurbSurf** out) {
  (void)tol;
  return Op("JkCv2CvMkRule", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.given(out)) return 1;
    *out = nullptr;
    if (int f = GeomCheckCrv(c1, op)) return f;
    if (int f = GeomCheckCrv(c2, op)) return f;
    int rat = (c1->rational || c2->rational) ? 1 : 0;
    nrb::Bs a = nrb::Lift(c1, 3, rat), b = nrb::Lift(c2, 3, rat);
    // Both curves need the same degree and knots here, so that pole i of one pairs with pole i of
    // the other and a's knots can serve for u.
    nrb::MakeCompatible(a, b);
    nrb::Bs v;
    v.p = 1;
    v.U = {0, 0, 1, 1};
    std::vector<double> P = a.P;
    // The row of c1 followed by that of c2 is the u-fastest order NewSrfFrom expects.
    P.insert(P.end(), b.P.begin(), b.P.end());
    JsNurbSurf* s = nrb::NewSrfFrom(a, v, P, a.stride);
    if (!s) return fail(kGeomNoMem, op);
    s->rational = rat;
    s->kind = JK_SRF_FREE;
    // Closed along the curves when both close.
    s->uk.closed = GeomSrfCloses(s, true) ? 1 : 0;
    if (int f = GeomSrfFault(s, true)) {
      JkSrfFree(s);
      return fail(f, op);
    }
    *out = s;
    return 0;
  });
}

// Fits a plane through the mean of all poles and returns a rectangle in it that spans them. With
// positive weights a curve stays within the hull of its poles, so the rectangle covers both
// curves.
int JkCv2CvMkPln(double tol, const JsNurbCurv* c1, const JsNurbCurv* c2, JsNurbSurf** out) {
  return Op("JkCv2CvMkPln", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.given(out)) return 1;
    *out = nullptr;
    if (int f = GeomCheckCrv(c1, op)) return f;
    if (int f = GeomCheckCrv(c2, op)) return f;
    if (tol <= 0.0) tol = JgTolPoint;
    // Dehomogenised control points of both curves: the curves lie in a plane
    // when their control polygons do.
    std::vector<JsPoint> pts;
    for (const JsNurbCurv* c : {c1, c2}) {
      // Lifted as rational even when the curve is not, so that the division by q[3] below fits
      // both cases.
      nrb::Bs b = nrb::Lift(c, 3, 1);
      for (int i = 0; i < b.n(); ++i) {
        const double* q = &b.P[static_cast<size_t>(i) * 4];
        pts.push_back({q[0] / q[3], q[1] / q[3], q[2] / q[3]});
      }
    }
    Eigen::Vector3d cen = Eigen::Vector3d::Zero();
    for (const JsPoint& p : pts) cen += Eigen::Vector3d(p.x, p.y, p.z);
    cen /= static_cast<double>(pts.size());
    Eigen::Matrix3d cov = Eigen::Matrix3d::Zero();
    for (const JsPoint& p : pts) {
      Eigen::Vector3d d = Eigen::Vector3d(p.x, p.y, p.z) - cen;
      cov += d * d.transpose();
    }
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> es(cov);
    // Eigen sorts the eigenvalues in rising order: column 0, the direction of least spread, is the
    // normal and column 2 the longest direction.
    Eigen::Vector3d n = es.eigenvectors().col(0), X = es.eigenvectors().col(2);
    if (es.eigenvalues()(1) <= 0.0) return fail(kGeomDegenSrf, op);  // all on a line
    double off = 0.0;
    for (const JsPoint& p : pts) off = std::max(off, std::fabs((Eigen::Vector3d(p.x, p.y, p.z) - cen).dot(n)));
    // Not being planar is reported as a result code of its own and not through fail; *out stays
    // null.
    if (off > tol) return JK_MKPLN_NOT_PLANAR;
    Eigen::Vector3d Y = n.cross(X);
    double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
    for (const JsPoint& p : pts) {
      Eigen::Vector3d d = Eigen::Vector3d(p.x, p.y, p.z) - cen;
      u0 = std::min(u0, d.dot(X));
      u1 = std::max(u1, d.dot(X));
      v0 = std::min(v0, d.dot(Y));
      v1 = std::max(v1, d.dot(Y));
    }
    JsPlaneDef pd;
    // Keeps a side from shrinking to zero; with the default tol, 2 * tol passes the size test of
    // the plane kind.
    pd.width = std::max(u1 - u0, 2 * tol);
    pd.height = std::max(v1 - v0, 2 * tol);
    // The frame starts at the low corner, not at the mean: extents of -3 to 5 along X give width 8
    // and an origin 3 behind the mean.
    Eigen::Vector3d o = cen + u0 * X + v0 * Y;
    pd.frame = JsMat3{0, {{X.x(), Y.x(), n.x(), o.x()}, {X.y(), Y.y(), n.y(), o.y()}, {X.z(), Y.z(), n.z(), o.z()}}};
    return JkNrbMkSrf(0, &pd, out);
  });
}
