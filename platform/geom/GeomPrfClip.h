#pragma once
// Profiles cut by a closed outline: a profile copied whole, and the part of
// a profile inside or outside a region closed by loose curves.
#include "geom/GeomApi.h"
#include "geom/GeomPrfMk.h"

// A deep copy of src into *out: every loop (next and inner), its elements
// with copies of their curves, its boundary polygon, and the matrix. 1
// (logged) for null arguments or a failed allocation; *out then empty.
TARVO_GEOM_API int JkPcopyProf(const JsGeomPrf* src, JsGeomPrf* out);
// The part of prf inside (keepInside 1) or outside (0) the region closed
// by the n curves of outline (JkCrvsInPtCk's region): the pieces of prf's
// curves on that side (JkClipCrvByBnd, an outline of kind 6) and the pieces
// of the outline inside prf, chained into loops at tol (JkPrfMk); each
// element's spare[0] is the spare[0] of the element its piece came from, -1
// for a piece of the outline. *out is
// empty, with 0, when nothing remains. 1 (logged) for null arguments, n
// below 1, a tolerance that is not positive or a failed cut; *out empty.
TARVO_GEOM_API int JkPrfClipCrvs(const JsGeomPrf* prf, int n, const JsNurbCurv* const* outline, double tol,
                                 int keepInside, JsGeomPrf* out);
