// Cylinder segments and their merging, the cylinder surface of a segment,
// ruling and circle images in a cylinder's parameters, a curve meeting a
// line, two planes merged, and the rotation about an axis through a point.
#include "geom/GeomCylSeg.h"

#include <algorithm>
#include <cmath>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "geom/GeomVec.h"
#include "geom/GeomXform.h"

using namespace geomk;

namespace {

// Reads a cylinder surface into a record of frame, radius and extents, joins such records and
// turns a record back into a surface. A merge goes JkNrb2CylSeg, CylSegMerge (which asks
// CylSegChkMrg itself), then JkCylSeg2Nrb. The two image functions place edges in a cylinder's
// parameters, using UAlongAxis to learn which one is angular and NearBound to recognise the seam.
// The remaining functions stand alone. Exported functions do their work inside an Op and share no
// state; 0 is success, 1 a failure, and another code an ordinary "does not apply" answer.
constexpr double kTwoPi = 2.0 * M_PI;
constexpr double kAngEps = 1e-9;  // angles closer than this are one

// Frames are row-major 4x4 arrays, so column c lies at c, 4 + c and 8 + c. The bottom row is
// neither read here nor written by SetCol.
JsPoint Col(const double* f, int c) { return {f[c], f[4 + c], f[8 + c]}; }
void SetCol(double* f, int c, const JsPoint& p) {
  f[c] = p.x;
  f[4 + c] = p.y;
  f[8 + c] = p.z;
}

// Brings an angle into [0, 2 pi): -pi/2 becomes 3 pi/2. Values within kAngEps below 2 pi snap to
// 0, so noise around the start direction cannot read as almost a full turn. A full sweep therefore
// also comes back as 0, and callers must restore it.
double Wrap(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  if (a >= kTwoPi - kAngEps) a = 0.0;
  return a;
}

// The angle of p about the frame's axis from its column 0, in [0, 2 pi).
double AngleIn(const double* f, const JsPoint& p) {
  // No projection across the axis is needed: the dot products with columns 0 and 1 drop the axial
  // part, and the radius cancels in atan2.
  const JsPoint rel = p - Col(f, 3);
  return Wrap(std::atan2(dot(rel, Col(f, 1)), dot(rel, Col(f, 0))));
}

// With nder 1 the overload called here also asks for the normal, so this is false where no normal
// can be found, even if the point itself evaluates.
bool EvalSrf(const JsNurbSurf* s, double u, double v, int nder, JsEvalSurf* ev) {
  return JkSrfEvalGeom(s, u, v, nder, ev) == 0;
}

bool EvalCrv(const JsNurbCurv* c, double t, int nder, JsEvalCurv* ev) {
  return JkCrvEvalGeom(c, t, nder, t >= c->kv.t1 ? 0 : 1, ev) == 0;
}

// The angular extent {start, sweep} of b in a's frame.
void ArcInFrame(const JsCylSeg& a, const JsCylSeg& b, double* start, double* sweep) {
  const JsPoint xb = Col(b.frame, 0);
  // phi is where b's zero direction lies in a's frame. With axes alike, b's angles just shift by
  // phi. With axes opposed they run backwards, so b's end becomes the start: phi = 0, a0 = 0.5,
  // angle = 1 covers -1.5 to -0.5, giving start 4.783 and sweep 1.
  const double phi = std::atan2(dot(xb, Col(a.frame, 1)), dot(xb, Col(a.frame, 0)));
  if (dot(Col(a.frame, 2), Col(b.frame, 2)) >= 0.0) {
    *start = Wrap(phi + b.a0);
  } else {
    *start = Wrap(phi - b.a0 - b.angle);
  }
  *sweep = b.angle;
}

// A uv line entity from p to q (owned curve).
bool UvLine(const JsPoint2& p, const JsPoint2& q, JsGeomEnt* ent) {
  JsNurbCurv* c = nullptr;
  const double a[2] = {p.u, p.v}, b[2] = {q.u, q.v};
  // Leaves ent untouched on failure, so a caller has only the earlier entities to release.
  if (MakeLine(a, b, 2, &c) != 0 || !c) return false;
  *ent = JsGeomEnt{};
  ent->kind = JK_ENT_UVCURVE;
  ent->crv = c;
  ent->srf = nullptr;
  ent->ref = nullptr;
  ent->id = -1;
  ent->id2 = -1;
  return true;
}

// Whether the surface's u runs along the axis at uv.
bool UAlongAxis(const JsNurbSurf* s, const JsPoint2& uv, const JsPoint& axis, bool* uAxis) {
  JsEvalSurf ev{};
  // The test below compares the cosines of su and sv with the axis, multiplied through by both
  // lengths. Parameter speed thus has no influence and a vanishing partial causes no division by
  // zero.
  if (!EvalSrf(s, uv.u, uv.v, 1, &ev)) return false;
  *uAxis = std::fabs(dot(ev.su, axis)) * norm(ev.sv) > std::fabs(dot(ev.sv, axis)) * norm(ev.su);
  return true;
}

// The surface's point at uv with the angular coordinate replaced by bound.
bool NearBound(const JsNurbSurf* s, JsPoint2 uv, bool uAxis, double bound, const JsPoint& p, double tol) {
  (uAxis ? uv.v : uv.u) = bound;
  // uv is the function's own copy, so the caller's projected parameters survive the replacement.
  // Comparing points rather than parameters makes the test hold whichever side of a seam the
  // projection chose.
  JsEvalSurf ev{};
  return EvalSrf(s, uv.u, uv.v, 0, &ev) && norm(ev.pnt - p) <= tol;
}

void Release(int n, JsGeomEnt* img) {
  for (int i = 0; i < n; ++i) {
    if (img[i].crv) JkCrvFree(&img[i].crv);
  }
}

}  // namespace

int JkNrb2CylSeg(const JsNurbSurf* srf, JsCylSeg* seg) {
  return Op("JkNrb2CylSeg", Out(seg)).run([&](const Op& op) -> int {
    if (!op.given(srf) || !op.out(seg)) return 1;
    double r = 0.0;
    JsPoint p0{}, p1{};
    int curved = 0;
    const int st = CylinderGeom(srf, 0, &r, &p0, &p1, &curved);
    // Only "not a cylinder" keeps its own code, so that callers can tell it from a failure.
    if (st != 0) return st == JK_GEOM_NOT_FOUND ? JK_GEOM_NOT_FOUND : 1;
    const bool uAxis = curved == 2;
    const double ur[2] = {srf->uk.t0, srf->uk.t1}, vr[2] = {srf->vk.t0, srf->vk.t1};
    const double* ax = uAxis ? ur : vr;
    const double* an = uAxis ? vr : ur;
    auto at = [&](double axial, double ang, int nder, JsEvalSurf* ev) {
      return uAxis ? EvalSrf(srf, axial, ang, nder, ev) : EvalSrf(srf, ang, axial, nder, ev);
    };
    const double mid = 0.5 * (an[0] + an[1]);
    JsEvalSurf es{}, ee{}, e0{}, e1{};
    // The two mid-angle points give the axial direction and length; the two points at the axial
    // start give the angular ends.
    if (!at(ax[0], mid, 1, &es) || !at(ax[1], mid, 0, &ee) || !at(ax[0], an[0], 0, &e0) || !at(ax[0], an[1], 0, &e1)) {
      return op.fail(kGeomBadSurf, "evaluation");
    }
    JsPoint z = p1 - p0;
    if (!unit(z)) return JK_GEOM_NOT_FOUND;
    // p0 to p1 may run against the axial parameter. Turning z here makes column 2 follow that
    // parameter and keeps h1 from coming out negative.
    if (dot(ee.pnt - es.pnt, z) < 0.0) z = -z;
    JsCylSeg s{};
    // The origin is the axis point level with the axial start, which is why h0 can simply be 0.
    const JsPoint o = p0 + dot(es.pnt - p0, z) * z;
    // Column 0 is whatever perp yields, not the surface's own start direction, so a0 means
    // something only together with this frame.
    const JsPoint x = perp(z), y = cross(z, x);
    SetCol(s.frame, 0, x);
    SetCol(s.frame, 1, y);
    SetCol(s.frame, 2, z);
    SetCol(s.frame, 3, o);
    s.frame[15] = 1.0;
    s.radius = r;
    s.h0 = 0.0;
    s.h1 = dot(ee.pnt - es.pnt, z);
    s.layout = uAxis ? 1 : 0;
    const JsPoint dAng = uAxis ? es.sv : es.su;
    const JsPoint radial = es.pnt - o;
    // cross(z, radial) is the right-handed tangent, so the sign tells whether the angular
    // parameter turns with or against it.
    s.sense = dot(dAng, cross(z, radial)) >= 0.0 ? kJkCylSenseCcw : kJkCylSenseCw;
    const double ts = AngleIn(s.frame, e0.pnt), te = AngleIn(s.frame, e1.pnt);
    // The extent is stored right-handed whatever the sense, so a left-handed surface starts at its
    // high bound: running from angle 3 down to 1 gives a0 = 1 and angle = 2.
    s.a0 = s.sense == kJkCylSenseCcw ? ts : te;
    s.angle = Wrap(s.sense == kJkCylSenseCcw ? te - ts : ts - te);
    // On a full turn both ends fall on one point and the difference wraps to 0; this restores the
    // 2 pi.
    if (s.angle <= kAngEps) s.angle = kTwoPi;
    *seg = s;
    return 0;
  });
}

int CylSegChkMrg(double tol, const JsCylSeg* a, const JsCylSeg* b, int opt, int* mergeable) {
  (void)opt;
  // Cleared before any check, so a failed call also reads as not mergeable.
  if (mergeable) *mergeable = 0;
  return Op("CylSegChkMrg", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(a, b) || !op.out(mergeable) || !op.tol(tol)) return 1;
    const JsPoint za = Col(a->frame, 2), zb = Col(b->frame, 2);
    // The sine of the angle between the axes times this length is the drift across the segment: a
    // tilt of 1e-5 over length 100 gives 1e-3. The cross product's length is the same for opposed
    // axes, so those qualify too.
    const double scale = std::max({1.0, a->radius, b->radius, a->h1 - a->h0, b->h1 - b->h0});
    const JsPoint d = Col(b->frame, 3) - Col(a->frame, 3);
    // Only the offset across the axis counts. A shift along it is allowed, and neither axial nor
    // angular gaps are examined, so a merge may bridge them.
    const double off = norm(d - dot(d, za) * za);
    *mergeable = norm(cross(za, zb)) * scale <= tol && off <= tol && std::fabs(a->radius - b->radius) <= tol ? 1 : 0;
    return 0;
  });
}

int CylSegMerge(double tol, const JsCylSeg* a, const JsCylSeg* b, int opt, JsCylSeg* out) {
  return Op("CylSegMerge", Out(out)).run([&](const Op& op) -> int {
    if (!op.given(a, b) || !op.out(out)) return 1;
    int ok = 0;
    if (CylSegChkMrg(tol, a, b, opt, &ok) != 0) return 1;
    if (!ok) return op.fail(kGeomNoMeet, "segments on different cylinders");
    // Both inputs are copied because out may be one of them. Starting from a's copy gives the
    // result a's frame, radius, sense and layout.
    const JsCylSeg sa = *a, sb = *b;
    JsCylSeg m = sa;
    // Axial extents along a's axis.
    const JsPoint za = Col(sa.frame, 2), zb = Col(sb.frame, 2);
    const double base = dot(Col(sb.frame, 3) - Col(sa.frame, 3), za);
    const double sgn = dot(za, zb) >= 0.0 ? 1.0 : -1.0;
    // With opposed axes b0 and b1 come out in reverse order, hence the min and max over both. If a
    // spans 0..2 and an opposed b of heights 0..3 starts at 5, b covers 5..2 and the union is
    // 0..5.
    const double b0 = base + sgn * sb.h0, b1 = base + sgn * sb.h1;
    m.h0 = std::min({sa.h0, b0, b1});
    m.h1 = std::max({sa.h1, b0, b1});
    // Angular extents on the circle.
    double bs = 0.0, bw = 0.0;
    ArcInFrame(sa, sb, &bs, &bw);
    const double as = sa.a0, aw = sa.angle;
    // d is how far b starts after a going right-handed, e how far a starts after b.
    const double d = Wrap(bs - as), e = Wrap(as - bs);
    double start = as, sweep = aw;
    if (d <= aw + kAngEps) {
      // b starts inside a: a from 0 by 1 and b from 0.5 by 1 give a sweep of 1.5. The max keeps
      // a's sweep when b lies wholly within it.
      sweep = std::max(aw, d + bw);
    } else if (e <= bw + kAngEps) {
      start = bs;
      sweep = std::max(bw, e + aw);
    } else if (d + bw <= e + aw) {
      // The arcs are apart, so one gap must be covered, and the shorter cover wins. For a from 0
      // by 1 and b from 4 by 1, starting at a needs 5 but starting at b needs 3.283, so b's start
      // is taken.
      sweep = d + bw;
    } else {
      start = bs;
      sweep = e + aw;
    }
    if (sweep >= kTwoPi - kAngEps) {
      start = as;
      sweep = kTwoPi;
    }
    m.a0 = Wrap(start);
    m.angle = sweep;
    *out = m;
    return 0;
  });
}

int JkCylSeg2Nrb(double tol, const JsCylSeg* seg, JsNurbSurf** out) {
  (void)tol;
  return Op("JkCylSeg2Nrb", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.given(seg) || !op.out(out)) return 1;
    *out = nullptr;
    // Written as negated comparisons so that a NaN is refused as well. The angle may exceed a full
    // turn by kAngEps, and the min below takes that excess off.
    if (!(seg->radius > 0.0) || !(seg->h1 > seg->h0) || !(seg->angle > 0.0) || seg->angle > kTwoPi + kAngEps) {
      return op.fail(kGeomDegenerate, "segment");
    }
    const JsPoint x = Col(seg->frame, 0), z = Col(seg->frame, 2), o = Col(seg->frame, 3);
    // The profile is the ruling at angle 0, running from h0 to h1; revolving it from a0 to a0 +
    // angle puts it in place. The segment's sense and layout are not read, so a surface read with
    // u around the axis comes back with u along it.
    const JsPoint q0 = o + seg->radius * x + seg->h0 * z, q1 = o + seg->radius * x + seg->h1 * z;
    JsNurbCurv* profile = nullptr;
    if (MakeLine(&q0, &q1, 3, &profile) != 0 || !profile) return 1;
    JsRevDef def{};
    def.origin = o;
    def.axis = z;
    def.profile = profile;
    def.a0 = seg->a0;
    def.a1 = seg->a0 + std::min(seg->angle, kTwoPi);
    JsNurbSurf* s = nullptr;
    const int st = JkNrbMkSrf(6, &def, &s);
    // Freed before the status is looked at, so the failure path does not leak the profile.
    JkCrvFree(&profile);
    if (st != 0 || !s) return 1;
    s->kind = JK_SRF_CYLINDER;
    if (seg->angle >= kTwoPi - kAngEps) s->vk.closed = 1;
    *out = s;
    return 0;
  });
}

int CylLinePreImg(const JsNurbSurf* srf, const double* frame, const JsNurbCurv* line, double tol, int flag, int* n,
                  JsGeomEnt img[2]) {
  (void)flag;
  if (n) *n = 0;
  return Op("CylLinePreImg", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(srf, frame, line) || !op.out(n, img) || !op.tol(tol)) return 1;
    JsEvalCurv c0{}, c1{};
    if (!EvalCrv(line, line->kv.t0, 0, &c0) || !EvalCrv(line, line->kv.t1, 0, &c1)) {
      return op.fail(kGeomBadCurve, "evaluation");
    }
    JsPoint2 uv0{}, uv1{};
    JsPoint f0{}, f1{};
    double d0 = 0.0, d1 = 0.0;
    // Only the two ends are projected and tested, so the caller must pass a curve that is straight
    // between them.
    if (DistPntSrf(&c0.pnt, srf, 0, &uv0, &f0, &d0) != 0 || DistPntSrf(&c1.pnt, srf, 0, &uv1, &f1, &d1) != 0) return 1;
    if (d0 > tol || d1 > tol) return op.fail(kGeomNotFound, "line off the surface");
    bool uAxis = true;
    if (!UAlongAxis(srf, uv0, Col(frame, 2), &uAxis)) return op.fail(kGeomBadSurf, "evaluation");
    const JsKnotVec& kAng = uAxis ? srf->vk : srf->uk;
    const double lo = kAng.t0, hi = kAng.t1;
    // A seam line can project to either bound, and its two ends to different ones, so each end is
    // tried against both.
    if (kAng.closed && (NearBound(srf, uv0, uAxis, lo, c0.pnt, tol) || NearBound(srf, uv0, uAxis, hi, c0.pnt, tol)) &&
        (NearBound(srf, uv1, uAxis, lo, c1.pnt, tol) || NearBound(srf, uv1, uAxis, hi, c1.pnt, tol))) {
      // Each image keeps the projected axial coordinates and takes its angular one from the bound,
      // so both run as the line does.
      for (int k = 0; k < 2; ++k) {
        JsPoint2 p = uv0, q = uv1;
        (uAxis ? p.v : p.u) = k == 0 ? lo : hi;
        (uAxis ? q.v : q.u) = k == 0 ? lo : hi;
        if (!UvLine(p, q, &img[k])) {
          // When the second image fails, the first is released here; n is still 0, so the caller
          // would not know to free it.
          Release(k, img);
          return 1;
        }
      }
      *n = 2;
      return 0;
    }
    // One ruling: both ends at one angular coordinate.
    double& a0 = uAxis ? uv0.v : uv0.u;
    double& a1 = uAxis ? uv1.v : uv1.u;
    // The two projections of a true ruling differ only by noise, and their mean gives an exact iso
    // line. Re-evaluating both ends there refuses a line joining two rulings, since the mean then
    // moves its ends off by more than tol.
    const double mean = 0.5 * (a0 + a1);
    JsPoint2 mid0 = uv0, mid1 = uv1;
    (uAxis ? mid0.v : mid0.u) = mean;
    (uAxis ? mid1.v : mid1.u) = mean;
    JsEvalSurf e0{}, e1{};
    if (!EvalSrf(srf, mid0.u, mid0.v, 0, &e0) || !EvalSrf(srf, mid1.u, mid1.v, 0, &e1)) return 1;
    if (norm(e0.pnt - c0.pnt) > tol || norm(e1.pnt - c1.pnt) > tol) return op.fail(kGeomNotFound, "not a ruling");
    if (!UvLine(mid0, mid1, &img[0])) return 1;
    *n = 1;
    return 0;
  });
}

int CylSegCirPreImg(double tol, const JsNurbSurf* srf, const JsCylSeg* seg, const JsNurbCurv* crv, int* n,
                    JsGeomEnt img[2]) {
  if (n) *n = 0;
  return Op("CylSegCirPreImg", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(srf, seg, crv) || !op.out(n, img) || !op.tol(tol)) return 1;
    const JsPoint z = Col(seg->frame, 2), o = Col(seg->frame, 3);
    // Every sample at the segment's radius and at one height.
    constexpr int kSamples = 8;
    double h = 0.0;
    JsEvalCurv cs{}, ce{};
    for (int i = 0; i <= kSamples; ++i) {
      const double t = crv->kv.t0 + (crv->kv.t1 - crv->kv.t0) * i / kSamples;
      JsEvalCurv ev{};
      if (!EvalCrv(crv, t, 1, &ev)) return op.fail(kGeomBadCurve, "evaluation");
      const JsPoint rel = ev.pnt - o;
      const double hi = dot(rel, z);
      if (i == 0) h = hi;
      // The first sample sets the height the others must share. This also refuses a curve that
      // winds along the cylinder at the right radius.
      if (std::fabs(hi - h) > tol || std::fabs(norm(rel - hi * z) - seg->radius) > tol) return JK_GEOM_NOT_FOUND;
      if (i == 0) cs = ev;
      if (i == kSamples) ce = ev;
    }
    JsPoint2 uv0{}, uv1{};
    JsPoint f{};
    double d0 = 0.0, d1 = 0.0;
    if (DistPntSrf(&cs.pnt, srf, 0, &uv0, &f, &d0) != 0 || DistPntSrf(&ce.pnt, srf, 0, &uv1, &f, &d1) != 0) return 1;
    if (d0 > tol || d1 > tol) return JK_GEOM_NOT_FOUND;
    bool uAxis = true;
    if (!UAlongAxis(srf, uv0, z, &uAxis)) return op.fail(kGeomBadSurf, "evaluation");
    JsEvalSurf es{};
    if (!EvalSrf(srf, uv0.u, uv0.v, 1, &es)) return op.fail(kGeomBadSurf, "evaluation");
    // The starting tangent against the angular partial tells whether the curve runs with the
    // growing parameter.
    const bool ahead = dot(cs.deriv[0], uAxis ? es.sv : es.su) > 0.0;
    const JsKnotVec& kAng = uAxis ? srf->vk : srf->uk;
    double s0 = uAxis ? uv0.v : uv0.u, s1 = uAxis ? uv1.v : uv1.u;
    if (kAng.closed) {
      // A point on the seam belongs to both bounds, so the direction chooses. Over [0, 2 pi] a
      // full circle running ahead goes from 0 to 2 pi; without this both ends could project to the
      // same bound and the image would have no length. Testing the low bound is enough, as the
      // high one is the same place.
      if (NearBound(srf, uv0, uAxis, kAng.t0, cs.pnt, tol)) s0 = ahead ? kAng.t0 : kAng.t1;
      if (NearBound(srf, uv1, uAxis, kAng.t0, ce.pnt, tol)) s1 = ahead ? kAng.t1 : kAng.t0;
    }
    // One shared axial value makes the image an exact iso line despite projection noise at the
    // ends.
    const double axial = 0.5 * ((uAxis ? uv0.u : uv0.v) + (uAxis ? uv1.u : uv1.v));
    const JsPoint2 p = uAxis ? JsPoint2{axial, s0} : JsPoint2{s0, axial};
    const JsPoint2 q = uAxis ? JsPoint2{axial, s1} : JsPoint2{s1, axial};
    if (!UvLine(p, q, &img[0])) return 1;
    *n = 1;
    return 0;
  });
}

int Calc3dConParam(const JsNurbCurv* crv, const JsPoint* dir, const JsPoint* pnt, double tol, double* t) {
  return Op("Calc3dConParam", Out(t)).run([&](const Op& op) -> int {
    if (!op.given(crv, dir, pnt) || !op.out(t) || !op.tol(tol)) return 1;
    JsPoint d = *dir;
    if (!unit(d)) return op.fail(kGeomZeroVec);
    const double t0 = crv->kv.t0, t1 = crv->kv.t1;
    bool bad = false;
    auto dist = [&](double s) {
      JsEvalCurv ev{};
      if (!EvalCrv(crv, s, 0, &ev)) {
        // The lambda can only return a distance, so a failure is noted in bad and reported after
        // the loops; the infinity keeps that sample from winning.
        bad = true;
        return static_cast<double>(INFINITY);
      }
      const JsPoint rel = ev.pnt - *pnt;
      return norm(rel - dot(rel, d) * d);
    };
    constexpr int kSamples = 128;
    double f[kSamples + 1];
    for (int i = 0; i <= kSamples; ++i) f[i] = dist(t0 + (t1 - t0) * i / kSamples);
    if (bad) return op.fail(kGeomBadCurve, "evaluation");
    double best = INFINITY, bestT = t0;
    for (int i = 0; i <= kSamples; ++i) {
      // Only samples no higher than their neighbours are refined; an end has one neighbour and can
      // qualify. Refining every dip, not just the lowest sample, matters because a narrow one may
      // go deeper between samples.
      if ((i > 0 && f[i - 1] < f[i]) || (i < kSamples && f[i + 1] < f[i])) continue;
      // Golden-section search over the neighbouring steps.
      double lo = t0 + (t1 - t0) * std::max(0, i - 1) / kSamples;
      double hi = t0 + (t1 - t0) * std::min(kSamples, i + 1) / kSamples;
      const double g = 0.5 * (std::sqrt(5.0) - 1.0);
      // Each step keeps about 0.618 of the bracket, so 80 steps exhaust double precision even if
      // the width test is never met.
      for (int k = 0; k < 80 && hi - lo > 1e-15 * (1.0 + std::fabs(hi)); ++k) {
        const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
        if (dist(m1) <= dist(m2))
          hi = m2;
        else
          lo = m1;
      }
      const double s = 0.5 * (lo + hi), fs = dist(s);
      // The strict comparison keeps the lowest parameter when several dips are equally near.
      if (fs < best) best = fs, bestT = s;
    }
    // Checked again because the search evaluated points the sampling had not.
    if (bad) return op.fail(kGeomBadCurve, "evaluation");
    if (!(best <= tol)) return JK_GEOM_NOT_FOUND;
    *t = bestT;
    return 0;
  });
}

int JkPlaneMerge(double tol, double angTol, const JsPlaneDef* a, const JsPlaneDef* b, JsPlaneDef* out) {
  return Op("JkPlaneMerge", Out(out)).run([&](const Op& op) -> int {
    if (!op.given(a, b) || !op.out(out) || !op.tol(tol)) return 1;
    if (!(angTol >= 0.0)) return op.fail(kGeomTolerance, "angular tolerance");
    auto col = [](const JsPlaneDef& p, int c) { return JsPoint{p.frame.m[0][c], p.frame.m[1][c], p.frame.m[2][c]}; };
    const JsPlaneDef pa = *a, pb = *b;
    const JsPoint xa = col(pa, 0), ya = col(pa, 1), oa = col(pa, 3);
    JsPoint na{}, nb{};
    if (!unitCross(xa, ya, na) || !unitCross(col(pb, 0), col(pb, 1), nb)) return op.fail(kGeomDegenerate, "plane");
    // angTol bounds 1 - |cos|, not an angle: a tilt of 1 degree gives about 1.5e-4. The absolute
    // value lets opposed normals merge, and the result keeps a's side.
    if (1.0 - std::fabs(dot(na, nb)) > angTol || std::fabs(dot(col(pb, 3) - oa, na)) > tol) return 2;
    // Coordinates of b's corners in a's (possibly oblique) axes.
    const double g11 = dot(xa, xa), g12 = dot(xa, ya), g22 = dot(ya, ya), det = g11 * g22 - g12 * g12;
    if (!(std::fabs(det) > 0.0)) return op.fail(kGeomDegenerate, "plane axes");
    // Starting from a's own rectangle ensures that the result covers a, whatever b adds.
    double umin = 0.0, umax = pa.width, vmin = 0.0, vmax = pa.height;
    const JsPoint ob = col(pb, 3), xb = col(pb, 0), yb = col(pb, 1);
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) {
        const JsPoint p = ob + (i * pb.width) * xb + (j * pb.height) * yb - oa;
        const double r1 = dot(p, xa), r2 = dot(p, ya);
        // Solves p = u xa + v ya from the two dot products, so the axes need be neither unit nor
        // perpendicular. With xa = (2,0,0), ya = (0,1,0) and p = (4,3,0), det is 4, r1 is 8 and r2
        // is 3, giving u = 2 and v = 3.
        const double u = (g22 * r1 - g12 * r2) / det, v = (g11 * r2 - g12 * r1) / det;
        umin = std::min(umin, u);
        umax = std::max(umax, u);
        vmin = std::min(vmin, v);
        vmax = std::max(vmax, v);
      }
    }
    JsPlaneDef m = pa;
    // Extents count in multiples of a's axis vectors. If a is 4 wide and b reaches from -1 to 3,
    // the origin steps back by one xa and the width becomes 5.
    const JsPoint o = oa + umin * xa + vmin * ya;
    m.frame.m[0][3] = o.x;
    m.frame.m[1][3] = o.y;
    m.frame.m[2][3] = o.z;
    m.frame.ident = 0;
    m.width = umax - umin;
    m.height = vmax - vmin;
    *out = m;
    return 0;
  });
}

int JkMat4Rotate(const JsPoint* pnt, const JsPoint* dir, double angle, double* m4) {
  return Op("JkMat4Rotate", Out(m4, 16)).run([&](const Op& op) -> int {
    if (!op.given(pnt, dir) || !op.out(m4) || !op.point(pnt)) return 1;
    const double d[3] = {dir->x, dir->y, dir->z};
    double r[16];
    if (JkMat4Rot(d, angle, r) != 0) return 1;
    // p' = R (p - c) + c: the translation c - R c.
    const double c[3] = {pnt->x, pnt->y, pnt->z};
    // A quarter turn about z through (1,0,0) takes c to (0,1,0), so the translation is (1,-1,0)
    // and c stays where it was.
    for (int i = 0; i < 3; ++i) r[4 * i + 3] = c[i] - (r[4 * i] * c[0] + r[4 * i + 1] * c[1] + r[4 * i + 2] * c[2]);
    std::copy(r, r + 16, m4);
    return 0;
  });
}
