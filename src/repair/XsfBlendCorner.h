#pragma once
// The corner blend of the extension operations: of two curves that run into
// one corner, one is cut back and blended smoothly into the other.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// Minimum of the dot product that puts a point behind the kept curve's start.
constexpr double JK_XSF_BLEND_BEHIND = 1e-9;

// first and second both run into one corner (their ends lie there). With
// which 1 first is cut and second kept, with any other value the roles swap.
// The kept curve is turned to run away from the corner for the work (and
// turned back after it, on failure too). From the cut curve's end, steps of
// a 49th of its interval back (at most 50 points) find the first point that
// lies behind the kept curve's start along its start tangent (their dot
// product above JK_XSF_BLEND_BEHIND); the cut curve is cut two steps further
// back and continued by the blend (JkBlendPntDir) from there to the kept
// curve's start, leaving along the cut curve's tangent and arriving along the
// kept curve's, each end weighted by its tangent's projection on the gap
// over 0.4 times the gap. The cut piece and the blend joined (MkCompositeCv)
// replace the cut curve in its record (its old arrays released).
//
// 0, or 1 (logged for bad arguments) for a null curve, one curve given
// twice, curves of different dimension, no point behind the kept curve's
// start, a cut that leaves nothing of the curve, a tangent that does not
// point across the gap, or a failing geometry step; the cut curve is then as
// it was.
TARVO_DB_API int XsfBlendCorner(JsNurbCurv* first, JsNurbCurv* second, int which);
