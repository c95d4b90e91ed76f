#pragma once
// Pieces, re-ending and joining of curves and surfaces.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

struct JsPrfLoop;

// A new curve over [t0, t1] of the curve's interval (clamped ends). On a
// closed curve t0 > t1 takes the piece through the seam.
TARVO_GEOM_API int ExtractSubCurve(const JsNurbCurv* crv, double t0, double t1, JsNurbCurv** out);
// A new surface over urange x vrange (each {min, max}); the trim boundary is
// not carried.
TARVO_GEOM_API int ExtractSubSf(const JsNurbSurf* srf, const double* urange, const double* vrange, JsNurbSurf** out);

// Options of JkNrbExtrct.
struct JsExtrctOpt {
  int32_t mode;  // 0
  double tol;    // ends within tol of the interval's ends are snapped to them
  int32_t flag;  // 0
};
// The curve cut to range {t0, t1}: *n pieces (1, or 2 for a range through
// the seam of a closed curve, kept as two) in a new array of curve records;
// release each with JkCrvPurge and the array with JkMemFree.
TARVO_GEOM_API int JkNrbExtrct(const JsExtrctOpt* opt, int flag, const JsNurbCurv* crv, const double* range, int* n,
                               JsNurbCurv** pieces);
// The surface cut to the parameter box {umin, umax, vmin, vmax} (clamped
// into its domain): a new surface in *out (release it with JkSrfFree). Bit 1
// of mode cuts in u, bit 2 in v (7: both); a direction not cut keeps its
// whole domain. opt may be null.
TARVO_GEOM_API int JkNrbExtrct(const JsExtrctOpt* opt, int mode, const JsNurbSurf* srf, const double* box,
                               JsNurbSurf** out);
// The part of an intersection record over [t0, t1] of its result curve: the
// result curve and the side uv curves (which share its parameter) are cut.
TARVO_GEOM_API int SSiExtractSub(const JsGenIsect* rec, double t0, double t1, JsGenIsect* out);

// Trim or extend the curve at an end (0 start, 1 end) so that it ends at the
// point: a point on the curve cuts it there; a point beyond the end appends a
// straight piece; the end control point is then put onto the point.
TARVO_GEOM_API int CrvTrmXtnd2Pt(JsNurbCurv* crv, int end, const JsPoint* pnt, double tol);
// Re-end a curve at a point (z of the point ignored for a 2D curve).
TARVO_GEOM_API int CrvEndToPnt(int end, JsNurbCurv* crv, const JsPoint* pnt);

// Extend or trim two curves against each other at the ends t1 (of c1) and t2
// (of c2): beyond an end a curve continues along its end tangent at its end
// speed, so a meeting parameter beyond the interval extrapolates it. The
// meeting point nearest the two ends within tol wins; *m1 and *m2 receive its
// parameters (in the curves' parameters before the edit) and both curves are
// then re-ended there (CrvTrmXtnd2Pt). Curves that do not meet are a
// failure (status 1, logged).
// mode and flag are accepted for the callers' forms and not used.
TARVO_GEOM_API int JkCrvExtndTrim(JsNurbCurv* c1, double t1, JsNurbCurv* c2, double t2, int mode, int flag, double tol,
                                  double* m1, double* m2);

// 1 when an end of c1 meets an end of c2 within tol and the curves continue
// each other there with tangents within angTol (radians), else 0.
TARVO_GEOM_API int JkCrvJoinTst2(const JsNurbCurv* c1, const JsNurbCurv* c2, double tol, double angTol);
// 1 when two straight curves meet end to end and form one line (the line in
// *prim when given), else 0.
TARVO_GEOM_API int CompatibleLines(const JsNurbCurv* c1, const JsNurbCurv* c2, double tol, JsCrvPrim* prim);
// 1 when two circular arcs meet end to end on one circle and form one arc
// (or the full circle) (in *prim when given), else 0.
TARVO_GEOM_API int CompatibleArcs(const JsNurbCurv* c1, const JsNurbCurv* c2, double tol, JsCrvPrim* prim);

// Join two untrimmed surfaces that share a whole boundary within tol (in any
// orientation): 0 and *out the joined surface (parametrised afresh: u runs
// across A then B, v over [0, 1] along the shared boundary),
// JK_GEOM_NOT_FOUND when they cannot be joined (no whole boundary shared, or
// rational weights that differ along it; not logged), 1 on a bad record or
// failure.
TARVO_GEOM_API int SfMrg2AdjUtr(double tol, const JsNurbSurf* a, const JsNurbSurf* b, JsNurbSurf** out);

// Break a uv curve at a face's profile (the loop chain prf and its next
// siblings bound the face, their inner loops are holes): *ranges is a new
// array (JkMemFree) of *n triples {t0, t1, flag} covering the curve's
// interval in order, flag 1 inside the face, 0 along its boundary, -1
// outside. The crossings are bisected to the parameter tolerance.
TARVO_GEOM_API int SfProfCvBrk(const JsNurbCurv* crv, const JsPrfLoop* prf, const JsTol2* tol, int* n, double** ranges);
