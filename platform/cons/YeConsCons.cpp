// The residuals of each constraint and dimension kind, and the makers that
// check the geometry they are given.
#include "cons/YeConsCons.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "cons/ConsErr.h"

namespace YeCons {

namespace {

// Turns each constraint and dimension into residuals that are zero when it is met, computed from
// the current coordinates of its geometry. The makers at the end check for null and for the right
// kinds before they construct anything, and the residual code relies on that: it casts without
// testing again. Constraints attach themselves to their system and detach when destroyed. A
// deleted geometry leaves a null entry behind, so Live must hold before Residual is called.
struct V3 {
  double x, y, z;
};
V3 Of(const JsPoint& p) { return {p.x, p.y, p.z}; }
V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 Scale(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Len(V3 a) { return std::sqrt(Dot(a, a)); }

int KindOf(const Prf3GeomDcm* g) { return g ? g->identityYe() : 0; }
// The cast is unchecked; callers must know that g is a point.
V3 PointOf(const Prf3GeomDcm* g) { return Of(static_cast<const Prf3Point*>(g)->GetDef()); }

// Offset of p from the unbounded line (its part normal to the line).
V3 OffLine(V3 p, const Prf3Line* l) {
  V3 a = Of(l->GetBeg()->GetDef());
  V3 u = Of(l->GetDir());
  V3 d = Sub(p, a);
  // Dot(d, u) is a length along the line only because u has length 1. For a line from the origin
  // along x and p = (3, 4, 0), the part along is 3 and the result (0, 4, 0). A line of zero length
  // has a zero direction, so the result is then the offset from its begin point.
  return Sub(d, Scale(u, Dot(d, u)));
}

// Signed: positive on the side the normal points to, which gives the point-on-plane residual a
// change of sign at the plane.
double PlaneDist(V3 p, const Prf3Plane* pl) { return Dot(Sub(p, Of(pl->Origin())), Of(pl->Normal())); }

// Distance between two geometries a distance dimension accepts (-1 for a
// pair it does not).
double Distance(const Prf3GeomDcm* a, const Prf3GeomDcm* b) {
  int ka = KindOf(a), kb = KindOf(b);
  // These two swaps put the pair in the order point, line, plane, so fewer cases remain below.
  // Each recurses once at most; two planes are not swapped and end at -1.
  if (ka == kC3GmLine && kb == kC3GmPoint) return Distance(b, a);
  if (ka == kC3GmPlane && kb != kC3GmPlane) return Distance(b, a);
  V3 p = ka == kC3GmPoint  ? PointOf(a)
         : ka == kC3GmLine ? Of(static_cast<const Prf3Line*>(a)->GetBeg()->GetDef())
                           : V3{};
  if (ka != kC3GmPoint && ka != kC3GmLine) return -1.0;
  if (kb == kC3GmPoint)
    return ka == kC3GmPoint ? Len(Sub(p, PointOf(b))) : Len(OffLine(PointOf(b), static_cast<const Prf3Line*>(a)));
  // For two lines, p is the begin point of the first and the second is unbounded, so swapping
  // lines that are not parallel can change the result.
  if (kb == kC3GmLine) return Len(OffLine(p, static_cast<const Prf3Line*>(b)));
  // Unsigned, so a distance of 5 is met on either side of the plane.
  if (kb == kC3GmPlane) return std::fabs(PlaneDist(p, static_cast<const Prf3Plane*>(b)));
  return -1.0;
}

// Must accept just the pairs Distance can measure: a pair let through by mistake would give a
// constant -1 there, and a residual that never moves.
int DistPair(const Prf3GeomDcm* a, const Prf3GeomDcm* b) {
  auto ok = [](int k) { return k == kC3GmPoint || k == kC3GmLine || k == kC3GmPlane; };
  return ok(KindOf(a)) && ok(KindOf(b)) && !(KindOf(a) == kC3GmPlane && KindOf(b) == kC3GmPlane);
}

// The -1 for kinds without a radius doubles as the kind test in CreateDimRad.
double RadiusOf(const Prf3GeomDcm* g) {
  switch (KindOf(g)) {
    case kC3GmCircle:
    case kC3GmArc: return static_cast<const Prf3Round*>(g)->GetRad();
    case kC3GmSphere: return static_cast<const Prf3Sphere*>(g)->GetRad();
    case kC3GmCylinder: return static_cast<const Prf3Cylinder*>(g)->GetRad();
    default: return -1.0;
  }
}

}  // namespace

Prf3Cons::Prf3Cons(Prf3Sys* sys, int kind, std::vector<Prf3GeomDcm*> geometry)
    : sys_(sys), kind_(kind), geom_(std::move(geometry)) {
  // For a Prf3Dim this runs before its value and plane are set, and a virtual call made from
  // Attach would reach the Prf3Cons versions.
  if (sys_) sys_->Attach(this);
}

Prf3Cons::~Prf3Cons() {
  // DropSys clears sys_, which keeps a constraint that outlives its system from calling into it
  // here.
  if (sys_) sys_->Detach(this);
}

int Prf3Cons::IsSolved() const {
  return status_ == kC3AlnOver || status_ == kC3AlnUnder || status_ == kC3AlnWell || status_ == kC3AlnWeak;
}

int Prf3Cons::Live() const {
  return std::all_of(geom_.begin(), geom_.end(), [](const Prf3GeomDcm* g) { return g != nullptr; });
}

void Prf3Cons::DropGeom(const Prf3GeomDcm* g) {
  // Entries are nulled, not erased, because Residual finds its operands by position. A geometry
  // named twice is cleared in both places.
  for (Prf3GeomDcm*& e : geom_)
    if (e == g) e = nullptr;
}

// Must agree with what Residual writes for each kind, since out has to hold this many values.
int Prf3Cons::Rows() const {
  switch (kind_) {
    case kC3ConsPerpendicular:
    case kC3ConsPntOnPlane: return 1;
    case kC3ConsPntOnRound: return 2;
    default: return 3;
  }
}

void Prf3Cons::Residual(double* out) const {
  const Prf3GeomDcm* a = geom_[0];
  // Needs two entries. Prf3Dim overrides this function, and a radius dimension has only one.
  const Prf3GeomDcm* b = geom_[1];
  switch (kind_) {
    case kC3ConsCoincident: {
      V3 d = Sub(PointOf(a), PointOf(b));
      out[0] = d.x, out[1] = d.y, out[2] = d.z;
      return;
    }
    case kC3ConsParallel:
    case kC3ConsPerpendicular: {
      // Unit directions make the residuals below independent of how long the lines are.
      V3 u = Of(static_cast<const Prf3Line*>(a)->GetDir()), w = Of(static_cast<const Prf3Line*>(b)->GetDir());
      if (kind_ == kC3ConsPerpendicular) {
        out[0] = Dot(u, w);
        return;
      }
      // The cross product also vanishes for opposite directions, so lines running against each
      // other count as parallel.
      V3 c = Cross(u, w);
      out[0] = c.x, out[1] = c.y, out[2] = c.z;
      return;
    }
    case kC3ConsPntOnRound: {
      const auto* r = static_cast<const Prf3Round*>(b);
      V3 d = Sub(PointOf(a), Of(r->GetCen()->GetDef()));
      V3 n = Of(r->GetAxis());
      // First the height above the circle's plane, then the distance from the axis less the
      // radius. With centre at the origin, axis z, radius 5 and point (3, 4, 2), the rows are 2
      // and 0.
      out[0] = Dot(d, n);
      out[1] = Len(Sub(d, Scale(n, Dot(d, n)))) - r->GetRad();
      return;
    }
    case kC3ConsPntOnLine: {
      V3 d = OffLine(PointOf(a), static_cast<const Prf3Line*>(b));
      out[0] = d.x, out[1] = d.y, out[2] = d.z;
      return;
    }
    case kC3ConsPntOnPlane: out[0] = PlaneDist(PointOf(a), static_cast<const Prf3Plane*>(b)); return;
    default:
      for (int i = 0; i < Rows(); ++i) out[i] = 0.0;
  }
}

Prf3Dim::Prf3Dim(Prf3Sys* sys, int kind, double value, int flag, std::vector<Prf3GeomDcm*> geometry,
                 const JsMat3* plane)
    : Prf3Cons(sys, kind, std::move(geometry)), value_(value), flag_(flag), plane_(plane ? *plane : JsMat3{}) {}

void Prf3Dim::Residual(double* out) const {
  switch (kind_) {
    case kC3DimDist: out[0] = Distance(geom_[0], geom_[1]) - value_; return;
    case kC3DimRad: out[0] = RadiusOf(geom_[0]) - value_; return;
    default: {
      V3 n = {plane_.m[0][2], plane_.m[1][2], plane_.m[2][2]};
      double ln = Len(n);
      // A matrix whose third column is zero gives no normal; the z axis is used instead of
      // dividing by zero.
      n = ln > 0.0 ? Scale(n, 1.0 / ln) : V3{0.0, 0.0, 1.0};
      V3 u = Of(static_cast<const Prf3Line*>(geom_[0])->GetDir());
      V3 w = Of(static_cast<const Prf3Line*>(geom_[1])->GetDir());
      // Removing the part along n projects both directions into the plane. They need no rescaling,
      // as atan2 depends only on the ratio of its arguments.
      u = Sub(u, Scale(n, Dot(u, n)));
      w = Sub(w, Scale(n, Dot(w, n)));
      // The measured angle lies between 0 and pi and has no sense of rotation. With normal z,
      // directions (1, 0, 0) and (1, 1, 1) scaled to length 1 measure pi/4. A value outside that
      // range cannot be met.
      out[0] = std::atan2(Len(Cross(u, w)), Dot(u, w)) - value_;
    }
  }
}

Prf3Dim* CreateDimDist(Prf3Sys* sys, double value, int flag, Prf3GeomDcm* first, Prf3GeomDcm* second) {
  if (!sys || !first || !second) return ConsErrLog(kConsErrNullArg, "CreateDimDist"), nullptr;
  if (!DistPair(first, second)) return ConsErrLog(kConsErrKind, "CreateDimDist", KindOf(second)), nullptr;
  return new (std::nothrow) Prf3Dim(sys, kC3DimDist, value, flag, {first, second}, nullptr);
}

Prf3Dim* CreateDimRad(Prf3Sys* sys, double value, int flag, Prf3GeomDcm* geometry) {
  if (!sys || !geometry) return ConsErrLog(kConsErrNullArg, "CreateDimRad"), nullptr;
  if (RadiusOf(geometry) < 0.0) return ConsErrLog(kConsErrKind, "CreateDimRad", KindOf(geometry)), nullptr;
  return new (std::nothrow) Prf3Dim(sys, kC3DimRad, value, flag, {geometry}, nullptr);
}

Prf3Dim* CreateDimAng(Prf3Sys* sys, int, double value, int flag, Prf3GeomDcm* first, Prf3GeomDcm* second,
                      const JsMat3& plane) {
  if (!sys || !first || !second) return ConsErrLog(kConsErrNullArg, "CreateDimAng"), nullptr;
  for (const Prf3GeomDcm* g : {first, second})
    if (KindOf(g) != kC3GmLine) return ConsErrLog(kConsErrKind, "CreateDimAng", KindOf(g)), nullptr;
  return new (std::nothrow) Prf3Dim(sys, kC3DimAng, value, flag, {first, second}, &plane);
}

Prf3Cons* YeConsCreateCons(Prf3Sys* sys, int, JeC3PrfConsType kind, Prf3GeomDcm** geometry, JsPoint*) {
  if (!sys || !geometry || !geometry[0] || !geometry[1])
    return ConsErrLog(kConsErrNullArg, "YeConsCreateCons"), nullptr;
  // Order matters here, unlike in CreateDimDist: for the point-on kinds the point must come first,
  // since Residual casts by position.
  int k0 = KindOf(geometry[0]), k1 = KindOf(geometry[1]);
  int ok = 0;
  switch (kind) {
    case kC3ConsCoincident: ok = k0 == kC3GmPoint && k1 == kC3GmPoint; break;
    case kC3ConsParallel:
    case kC3ConsPerpendicular: ok = k0 == kC3GmLine && k1 == kC3GmLine; break;
    case kC3ConsPntOnRound: ok = k0 == kC3GmPoint && (k1 == kC3GmCircle || k1 == kC3GmArc); break;
    case kC3ConsPntOnLine: ok = k0 == kC3GmPoint && k1 == kC3GmLine; break;
    case kC3ConsPntOnPlane: ok = k0 == kC3GmPoint && k1 == kC3GmPlane; break;
    default: return ConsErrLog(kConsErrKind, "YeConsCreateCons", static_cast<int>(kind)), nullptr;
  }
  if (!ok) return ConsErrLog(kConsErrKind, "YeConsCreateCons", k1), nullptr;
  return new (std::nothrow) Prf3Cons(sys, kind, {geometry[0], geometry[1]});
}

}  // namespace YeCons
