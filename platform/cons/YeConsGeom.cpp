// The solver's geometry: what each kind holds, owns, moves and offers to be
// dragged by.
#include "cons/YeConsGeom.h"

#include <cmath>

#include "geom/GeomRecords.h"

namespace YeCons {

namespace {

// p carried by a row-major 4x4 matrix; w 1 for a point, 0 for a direction.
void Carry(const double* m4, double* p, double w) {
  // Each result needs all three old coordinates, so they are gathered in q before p is
  // overwritten. With a first row of 1 0 0 10, x = 2 becomes 12 for a point and stays 2 for a
  // direction. The matrix's last row is not read.
  double q[3];
  for (int i = 0; i < 3; ++i) q[i] = m4[4 * i] * p[0] + m4[4 * i + 1] * p[1] + m4[4 * i + 2] * p[2] + m4[4 * i + 3] * w;
  for (int i = 0; i < 3; ++i) p[i] = q[i];
}

JsPoint Unit(JsPoint v) {
  double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector stays zero instead of becoming NaN, so callers can receive a direction of length
  // 0.
  if (l <= 0.0) return {0.0, 0.0, 0.0};
  return {v.x / l, v.y / l, v.z / l};
}

}  // namespace

Prf3GeomDcm::Prf3GeomDcm(Prf3Sys* sys) : sys_(sys) {
  if (sys_) sys_->Attach(this);
}

Prf3GeomDcm::~Prf3GeomDcm() {
  // Runs after the derived destructor, so parts a geometry owns have been deleted, and have
  // detached themselves, before it does.
  if (sys_) sys_->Detach(this);
}

void Prf3GeomDcm::NotifyChanged() { mod_ = 1; }

int Prf3GeomDcm::Transform(const double* m4) {
  if (!m4) return 1;
  // Moves a geometry by moving what it owns. A kind that stores coordinates or directions itself
  // must override this and carry them too.
  std::vector<Prf3GeomDcm*> parts;
  Parts(parts);
  for (Prf3GeomDcm* p : parts) p->Transform(m4);
  mod_ = 1;
  return 0;
}

JeC3AlnStatus Prf3GeomDcm::GetStatusYe() const { return static_cast<JeC3AlnStatus>(status_); }
int Prf3GeomDcm::IsMod() const { return mod_; }
void Prf3GeomDcm::ClearModFlag() { mod_ = 0; }

void Prf3GeomDcm::Fix(int on) {
  fixed_ = on ? 1 : 0;
  // Until the next solve a fixed geometry counts as determined.
  if (fixed_ && status_ == kC3AlnUnconstrained) status_ = kC3AlnWell;
  // Takes back only the well status; a status such as over-constrained survives the release.
  if (!fixed_ && status_ == kC3AlnWell) status_ = kC3AlnUnconstrained;
}

int Prf3GeomDcm::IsFixed() const { return fixed_; }
Prf3GeomDcm* Prf3GeomDcm::GetCriticalPoint(int) const { return nullptr; }
int Prf3GeomDcm::NumCriticalPoint() const { return 0; }
void Prf3GeomDcm::SetNode(void* node) { node_ = node; }
void Prf3GeomDcm::OwnVars(std::vector<double*>&) {}
// A kind that owns child geometry must list it here, or Transform leaves the children where they
// were.
void Prf3GeomDcm::Parts(std::vector<Prf3GeomDcm*>&) const {}

Prf3Point::Prf3Point(Prf3Sys* sys, JsPoint p) : Prf3GeomDcm(sys), x_{p.x, p.y, p.z} {}

int Prf3Point::Transform(const double* m4) {
  if (!m4) return 1;
  Carry(m4, x_, 1.0);
  NotifyChanged();
  return 0;
}

Prf3GeomDcm* Prf3Point::GetCriticalPoint(int i) const { return i == 0 ? const_cast<Prf3Point*>(this) : nullptr; }

void Prf3Point::OwnVars(std::vector<double*>& out) {
  // Hands out addresses inside the point, so writing through them moves it directly. They are
  // valid only while the point lives, and such writes do not set the changed flag.
  for (double& v : x_) out.push_back(&v);
}

JsPoint Prf3Point::GetDef() const { return {x_[0], x_[1], x_[2]}; }

// Leaves the changed flag as it was, unlike Transform.
void Prf3Point::SetDef(const JsPoint& p) {
  x_[0] = p.x;
  x_[1] = p.y;
  x_[2] = p.z;
}

Prf3Line::Prf3Line(Prf3Sys* sys, Prf3Point* begin, Prf3Point* end) : Prf3GeomDcm(sys), beg_(begin), end_(end) {}

// The line owns both points: they must come from new and must not be shared with another owner, or
// they would be deleted twice.
Prf3Line::~Prf3Line() {
  delete beg_;
  delete end_;
}

Prf3GeomDcm* Prf3Line::GetCriticalPoint(int i) const {
  if (i == 0) return beg_;
  if (i == 1) return end_;
  return nullptr;
}

void Prf3Line::Parts(std::vector<Prf3GeomDcm*>& out) const {
  out.push_back(beg_);
  out.push_back(end_);
}

// Worked out from the points at each call, so it follows them as they move. It is zero when both
// points coincide.
JsPoint Prf3Line::GetDir() const {
  JsPoint a = beg_->GetDef(), b = end_->GetDef();
  return Unit({b.x - a.x, b.y - a.y, b.z - a.z});
}

// The normal is brought to unit length here because the point-on-round residual uses it as a unit
// axis.
Prf3Round::Prf3Round(Prf3Sys* sys, double radius, Prf3Point* centre, const JsPoint& normal)
    : Prf3GeomDcm(sys), cen_(centre), n_(Unit(normal)), r_(radius) {}

Prf3Round::~Prf3Round() { delete cen_; }

int Prf3Round::Transform(const double* m4) {
  if (!m4) return 1;
  double n[3] = {n_.x, n_.y, n_.z};
  // Weight 0 keeps the translation out of the normal. The base version then moves the centre, and
  // an arc's ends too, through the virtual Parts; the radius is not scaled.
  Carry(m4, n, 0.0);
  n_ = Unit({n[0], n[1], n[2]});
  return Prf3GeomDcm::Transform(m4);
}

// Offers the radius only: the centre's coordinates are the centre's own variables, and the normal
// is not offered.
void Prf3Round::OwnVars(std::vector<double*>& out) { out.push_back(&r_); }
void Prf3Round::Parts(std::vector<Prf3GeomDcm*>& out) const { out.push_back(cen_); }

Prf3Circle::Prf3Circle(Prf3Sys* sys, double radius, Prf3Point* centre, const JsPoint& normal)
    : Prf3Round(sys, radius, centre, normal) {}

Prf3GeomDcm* Prf3Circle::GetCriticalPoint(int i) const { return i == 0 ? GetCen() : nullptr; }

Prf3Arc::Prf3Arc(Prf3Sys* sys, double radius, Prf3Point* centre, const JsPoint& normal, Prf3Point* start,
                 Prf3Point* end)
    : Prf3Round(sys, radius, centre, normal), start_(start), end_(end) {}

// Only the two ends are deleted here; the base destructor deletes the centre.
Prf3Arc::~Prf3Arc() {
  delete start_;
  delete end_;
}

Prf3GeomDcm* Prf3Arc::GetCriticalPoint(int i) const {
  if (i == 0) return GetCen();
  if (i == 1) return start_;
  if (i == 2) return end_;
  return nullptr;
}

void Prf3Arc::Parts(std::vector<Prf3GeomDcm*>& out) const {
  // Without the base list the centre would stay behind when the arc is moved.
  Prf3Round::Parts(out);
  out.push_back(start_);
  out.push_back(end_);
}

Prf3Plane::Prf3Plane(Prf3Sys* sys, const JsMat3& frame) : Prf3GeomDcm(sys), frame_(frame) {}

int Prf3Plane::Transform(const double* m4) {
  if (!m4) return 1;
  for (int c = 0; c < 4; ++c) {
    double v[3] = {frame_.m[0][c], frame_.m[1][c], frame_.m[2][c]};
    // Columns 0 to 2 are axes and turn only; column 3 is the origin and also takes the
    // translation.
    Carry(m4, v, c == 3 ? 1.0 : 0.0);
    for (int r = 0; r < 3; ++r) frame_.m[r][c] = v[r];
  }
  frame_.ident = 0;
  NotifyChanged();
  return 0;
}

JsPoint Prf3Plane::Origin() const { return {frame_.m[0][3], frame_.m[1][3], frame_.m[2][3]}; }
// Transform does not rescale the axes, so the length is brought back to 1 here for PlaneDist.
JsPoint Prf3Plane::Normal() const { return Unit({frame_.m[0][2], frame_.m[1][2], frame_.m[2][2]}); }

Prf3Sphere::Prf3Sphere(Prf3Sys* sys, Prf3Point* centre, double radius) : Prf3GeomDcm(sys), cen_(centre), r_(radius) {}
Prf3Sphere::~Prf3Sphere() { delete cen_; }
Prf3GeomDcm* Prf3Sphere::GetCriticalPoint(int i) const { return i == 0 ? cen_ : nullptr; }
void Prf3Sphere::OwnVars(std::vector<double*>& out) { out.push_back(&r_); }
void Prf3Sphere::Parts(std::vector<Prf3GeomDcm*>& out) const { out.push_back(cen_); }

// What the two values mean depends on the derived kind: radius and 0 for a cylinder, sine and
// cosine for a cone, major and minor radius for a torus.
Prf3AxisSrf::Prf3AxisSrf(Prf3Sys* sys, Prf3Line* axis, double v0, double v1)
    : Prf3GeomDcm(sys), axis_(axis), v_{v0, v1} {}
Prf3AxisSrf::~Prf3AxisSrf() { delete axis_; }
// The surface is dragged by its axis: index 0 gives the axis's begin point, 1 its end point,
// others null.
Prf3GeomDcm* Prf3AxisSrf::GetCriticalPoint(int i) const { return axis_->GetCriticalPoint(i); }
void Prf3AxisSrf::OwnVars(std::vector<double*>& out) { out.push_back(&v_[0]); }
void Prf3AxisSrf::Parts(std::vector<Prf3GeomDcm*>& out) const { out.push_back(axis_); }

Prf3Cylinder::Prf3Cylinder(Prf3Sys* sys, Prf3Line* axis, double radius) : Prf3AxisSrf(sys, axis, radius, 0.0) {}

Prf3Cone::Prf3Cone(Prf3Sys* sys, Prf3Line* axis, double radius, double sine, double cosine)
    : Prf3AxisSrf(sys, axis, sine, cosine), rad_(radius) {}

Prf3Torus::Prf3Torus(Prf3Sys* sys, Prf3Line* axis, double major, double minor, JeC3PrfTorusType type)
    : Prf3AxisSrf(sys, axis, major, minor), type_(type) {}

Prf3Curve::Prf3Curve(Prf3Sys* sys, const JsIcurvCvDef* definition, const JsNurbCurv* curve, Prf3Point** points)
    : Prf3GeomDcm(sys), interp_(definition ? 1 : 0), degree_(curve ? curve->kv.degree : 0) {
  // The array ends at its first null entry, and a null array gives a curve without points. The
  // curve takes over the points and deletes them in its destructor.
  for (int i = 0; points && points[i]; ++i) pts_.push_back(points[i]);
  CalKnots();
}

Prf3Curve::~Prf3Curve() {
  for (Prf3Point* p : pts_) delete p;
}

Prf3GeomDcm* Prf3Curve::GetCriticalPoint(int i) const {
  return i >= 0 && i < static_cast<int>(pts_.size()) ? pts_[i] : nullptr;
}

void Prf3Curve::Parts(std::vector<Prf3GeomDcm*>& out) const {
  for (Prf3Point* p : pts_) out.push_back(p);
}

// Gives each point a parameter from 0 to 1 by its share of the summed straight distances. Points
// at x = 0, 3 and 4 have running totals 0, 3 and 4, hence parameters 0, 0.75 and 1. A rigid move
// keeps these shares, but moving single points calls for a new run.
void Prf3Curve::CalKnots() {
  params_.assign(pts_.size(), 0.0);
  double total = 0.0;
  for (size_t i = 1; i < pts_.size(); ++i) {
    JsPoint a = pts_[i - 1]->GetDef(), b = pts_[i]->GetDef();
    total += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    params_[i] = total;
  }
  // When all points coincide, or there is only one, the total is 0 and the parameters stay 0
  // instead of dividing by it.
  for (double& t : params_) t = total > 0.0 ? t / total : 0.0;
}

}  // namespace YeCons
