#pragma once
// Cylinder segments (a piece of a circular cylinder: frame, radius, axial and
// angular extent), their merging and surfaces, the images of rulings and
// circles in a cylinder's parameters, the meeting of a curve with a line,
// the merging of two planes and the rotation about an axis through a point:
// what the face merges on one cylinder or one plane need.
#include "geom/GeomApi.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecords.h"

// Senses of a segment: how the surface's angular parameter turns about the
// frame's axis (column 2, which runs the way the axial parameter grows).
constexpr int kJkCylSenseCcw = 1;  // right-handed about the axis
constexpr int kJkCylSenseCw = 2;   // left-handed

// The segment of a cylinder surface over its parameter interval (kv.t0, t1
// of each direction): frame (column 2 the unit axis along the growing axial
// parameter, column 3 the axis point at the axial start, column 0 a unit
// vector across the axis), sense, layout (1 when u runs along the axis),
// radius, axial extent h0..h1 along the axis from the origin, and the
// angular extent a0 (0 <= a0 < 2 pi, measured right-handed about the axis
// from column 0) and sweep angle (0 < angle <= 2 pi, also right-handed). 0;
// JK_GEOM_NOT_FOUND when the surface is not a cylinder within JgTolPoint
// (not logged); 1 for bad input (logged).
TARVO_GEOM_API int JkNrb2CylSeg(const JsNurbSurf* srf, JsCylSeg* seg);
// *mergeable 1 when the two segments lie on one cylinder within tol (axes
// parallel within tol over the larger radius, the second origin within tol
// of the first axis, equal radii within tol), else 0. opt is kept for the
// callers. 0; 1 for bad input (logged).
TARVO_GEOM_API int CylSegChkMrg(double tol, const JsCylSeg* a, const JsCylSeg* b, int opt, int* mergeable);
// The smallest segment in a's frame and sense that holds both: the union of
// the axial extents, and of the angular extents on the circle (a full turn,
// starting at a's start, when they close it; the shorter cover of both when
// they do not meet). The segments must be mergeable (else 1, logged). out
// may be a or b. opt kept.
TARVO_GEOM_API int CylSegMerge(double tol, const JsCylSeg* a, const JsCylSeg* b, int opt, JsCylSeg* out);
// A cylinder surface of the segment (kind 4): u along the axis over [0, 1]
// from h0 to h1, v right-handed about the axis over [a0, a0 + angle]
// (radians; closed in v for a full turn). 0 and *out (JkSrfFree); 1 for bad
// input (logged). tol kept.
TARVO_GEOM_API int JkCylSeg2Nrb(double tol, const JsCylSeg* seg, JsNurbSurf** out);

// The images of a ruling line of a cylinder surface in its parameters: the
// line's two ends found on the surface (within tol), the uv line between
// them running as the line does. A line on the seam of a surface closed in
// its angular direction has two images, at the low and at the high bound
// (that order); any other line one. *n the count and img[0..n-1] entities of
// kind JK_ENT_UVCURVE whose new curves the caller releases (JkCrvFree); srf
// of the entities null. frame is the segment's placement (the angular
// direction is the one the axis does not run along). flag kept (1). 0; 1 for
// a line whose ends are off the surface or not on one ruling (logged).
TARVO_GEOM_API int CylLinePreImg(const JsNurbSurf* srf, const double* frame, const JsNurbCurv* line, double tol,
                                 int flag, int* n, JsGeomEnt img[2]);
// The image of a circle or arc about the segment's axis on its cylinder
// surface: the iso line at the circle's axial parameter, from the start's
// angular parameter to the end's, running as the circle does (a full circle
// from bound to bound). *n 1 and img[0] as for CylLinePreImg. 0;
// JK_GEOM_NOT_FOUND for a curve not on such a circle of the surface (not
// logged); 1 for bad input (logged).
TARVO_GEOM_API int CylSegCirPreImg(double tol, const JsNurbSurf* srf, const JsCylSeg* seg, const JsNurbCurv* crv,
                                   int* n, JsGeomEnt img[2]);

// Where the curve meets the line through pnt along dir: *t the parameter of
// the curve's point nearest the line, when that point lies within tol of
// it. 0; JK_GEOM_NOT_FOUND when the curve stays farther than tol (not
// logged); 1 for bad input (logged).
TARVO_GEOM_API int Calc3dConParam(const JsNurbCurv* crv, const JsPoint* dir, const JsPoint* pnt, double tol, double* t);

// Two planes merged into one: when their normals agree within angTol (1 -
// |cos| at most angTol) and b's origin lies within tol of a's plane, *out is
// a's frame with the rectangle that covers both (its origin moved to the new
// corner): 0. 2 when they do not lie in one plane (*out untouched). 1 for
// bad input (logged). out may be a or b.
TARVO_GEOM_API int JkPlaneMerge(double tol, double angTol, const JsPlaneDef* a, const JsPlaneDef* b, JsPlaneDef* out);

// The 4x4 rotation (row-major) by angle (radians, right-handed) about the
// axis through pnt along dir. 1 for a zero axis or non-finite input (logged).
TARVO_GEOM_API int JkMat4Rotate(const JsPoint* pnt, const JsPoint* dir, double angle, double* m4);
