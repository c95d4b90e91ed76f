#pragma once
// Curvature-based stepping along a curve: the curvature vector from the
// first two derivatives, and the next point a chordal tolerance allows.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The part of d2 normal to d1, d2 - (d2 . d1 / |d1|^2) d1: the curvature
// vector times |d1|^2. 1 (logged) when d1 vanishes or an argument is null.
TARVO_GEOM_API int JkCurvCirKurv(const JsPoint* d1, const JsPoint* d2, JsPoint* kurv);
// The next point from pnt along the unit direction of tan: at the chord
// length whose sagitta on a circle of the curvature |kurv| is tol, never
// more than maxLen (maxLen itself where the curvature is 0 or tol reaches
// the radius). 1 (logged) for a zero tangent, a tolerance or length not
// above 0, or a null argument.
TARVO_GEOM_API int JkKrvStepSize(const JsPoint* pnt, const JsPoint* tan, const JsPoint* kurv, double maxLen, double tol,
                                 JsPoint* next);
