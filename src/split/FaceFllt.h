#pragma once
// Whether a face is a rolling-ball fillet: by its stored blend type, or by
// the circular cross-sections of its surface and the rails along which it
// meets its neighbours tangentially.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The fillet test's answer for a fillet.
constexpr int JK_FACE_IS_FLLT = 2;

// JkFaceIsFllt2 without re-test, rail pair or outputs.
TARVO_DB_API int JkFaceIsFllt(JsApplTopTable* tt, const JsXRef2* face);
// 2 when the face is a fillet, 0 when not; a face with a non-zero stored
// type answers that type without a look at its geometry unless retest is
// set or the radius is asked for. The cross-sections are two uv lines at a
// quarter and three quarters across the surface's parameter box (JkSrfIsoArcsChk);
// from feature version 1610 the face must also meet a neighbour along a
// tangent rail, and with bothRails along rails on both sides. *dir
// (optional) := the direction across which the lines were laid (0: lines of
// constant u, 1: of constant v; -1 when no test ran), *radius (optional)
// := the cross-section radius. Never a failure: a failing step answers 0,
// the stored type or, for older documents, the answer reached so far.
TARVO_DB_API int JkFaceIsFllt2(JsApplTopTable* tt, const JsXRef2* face, int retest, int bothRails, int* dir,
                               double* radius);
// 1 when the two uv lines mapped onto the surface are arcs (or conics)
// turning towards their centres by less than half a turn, bending across the
// surface (from feature version 2300) and not lying in one plane; else 0.
// *radius (optional) := 1 / the first arc's curvature (1e20 for a straight
// one) once it is measured.
TARVO_DB_API int JkSrfIsoArcsChk(const JsNurbSurf* srf, const JsNurbCurv* line0, const JsNurbCurv* line1, double tol,
                                 double* radius);
