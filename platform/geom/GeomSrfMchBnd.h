#pragma once
// A surface whose four boundaries are moved onto given curves: the surface
// plus a Coons patch of the boundary displacements.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Sides and corners of the boundary match, counter-clockwise in (u, v) over
// the surface's interval [u0, u1] x [v0, v1], as JkSrfGetDefBnd hands them
// out: side 0 runs along v = v0 from corner 0 (u0, v0) to corner 1 (u1, v0),
// side 1 along u = u1 to corner 2 (u1, v1), side 2 along v = v1 to corner 3
// (u0, v1), side 3 along u = u0 back to corner 0. Side k runs from corner k
// to corner k + 1 (mod 4).
//
// Builds *out over the surface's interval (a part of the knot domain is cut
// out first): where edgeKeep[k] is 1 side k stays as it is; where it is 0
// the side follows crvs[k] (a 3D curve running the way side k does, its
// interval mapped linearly onto the side), or, without a curve, the old side
// moved by the straight blend of its two corners' moves. A corner whose
// cornerKeep is 1 stays; one whose flag is 0 moves to the end of its
// neighbouring curves (their mean when both are given). A curve end that
// misses its corner is bent onto it over the curve. The interior follows the
// old surface plus the Coons patch of the sides' moves, so that a surface
// whose sides all stay comes out unchanged. The new surface is free form
// (kind 8, planarity unknown), closed in a direction only when the old one
// was and both its sides across that direction stayed. A rational surface
// or curve is approximated first by a polynomial one within a hundredth of
// JgTolPoint (its kept sides then stay within that).
//
// 0, or 1 (logged, *out null) for a null or unsound record, a flag other
// than 0 or 1, a 2D curve, a curve given for a kept side, a moving corner
// (flag 0) on a kept side, an interval outside the knot domain, or an
// approximation that fails.
TARVO_GEOM_API int SrfMchBnd2Crv(const JsNurbSurf* srf, const JsNurbCurv* const* crvs, const int* edgeKeep,
                                 const int* cornerKeep, JsNurbSurf** out);
