#pragma once
// Fitting, interpolation and refitting. The exported name is the loft refit;
// the fitter below is the engine that projection, mapping, intersection and
// offsets share to turn point runs into curves within a tolerance.
#include <functional>
#include <vector>

#include "geom/GeomApi.h"
#include "geom/GeomKern.h"
#include "geom/GeomRecords.h"

// Refits n curves (same dimension) to one common form: one degree, one knot
// vector over [0, 1], each within tol of its curve (fineTol bounds the
// common-knot merge). The new curves replace the given pointers' targets in
// out[0..n-1] (new records the caller frees with JkCrvFree); the given curves
// are not changed.
TARVO_GEOM_API int JkLoftCrvRefit(int n, const JsNurbCurv* const* crvs, double tol, double fineTol, JsNurbCurv** out);

// Refits a curve that grew too heavy (degree above 3, or more than 12
// control points) as a cubic, non-rational B-spline over the same interval,
// of the same dimension, every point within tol of the curve: first within
// fineTol when that is tighter, kept when it needs at most 12 control points,
// else within tol. A new record in *out (JkCrvFree); the curve is not changed.
// Status 0, or 1 (logged, *out null) for a bad record or tolerance or a fit
// that does not reach tol.
TARVO_GEOM_API int JkCrvRefit(const JsNurbCurv* crv, double tol, double fineTol, JsNurbCurv** out);

namespace geomfit {

// The highest degree a fit is made with (a curve of higher degree is refitted
// at this one).
constexpr int kMaxFitDeg = 7;

// A target function: the point the fitted curve must follow at parameter t.
// false stops the fit (the point cannot be made).
using Target = std::function<bool(double t, JsPoint& p)>;

// Least-squares B-spline of degree deg (non-rational, dimension dim) through
// the target over [a, b], ends interpolated, refined at its knots until every
// check point lies within tol. breaks: initial knots (distinct, sorted, a and
// b included; empty = just the ends). 0 and the curve in *out (an empty
// record on entry); 1 when it cannot be reached (logged under op; a null op
// marks an attempt whose failure the caller answers for: nothing is logged).
int fitAdaptive(const Target& f, double a, double b, int dim, int deg, std::vector<double> breaks, double tol,
                JsNurbCurv* out, const char* op);
// The same into a new record.
JsNurbCurv* fitAdaptiveNew(const Target& f, double a, double b, int dim, int deg, const std::vector<double>& breaks,
                           double tol, const char* op);

// Least squares on given knots: control points of a curve of degree deg with
// the flat knot vector U (clamped) through points Q at parameters t, ends
// interpolated. false when the system is singular.
bool leastSquares(const std::vector<double>& U, int deg, const std::vector<double>& t, const std::vector<JsPoint>& Q,
                  std::vector<JsPoint>& P);
// The same with the first lo and the last hi (each at least 1) control points
// given in P (n points on entry): the others by least squares. false when
// the system is singular or the counts do not fit.
bool leastSquaresFixed(const std::vector<double>& U, int deg, const std::vector<double>& t,
                       const std::vector<JsPoint>& Q, std::vector<JsPoint>& P, int lo, int hi);

}  // namespace geomfit
