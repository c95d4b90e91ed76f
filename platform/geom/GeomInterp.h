#pragma once
// Curves through given points: the parameters of the points, the knot vector
// of an interpolation with tangents and second derivatives, the exact
// interpolating curve and the faired one (the interpolated curve objects).
#include <cstdint>

#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// What the makers interpolate. Tangents and second derivatives are given as
// four doubles each (x, y, z with z 0 in 2D, then 0), each with the index of
// its point; at most one of each kind a point.
struct JsInterpData {
  int32_t dim;            // 2 or 3: doubles a position
  int32_t npts;           // number of positions
  const double* pts;      // npts x dim doubles
  int32_t ntan;           // number of tangents
  const double* tans;     // ntan x 4 doubles
  const int32_t* tanIdx;  // ntan point indices
  int32_t nsec;           // number of second derivatives
  const double* secs;     // nsec x 4 doubles
  const int32_t* secIdx;  // nsec point indices
  double scalar;          // tangent scale: above 0 multiplies every given vector (second ones squared); else 1
};

// Interpolation modes: 0 open; 1 to 4 closed (the curve runs on through the
// first point again and is smooth there to the degree's order less one).
// The closed modes differ in what the callers know of their data; this
// layer builds the same periodic curve for all four.
constexpr int kJkInterpOpen = 0;
constexpr int kJkInterpModeMax = 4;

// Parametrisation codes of MkUParam.
constexpr int kJkParamUniform = 0;
constexpr int kJkParamChord = 1;
constexpr int kJkParamCentripetal = 2;

// The parameters of npts positions of dim (2 or 3) doubles: uniform, by chord
// length or by the square roots of the chord lengths (method 0, 1, 2),
// running from 0 to 1 over the points when open, and over the points and the
// closing chord from the last back to the first when not (the last point then
// lies below 1). range gets the interval: 0 and 1. weights must be null and
// flags 0 (reserved). 1 (logged) for null arguments, fewer than 2 positions
// (3 when closed), a method not 0 to 2, two neighbouring positions that
// coincide (within JgTolPoint) or a non-finite position; nothing is written.
TARVO_GEOM_API int MkUParam(int npts, int dim, const double* weights, const double* pts, int open, double range[2],
                            int method, int flags, double* params);

// The knot vector of an interpolation of degree degree through the
// parameters (one a point of data, increasing, in [0, end)) with the data's
// tangents and second derivatives: one control point per condition; open,
// clamped over [params[0], end] with the interior knots the averages of
// degree consecutive conditions' parameters; closed, the periodic knots of
// the same averages over [0, end = the period]. The degree is lowered to the
// conditions less one when there are fewer (closed: at least 3 conditions).
// knots->knots is a new array (JkMemFree) of knots->nknots; closed is set for
// a closed mode. 1 (logged) for null arguments, a degree outside 1 to 7, a
// mode outside 0 to 4, parameters not increasing or a condition index out of
// range; nothing is made.
TARVO_GEOM_API int MkAugKnot(const JsInterpData* data, int degree, const double* params, int mode, double end,
                             JsKnotVec* knots);

// The curve through the data at the parameters over the knots of MkAugKnot
// (same data, degree, parameters and mode): it passes through every position,
// with the derivative a given tangent times the scale times the length of the
// chord polygon (closed: with the closing chord), and the second derivative
// the given vector times the square of that. range is the parameter interval
// (MkUParam's). A closed curve is made clamped over range with its end
// control points on one another and kv.closed 1. crv is cleared first and
// then owns one block (kind free form). 1 (logged) for bad arguments or a
// system that has no single answer (kGeomSingular); crv stays cleared.
TARVO_GEOM_API int PntDerivInterp(const JsInterpData* data, int degree, const double* params, const JsKnotVec* knots,
                                  int mode, const double range[2], JsNurbCurv* crv);

// The faired curve of the data: parameters (centripetal) and knots as for the
// exact interpolation, control points by least squares over the conditions
// with a penalty on the second differences of the control points weighted
// 10^(fairing - 6) (fairing 0 to 4: 1e-6 to 0.01), so that a higher level
// gives a smoother curve that keeps less closely to its points. params, when
// given, gets the parameters of the points (npts); range gets the interval.
// 1 (logged) as the other makers, and for a fairing outside 0 to 4.
TARVO_GEOM_API int FairCrvInterp(const JsInterpData* data, int degree, int mode, double range[2], int fairing,
                                 double* params, JsNurbCurv* crv);

// The open curve of degree min(degree, m - 1) through the npts positions of
// dim (2 or 3) doubles, by chord length, where m counts the positions left
// once each that coincides with the one before is dropped (within JgTolPoint,
// and for 2D points also within the default tolerances du0, dv0 of tol when
// tol is given). *crv is a new curve (JkCrvFree) over [0, 1]. 1 (logged) for
// a null argument, a dim other than 2 or 3, a degree below 1, fewer than 2
// distinct positions or a system without a single answer; *crv stays null.
TARVO_GEOM_API int PntDerivInterpOpen(int npts, int dim, const double* pts, int degree, const JsTol2* tol,
                                      JsNurbCurv** crv);
