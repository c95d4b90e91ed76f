#pragma once
// Knots, validity, reparametrisation and in-place edits of curves.

// Edits in place never write into borrowed arrays: a record whose arrays are
// borrowed gets its own copy first (the stored data stays as it was).
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Knot vector check: 1 when the knots may be used, 0 when not. Accepted:
// control points + degree + 1 finite, non-decreasing knots, multiplicity at
// most degree inside and degree + 1 at the ends, and distinct knots at least
// 1e-10 apart (closer knots are what a repair merges; scaling the parameter
// range separates them).
TARVO_GEOM_API int JkKnotValid(const JsNurbCurv* crv);
TARVO_GEOM_API int JkKnotValid(const JsKnotVec* kv, int ncp);
// Merge knots closer than 1e-10, bring multiplicities back into range
// (removing knots within JgTolPoint, dropping unused end control points);
// 0 when the knot vector is valid afterwards.
TARVO_GEOM_API int JkKntRepair(JsNurbCurv* crv);
// Reparametrise linearly so that the interval becomes [lo, hi].
TARVO_GEOM_API int ReparmCurve01(JsNurbCurv* crv, double lo, double hi);
// 1 when the record is a usable curve (surface), 0 when not.
TARVO_GEOM_API int JkCrvValid(const JsNurbCurv* crv);
TARVO_GEOM_API int JkSrfValid(const JsNurbSurf* srf);
// Record checks. *code: 0 valid; 10 knots counted but no knot array; 13 the
// control points are not the block right behind the knots (and the record
// does not mark them as allocated apart); 12 knot count is not control
// points + degree + 1; 11 the knot values fail JkKnotValid; 16 the closure
// recomputed from the end control points (with at least 4 control points:
// within uvTol per coordinate when given, else within tol) differs from the
// record's flag (*storedClosure receives the flag); 17 the control points are
// missing, not finite or of a weight that is not positive. Status 0 when the
// check ran, 1 on a null argument. Nothing is logged.
TARVO_GEOM_API int CrvChkValid(const JsNurbCurv* crv, const double* tol, const double* uvTol, int* code,
                               int* storedClosure);
// The same knot tests in both directions (10, 13, 12, 11), then the planarity
// of the control net within tol (1 planar, 0 not): when it differs from the
// stored flag, the flag is corrected, both are returned and the code is 14.
TARVO_GEOM_API int SrfChkValid(JsNurbSurf* srf, double tol, int* code, int* stored, int* expected);
// 1 when all control points lie within tol of one point, else 0 (-1 for a
// record that is not a curve). Nothing is logged.
TARVO_GEOM_API int ChkDegenCv(const JsNurbCurv* crv, double tol);
// Span index i (degree <= i < control points) with knots[i] <= t < knots[i+1];
// dir 0 takes the span below a knot. -1 for a bad record or parameter
// (logged).
TARVO_GEOM_API int FindKnotSpan(const JsNurbCurv* crv, double t, int dir);

// Reverse the parameter direction in place over the same interval.
TARVO_GEOM_API int JkCrvRvrsDir(JsNurbCurv* crv);
// Reverse a compound curve: segment order, each segment and the 3D curve.
TARVO_GEOM_API int JkCmpCrvRvrsDir(JsCompoundCrv* cc);
// Closure flag of a uv curve: 1 when its ends coincide within the surface's
// parametric tolerance (JgTolPoint2 without a surface).
TARVO_GEOM_API int SetCvClosureFlg(JsNurbCurv* crv, const JsNurbSurf* srf);
// Closed flag of a curve: set to 1 when its start and end points lie within
// tol of each other, else 0; answers the flag. -1 (logged, the flag kept)
// for a record that is not a curve or a tolerance that is not a finite
// number of at least 0.
TARVO_GEOM_API int BaseCrvIsClosed(JsNurbCurv* crv, double tol);
// Put the start (end 0) or end (end 1) control point onto a point (its
// weight kept).
TARVO_GEOM_API int JkCrvOwriteCpt(JsNurbCurv* crv, int end, const JsPoint* pnt);
// Put control point index onto a point (its weight kept; a 2D curve takes x
// and y), the curve first given arrays of its own when it borrows them; the
// control-point box follows. 1 (logged) for an index outside the control
// points, a null or non-finite point or a bad curve, which stays as it was.
TARVO_GEOM_API int JkCrvRplcIthCp(JsNurbCurv* crv, int index, const JsPoint* pnt);
// Drop the z coordinate in place.
TARVO_GEOM_API int Cnvrt3dTo2d_IP(JsNurbCurv* crv);
// Fill out (a record of the caller) with a 2D (3D, z = 0) copy of in.
TARVO_GEOM_API int Convert3Dto2D(const JsNurbCurv* in, JsNurbCurv* out);
TARVO_GEOM_API int Convert2Dto3D(const JsNurbCurv* in, JsNurbCurv* out);

// In-place modification of a curve: mode 0 reverses; 1 inserts the knot
// rec[0] rec[1] times (a value within the parametric tolerance of a knot is
// that knot; a knot inside the domain reaches at most the degree, an end knot
// degree + 1: more is refused, status 1, logged); 2 raises the degree by
// rec[0] (each interior multiplicity grows by rec[0]); 3 removes the knot
// rec[0] up to rec[1] times where the curve moves by at most rec[2] (a knot
// that cannot be removed once is a failure: status 1, logged); 6 extends
// the curve by a length at its start and at its end, rec = {start length,
// end length, method 4 (the end span's polynomial continued: a line stays
// straight, a circular arc stays on its circle), the extended end (0 start,
// 1 end, 2 both; a length at an end not named is refused), tolerance of the
// lengths (0: 1e-9 of them)}: a curve trimmed inside its knots is cut to
// its interval first, the old points keep their parameters, the interval
// grows to the new ends and the curve is no longer closed; a negative
// length, an end without speed, a length that does not settle within 60
// steps or a weight that would not stay positive fails (status 1, logged,
// the curve unchanged). Every edit
// leaves a record that JkCrvValid and JkKnotValid accept when they accepted
// the curve before.
TARVO_GEOM_API int JkNrbModGeom(JsNurbCurv* crv, int mode, const double* rec);
// The same for the curve of a curve entity; a surface entity (kind 2) takes
// the surface form (GeomSrfExtend.h).
TARVO_GEOM_API int JkNrbModGeom(JsGeomEnt* ent, int mode, const double* rec);
