#pragma once
// Growing a surface across one of its sides, moving one curve of a surface's
// trim boundary across the surface, and the test whether a trim boundary is
// just the surface's parameter rectangle: the edits of the face extension.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Extension methods of JkNrbModGeom on a surface. The tangent method
// continues the side along the surface's cross derivative there (a strip of
// the surface's degree joined with tangent continuity); the natural methods
// continue the polynomial of the end span itself, so that a plane stays its
// plane and a cylinder its cylinder (an arc grows along its circle). The four
// natural codes extend alike: the callers choose them by their own modes.
enum : int {
  JK_SRFEXT_TANGENT = 18,
  JK_SRFEXT_NATURAL19 = 19,
  JK_SRFEXT_NATURAL20 = 20,
  JK_SRFEXT_NATURAL21 = 21,
  JK_SRFEXT_NATURAL = 22,
};

// In-place extension of a surface, mode 18 to 22 (above), by the block
// rec = {direction (0 u, 1 v), end (0 start, 1 end, 2 both), percentage at
// the start, percentage at the end}: the surface grows at the asked ends by
// that percentage of its length in the direction (measured along the iso
// curve through the middle of the other direction). Parameters keep their
// values (the domain widens: a start moves down, an end up), so the trim
// boundary stays valid; the interval of the direction becomes its new natural
// range at a grown end. A percentage of 0 leaves that end. Refused (status 1,
// logged, the surface unchanged): a closed direction, a percentage that is
// negative or not finite, an end word other than 0, 1 or 2, an extension
// whose weights would not stay positive, any other mode; modes 0 to 3 belong
// to the curve form and are refused here too. The record gets arrays of its
// own (borrowed arrays are never written).
TARVO_GEOM_API int JkNrbModGeom(JsNurbSurf* srf, int mode, const double* rec);

// Moves curve crv of trim loop loop of the surface's trim boundary across the
// surface by dist (> 0, a model-space distance): into the face (outward 0) or
// out of it (outward 1). The face lies to the left of an outer loop (even
// nesting level in the trim tree) that runs counter-clockwise in (u, v) and
// to the right of one that runs clockwise, and the other way round for a
// hole. The moved curve (within tol of the true offset) replaces the old one
// and its neighbours in the loop are extended or cut to meet it, so the loop
// stays closed; a loop of one curve is offset whole. edgeCrv (the 3D curve
// of the moved edge, may be null) is not needed on these records; corner and
// trimOpt are the callers' option words, accepted and not used. 0;
// JK_OFFSET_OFF_DOMAIN (GeomOffset.h) when the moved curve leaves the
// surface's domain; 1 bad input (indices outside the boundary, a distance or
// tolerance that is not positive) or a neighbour that does not meet the moved
// curve (logged). On any failure the trim boundary is as it was.
TARVO_GEOM_API int JkTrimSrfExt(JsNurbSurf* srf, int loop, int crv, const JsNurbCurv* edgeCrv, double dist, double tol,
                                int outward, int corner, int trimOpt);

// *flag 0 when the surface is untrimmed: no trim boundary, or one trim loop
// whose every curve runs along a side of the natural parameter rectangle
// (within the parametric tolerance that matches tol) and whose box is the
// rectangle; 1 otherwise. Status 0; 1 for a bad record or tolerance (logged,
// *flag 1).
TARVO_GEOM_API int JkSrfIsUnTrm(const JsNurbSurf* srf, double tol, int* flag);
