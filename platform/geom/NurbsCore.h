#pragma once
// The B-spline algorithms of the curve and surface operations (not
// exported): basis functions, evaluation of records through the kernel, knot
// insertion and removal, degree elevation, cutting, reversal and makers.

// Control points are handled in the stored (weighted) form, in which every
// one of these operations is linear.
#include <vector>

#include "geom/GeomRecords.h"

namespace nrb {

constexpr int kMaxDeg = 30;  // sizes the stack arrays of evaluation
constexpr int kMaxDer = 3;

// The side of a one-sided limit at a knot, one convention for the whole
// layer (the exported evaluators take it as given): kSideBelow approaches t
// from smaller values; any other value (kSideAbove) from larger ones.
constexpr int kSideBelow = 0;
constexpr int kSideAbove = 1;

// A curve (or one direction of a surface) as owned vectors.
struct Bs {
  int p = 0;              // degree
  int stride = 0;         // doubles per control point
  std::vector<double> U;  // knots
  std::vector<double> P;  // control points, stride each
  int n() const { return static_cast<int>(P.size()) / stride; }
};

// Basis functions and their derivatives up to nd at t in span i:
// ders[k * (p + 1) + j] is the k-th derivative of N_{i-p+j}.
void BasisDers(int i, double t, int p, int nd, const double* U, double* ders);

// Point and derivatives up to nd (<= 3) of a curve record (already checked)
// at t; out[k] gets the k-th derivative. 2D curves give z = 0. The kernel's
// evaluator (GeomKern.h) does the work; a record it cannot view gets NaN.
void CrvDerivs(const JsNurbCurv* c, double t, int nd, int side, JsPoint* out);

// The point of a checked curve at t clamped into its interval (from above at
// a knot), and its first nd derivatives into d when d is given.
JsPoint CrvAt(const JsNurbCurv* c, double t, int nd = 0, JsPoint* d = nullptr);

// Partial derivatives of a surface: out[k][l] = d^(k+l) S / du^k dv^l, for
// k + l <= nd (<= 2).
void SrfDerivs(const JsNurbSurf* s, double u, double v, int nd, int sideU, int sideV, JsPoint out[3][3]);

// Record <-> vectors.
Bs FromCrv(const JsNurbCurv* c);
// A new curve owned by the caller (flags 0, one block), with the header of
// tmpl (kind, rational, closed, ...), interval [t0, t1] and its box computed.
JsNurbCurv* ToCrv(const Bs& b, const JsNurbCurv* tmpl, double t0, double t1);
// Replace the arrays of c by those of b (c's old arrays released when owned).
int AssignCrv(JsNurbCurv* c, const Bs& b, double t0, double t1);

// Multiplicity of t among the knots (within a relative 1e-14).
int Mult(const Bs& b, double t);
// Insert t once (Boehm).
void InsertOnce(Bs& b, double t);
// Insert t until its multiplicity is at least m (m <= p + 1).
void InsertTo(Bs& b, double t, int m);
// Remove the knot at value t once when the curve moves by at most tol
// (homogeneous coordinates); false when it cannot be removed.
bool RemoveOnce(Bs& b, double t, double tol);
// Raise the degree by r, keeping the curve: every interior knot of
// multiplicity m ends with multiplicity m + r (a break, m = p + 1, stays a
// break of the new degree).
void Elevate(Bs& b, int r);
// b appended to a, both clamped, of one degree and stride, b's start on a's
// end: b is moved in parameter to run on from a's end at its own speed, the
// shared control point becomes the mean of the two (rational: b's weights
// scaled to a's at the joint first), and the joint keeps only the knots its
// smoothness needs (removed within a relative 1e-12 of the control points).
Bs Append(const Bs& a, Bs b, bool rational);
// The piece over [a, b] with clamped ends.
Bs Sub(const Bs& b, double a, double e);
// Reverse the parameter direction over [t0, t1] -> [t0, t1].
void Reverse(Bs& b, double t0, double t1);
// The same on arrays in place: nk knots U, n control points P of stride
// doubles (the one reversal of the layer: records and vectors share it).
void ReverseArrays(double* U, int nk, double* P, int n, int stride, double t0, double t1);

// Box of the control points (dehomogenised); dim 2 fills four entries.
void CpsBox(const double* cps, int n, int stride, int rational, double* box);
// Recompute a record's box.
void CrvBox(JsNurbCurv* c);
void SrfBox(JsNurbSurf* s);

// Fill c (cleared first) with one zeroed block for nk knots and n control
// points of stride doubles (knots first): flags 0, app.kind -1. false (c
// cleared, nothing allocated) when memory cannot be had.
bool InitCrv(JsNurbCurv* c, int nk, int n, int stride);
// A new curve record filled so; null when memory cannot be had.
JsNurbCurv* NewCrv(int nk, int n, int stride);
// A new surface record with one zeroed block for its u knots, v knots and n
// control points: flags 0, app.kind -1, planarity unknown (-1).
JsNurbSurf* NewSrf(int nku, int nkv, int n, int stride);
// A new surface of the bases u and v with control points P (stride st: 3,
// or 4 rational), u fastest; interval the knot domains, dir 1, its box
// computed. Null when memory cannot be had.
JsNurbSurf* NewSrfFrom(const Bs& u, const Bs& v, const std::vector<double>& P, int st);
// Moves the arrays and header of from into c, releasing c's own arrays first
// (unless borrowed); c keeps its application data.
void TakeCrv(JsNurbCurv* c, const JsNurbCurv& from);

// The clamped piece of a checked curve over its interval, with dim spatial
// coordinates (2 -> 3 adds z = 0; 3 -> 2 drops z) and rational form when
// rat (weights 1 added).
Bs Lift(const JsNurbCurv* c, int dim, int rat);
// Map the knots linearly so that the domain becomes [a, b].
void Reparam(Bs& b, double a, double e);
// Same degree, same domain: insert into each the knots the other lacks.
void MergeKnots(Bs& a, Bs& b);
// Bring two clamped curves to a common degree and knot vector over [0, 1].
void MakeCompatible(Bs& a, Bs& b);

}  // namespace nrb
