#pragma once
// The parameter curve of a pre-edge, and where it can be had an exact 3D
// line, arc or circle for its edge, made again on the exact surface that the
// face primitive fix gives its face.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Where a pre-edge lies on its face's parameter plane, as the face primitive
// fix finds it against the old surface's ranges.
enum : int {
  JK_PRIMSEAM_NONE = 0,    // off the seams: the edge curve is projected
  JK_PRIMSEAM_ULOW = 1,    // on the seam u = u start
  JK_PRIMSEAM_UHIGH = 2,   // on the seam u = u end
  JK_PRIMSEAM_VLOW = 3,    // on the seam v = v start
  JK_PRIMSEAM_VHIGH = 4,   // on the seam v = v end
  JK_PRIMSEAM_UCONST = 5,  // of constant u off the seams (the surface closed in u)
  JK_PRIMSEAM_VCONST = 6,  // of constant v off the seams (the surface closed in v)
};

// Makes the new uv curve of the pre-edge ref {loop, pre-edge} on srf and,
// when that curve is a straight line and the edge's curve is a line, arc or
// circle within 1e-12, an exact 3D curve for its edge. A pre-edge on a seam
// or of constant u or v (seam codes 1 to 6) gets the straight line between
// its end vertices' projections, the ends moved across the seam where the
// pre-edge's direction asks for it; any other gets the projection of its
// edge's curve (refused from feature version 2300 when it leaves the
// surface's parameter bounds), reversed when the pre-edge runs against its
// edge. *uv and *edgeCrv are cleared first; on success *uv is set and
// *edgeCrv only when an exact curve was made; both are the caller's
// (JkCrvFree). 0; 1 for a null argument, an unknown seam code, a record or
// curve that cannot be read, a failing projection or maker, a pre-edge of
// constant u or v that crosses the seam with neither end on it, or a
// projection out of bounds (nothing is handed out). The table is not
// changed.
TARVO_DB_API int JkFacePrimPEdgCrvs(JsApplTopTable* tt, const JsXRef2* ref, int seamCode, const JsNurbSurf* srf,
                                    JsNurbCurv** uv, JsNurbCurv** edgeCrv);
