#pragma once
// Comparison, recognition and classification of curves and surfaces.

// Tests that the callers read as yes/no return 1 or 0 (bad input: 0, logged);
// the others return a status (0 success, 1 bad input, logged, and for the
// recognitions JK_GEOM_NOT_FOUND when the geometry is not of the form asked,
// not logged) and answer through their outputs.
#include "geom/GeomApi.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecords.h"

// ---- comparison ----------------------------------------------------------------------
// Whether two curves coincide over their given parameter ranges (null: the
// curves' intervals) within tol, both ways; *dev the largest gap found. mode
// and opt are kept for the callers.
TARVO_GEOM_API int JkCrvSame(const JsNurbCurv* a, const double ra[2], const JsNurbCurv* b, const double rb[2], int mode,
                             double tol, int opt, int* same, double* dev);
TARVO_GEOM_API int JkCrvSame(const JsGeomEnt* a, const double ra[2], const JsGeomEnt* b, const double rb[2], int mode,
                             double tol, int opt, int* same, double* dev);
// Whether two curve entities are the same within tol: *sense 1 same sense,
// -1 opposite sense, 0 not the same; *gap the largest gap.
TARVO_GEOM_API int JkGeomSameGap(const JsGeomEnt* a, const JsGeomEnt* b, double tol, int* sense, double* gap);
// Whether two entities are the same geometry within tol: 1 or 0 (bad input:
// 0, logged). Curves as JkGeomSameGap in either sense; two surfaces (kind
// JK_ENT_SURF) only point for point at equal parameters over equal ranges,
// so that what lies on one in its parameters lies on the other; a surface
// and a curve are never the same.
TARVO_GEOM_API int JkGeomSame(const JsGeomEnt* a, const JsGeomEnt* b, double tol);
// Whether a uv curve mapped through the surface runs the same way as a 3D
// curve: *same 1 same, 0 opposite. With tolerance: the image must also lie
// within tol of the 3D curve (else status 1, logged).
TARVO_GEOM_API int JkCrvOrientSame(const JsNurbCurv* uv, const JsNurbSurf* srf, const JsNurbCurv* crv3d, double tol,
                                   int* same);
TARVO_GEOM_API int JkCrvOrientSameNoTol(const JsNurbCurv* uv, const JsNurbSurf* srf, const JsNurbCurv* crv3d,
                                        int* same);
// Whether a 3D curve lies on a surface within tol, at JgCrvPntSampNum samples
// (at least 3): *on 1 or 0.
TARVO_GEOM_API int ChkCrvOnSurf(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, int* on);
// Distances of curve entity a from curve entity b at n samples of a (n < 2:
// 16): *dMin the smallest and *dMax the largest. mode, opt kept.
TARVO_GEOM_API int CvCvMxMnDist(const JsGeomEnt* a, const JsGeomEnt* b, int n, int mode, int opt, double* dMin,
                                double* dMax);
// The largest of those distances alone (n samples of a; n < 2: 16).
TARVO_GEOM_API int CvCvMaxDist(const JsGeomEnt* a, const JsGeomEnt* b, int n, double* dMax);

// ---- seams and poles -----------------------------------------------------------------
// Whether a uv curve lies on a seam of the surface (a closed direction's
// bound): 0 not; +1 on the high u bound, -1 on the low u bound; +2, -2 the
// same in v. Bad input: 0 (logged).
TARVO_GEOM_API int UvCvIsOnSeam(const JsNurbCurv* uv, const JsNurbSurf* srf, double uTol, double vTol);
// 1 when the 3D curve lies on a seam of the surface (the bound of a closed
// direction, or of one whose two boundary iso lines coincide within
// JgTolPoint): seven points of the curve, ends included, each within tol of
// the iso curve at that bound. 0 otherwise (bad input: 0, logged).
TARVO_GEOM_API int CrvIsOnSeam(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol);
// 1 when the surface has a pole (a boundary side collapsed to a point) at
// the parameter point (within tol in model space of that side), else 0.
TARVO_GEOM_API int JkSrfChkPole(const JsNurbSurf* srf, const JsPoint2* uv, double tol);
// Which sides of the surface's parameter rectangle are poles (collapse to
// one point within tol in model space): poles[0] u start, [1] u end, [2] v
// start, [3] v end, each 1 or 0. The rectangle is the clamped knot range (the
// knot at index degree to the knot at index count - degree - 1). 0, or 1
// (logged, poles left alone) for a null argument, a bad record or a
// tolerance that is not a positive number.
TARVO_GEOM_API int SrfFindPoles(const JsNurbSurf* srf, double tol, int poles[4]);
// 1 when the model-space point lies within tol of a pole of the surface.
TARVO_GEOM_API int JkSrfChkPntNearPole(const JsNurbSurf* srf, const JsPoint* p, double tol);

// ---- recognition ---------------------------------------------------------------------
// A curve as a primitive: 0 and *prim when it is a line, an arc or a full
// circle within JgTolPoint (JgTolPoint2 in 2D); JK_GEOM_NOT_FOUND when it is
// none (not logged); 1 bad input. Kinds: 0 2D line, 1 3D line, 2 2D arc, 3 3D arc,
// 4 2D circle, 5 3D circle (the 3D kinds are JK_CPRIM_LINE, _ARC, _CIRCLE;
// a 2D form is one less). Arcs run counter-clockwise about normal from a0
// to a1 (radians) measured from xdir; a0 = 0, xdir towards the start point.
TARVO_GEOM_API int JkNrb2CrvPrim(const JsNurbCurv* crv, JsCrvPrim* prim);
// Whether the curve is of the kind its record claims, within tol: kind 1 a
// straight line; kinds 2, 15, 21, 23, 24 an arc short of a full turn; kinds
// 11, 20, 22 a full circle. Other kinds claim no form and pass. 1 yes, 0 no
// (bad input: 0, logged).
TARVO_GEOM_API int JkCrvTypeChk(double tol, const JsNurbCurv* crv);
// The curve as one circular arc or full circle within tol: 0 and *prim in
// the kinds of JkNrb2CrvPrim (2, 3 arcs; 4, 5 circles); JK_GEOM_NOT_FOUND
// when no single arc holds it (a straight curve included); 1 bad input.
TARVO_GEOM_API int Crv2Arc(double tol, const JsNurbCurv* crv, JsCrvPrim* prim);
// The plane of a planar surface: width and height of its parameter sides and
// the frame (X along u, Y along v, origin at (umin, vmin)). 0 when the
// surface is a parallelogram plane within JgTolPoint; JK_GEOM_NOT_FOUND when
// it is not.
TARVO_GEOM_API int JkNrb2Plane(const JsNurbSurf* srf, JsPlaneDef* pl);
// A surface as a primitive in a new record (FreeSrfPrim): a plane (type 0,
// kind JK_PRIM_PLANE, frame X and Y along u and v, Z their normal, origin at
// the parameter start), a cylinder (type 1) or a cone (type 2), the frame's
// Z along the axis from its first end, which is the origin, X normal to it;
// rad the radius (a cone: the radii at the two ends); range the surface's
// intervals. 0; JK_GEOM_NOT_FOUND for another surface (*prim null); 1 for
// bad input.
TARVO_GEOM_API int JkNrb2SrfPrim(const JsNurbSurf* srf, JsSrfPrim** prim);
// The same with the form word the callers pass (0 or 1: both ask for the
// one primitive the surface is; 1 logged for another word).
TARVO_GEOM_API int JkNrb2SrfPrim(const JsNurbSurf* srf, int form, JsSrfPrim** prim);
// Frees a primitive of JkNrb2SrfPrim (null allowed) and clears the pointer.
TARVO_GEOM_API int FreeSrfPrim(JsSrfPrim** prim);
// The release the callers of the form-word variant name: FreeSrfPrim.
TARVO_GEOM_API int JkSrfPrimPurge(JsSrfPrim** prim);
// 1 when the surface is (part of) a circular cylinder within tol.
TARVO_GEOM_API int JkSrfIsCyl(const JsNurbSurf* srf, double tol);
// Nonzero when the surface really has the analytic form its kind word
// records, within tol (0 plane; 1 sphere; 2, 31 cone; 4, 29, 30 cylinder;
// 22 torus). 0 for any other kind or a surface that does not match.
TARVO_GEOM_API int JkSrfTypeChk(double tol, const JsNurbSurf* srf);
// The same test answered beside its status, for callers that must tell a
// surface that does not match from a test that could not be made: 0 with
// *holds 0 or 1; 1 (logged, *holds 0) for a failure inside (out of memory)
// or a null output. A record that is not a valid surface does not match (0,
// *holds 0), as in JkSrfTypeChk.
TARVO_GEOM_API int JkSrfTypeChkSt(double tol, const JsNurbSurf* srf, int* holds);
// 1 when the curve is a straight line within tol.
TARVO_GEOM_API int JkCrvIsLine2(const JsNurbCurv* crv, double tol);
TARVO_GEOM_API int JkCrvIsLine3(double tol, const JsNurbCurv* crv);
// 1 when the curve is a circular arc (or circle) within tol: its centre and
// radius (either may be null). opt kept (0).
TARVO_GEOM_API int JkCrvIsArc2(double tol, const JsNurbCurv* crv, JsPoint* centre, int opt, double* radius);
// 1 when the curve is planar and lies on a conic (ellipse, parabola,
// hyperbola; circles too) within tol.
TARVO_GEOM_API int JkCrvIsConic2(double tol, const JsNurbCurv* crv);
// The four shared instance curves of parameter space are the degree-1 lines
// over the knots 0, 0, 1, 1 along the sides of the unit square, counter-
// clockwise: 11 (0,0)-(1,0), 12 (1,0)-(1,1), 13 (1,1)-(0,1), 14 (0,1)-(0,0).
// 1 and *kind when the curve is one of them (exactly), else 0.
TARVO_GEOM_API int JkCv2DCkInst(const JsNurbCurv* crv, int* kind);
// An analytic cylinder (or cone): radii at the two ends of the axis, the
// axis end points (the axis over the surface's extent) and the parameter the
// surface curves along (1 u, 2 v). opt kept. 0 when it is one within
// JgTolPoint; JK_GEOM_NOT_FOUND when not (not logged).
TARVO_GEOM_API int CylinderGeom(const JsNurbSurf* srf, int opt, double* r, JsPoint* a0, JsPoint* a1, int* curvedDir);
TARVO_GEOM_API int ConeGeom(const JsNurbSurf* srf, int opt, double* r1, double* r2, JsPoint* a0, JsPoint* a1,
                            int* curvedDir);
// A torus: major and minor radius, centre, unit axis. 0 when it is one;
// JK_GEOM_NOT_FOUND when not.
TARVO_GEOM_API int TorusGeom(const JsNurbSurf* srf, double* major, double* minor, JsPoint* centre, JsPoint* axis);
// The axis of a surface of revolution (cylinder, cone, sphere, torus) as two
// points over the surface's extent: 0 when it has one, JK_GEOM_NOT_FOUND
// when not.
TARVO_GEOM_API int JkSrfAxis(const JsNurbSurf* srf, JsPoint* p0, JsPoint* p1);
// Coplanarity of two curves: *code 1 both on one line, 2 in one plane,
// 4 not in one plane (a curve that spans no plane takes the other's).
TARVO_GEOM_API int JkCkCvsCoPln(double tol, const JsNurbCurv* a, const JsNurbCurv* b, int* code);
