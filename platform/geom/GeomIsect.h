#pragma once
// Intersections: curves with curves (2D and 3D, crossings, tangencies and
// overlapping stretches), curves with planes and surfaces, surfaces with
// surfaces, self-intersections, and the classification of a curve at a
// crossing.

// Results are JsGenIsect records (zero-filled, then set): kind 0 a point,
// 1 an overlapping stretch. Per side the entity (borrowed), and the side's
// geometry: type 0 with par[0] = t for a point on a curve, type 1 with
// par[0..1] = t0, t1 for an overlap, type 2 with par[0..1] = (u, v) on a
// surface, type 3 a uv curve (owned). res: type 0 the 3D (or 2D) point,
// type 1 an owned curve. dist: the gap. The caller releases each record with
// JkGenIsectPurge.
#include "core/JkList.h"
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Every entity of A against every entity of B, appending to list (element
// size sizeof(JsGenIsect)). Curve entities of one dimension meet in their own
// space; uv curves on the same surface in that surface's parameter space;
// curves against surfaces and surfaces against surfaces in model space. opt is
// kept for the callers (1). tol: the tolerance record of the parameter space
// (du, dv) or, with a null surface, its 3D tolerance for model space; null:
// JgTolPoint2 in 2D, JgTolPoint in 3D. An overlapping stretch is a piece of
// A (increasing parameters) that runs along B, with B's parameters at its
// two ends; each piece of A comes back once, in A's order. Where one curve
// is the other re-cut (a piece keeps its curve's parameters) the stretch is
// their common interval in that parameter on both sides; a curve that
// retraces its path also runs along the other on its pass back, which is a
// stretch of its own. JgGeomCCiCoinOn = 0 reports an overlapping stretch by
// its two end points instead.
TARVO_GEOM_API int JkIsectGeomEnts(int nA, const JsGeomEnt* entsA, int nB, const JsGeomEnt* entsB, int opt,
                                   const JsTol2* tol, JsListObj* list);
// The general entry of the same (the general curve-surface intersection
// runs through the modelling kernel).
TARVO_GEOM_API int JkGeomIsect(int nA, const JsGeomEnt* entsA, int nB, const JsGeomEnt* entsB, int opt,
                               const JsTol2* tol, JsListObj* list);
// A straight line against a surface whose form is recognised (a plane, a
// cylinder, a sphere): closed-form roots. *done = 1 when it answered (the
// records appended), 0 when the surface is of another form (nothing added).
TARVO_GEOM_API int IsectCSAnalyt(const JsGeomEnt* line, const JsGeomEnt* srf, int opt, const JsTol2* tol,
                                 JsListObj* list, int* done);

// Self-intersections of a curve (a uv curve of srf, measured in model space,
// when srf is given). *found = 1 when it crosses itself; *n records in a new
// array *recs (release with FreeGenIsecTbl); opt kept (0).
TARVO_GEOM_API int JkCrvSelfIsect(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, int* found, int* n,
                                  JsGenIsect** recs, int opt);

// A uv curve on a surface against the plane through org with normal nrm:
// *n points (a new array *pts, and their curve parameters in *ts, both
// released with JkMemFree; ts may be null).
TARVO_GEOM_API int JkSrfCrvXRefPln(const JsNurbCurv* uv, const JsNurbSurf* srf, const JsPoint* org, const JsPoint* nrm,
                                   double tol, int* n, JsPoint** pts, double** ts);

// Point pair of a surface-surface trace: the model-space point and its
// parameters on the first and the second surface.
struct JsSSiPnt {
  JsPoint pnt;
  JsPoint2 uv[2];
};

// The intersection curve of two surfaces from a to b. dirs (may be null): the
// directions the curve leaves a and reaches b. The constants the callers pass
// (n 2, o1 1, o2 1, o3 0, step -1.0 = automatic, o4 0) are kept; d[4] is a
// work array. rec (zero-filled by the caller) gets kind 0, the surfaces as
// the side entities, the uv curves on each (side type 3), the 3D curve
// (res type 1) and the largest gap found (dist).
// Result: 0 traced from a to b; JK_SSI_CLOSED traced as a closed curve (a and
// b are the same point); 1 failure (logged), the record left empty.
enum : int { JK_SSI_CLOSED = 5 };
TARVO_GEOM_API int JkSSi2PtValSlvr(const JsNurbSurf* s1, const JsNurbSurf* s2, const JsSSiPnt* a, const JsSSiPnt* b,
                                   const JsPoint* dirs, int n, int o1, int o2, int o3, double step, double tol,
                                   double d[4], int o4, JsGenIsect* rec);

// Whether two surfaces coincide within tol: *aOnB = 1 when every sample of a
// lies on b, *bOnA the same the other way. flagA, flagB kept (the callers
// pass one flag twice).
TARVO_GEOM_API int JkSfSfDupChk(const JsNurbSurf* a, const JsNurbSurf* b, double tol, int flagA, int flagB, int* aOnB,
                                int* bOnA);

// Side on which a curve leaves a crossing with a boundary curve. bnd: the
// boundary at parameter t, running forward when fwd is non-zero (material on
// its left, seen down the frame's z axis; null frame: the plane z = 0); crv:
// the crossing curve at parameter s, going forward. tol[2]: the parameter
// tolerances (du, dv). *res = +1 when the curve leaves to the material side,
// -1 to the other.
// Status: 0 decided by the crossing angle; JK_CLSFY_BY_BENDING decided by the
// curves' bending at a tangency (less sure); JK_CLSFY_UNDECIDED the curves run
// together (*res not written); 1 bad input (logged). opt and flag are kept
// for the callers.
enum : int {
  JK_CLSFY_UNDECIDED = 4,
  JK_CLSFY_BY_BENDING = 6,
};
TARVO_GEOM_API int JkIntIsectClsfy(const JsGeomEnt* bnd, double t, int fwd, const JsMat3* frame, const JsGeomEnt* crv,
                                   double s, int opt, const double tol[2], int flag, int* res);

// The same at a vertex that n boundary curves share: crvs[i] at ts[i],
// fwd[i] non-zero when that curve leaves the vertex along the loop (material
// on its left). The direction is the candidate curve crv3d (a 2D curve of the
// same space) at t going forward. eval (may be null): a JsEvalSurf of the
// surface at the vertex; with its normal the directions are compared in its
// tangent plane (x along Su), else in the plane of x and y.
// *res: +1 inside the material sector, -1 outside, 0 along a boundary.
// Status as JkIntIsectClsfy (JK_CLSFY_UNDECIDED along a boundary curve).
TARVO_GEOM_API int JkNMVtxIsctClfy(int n, const JsGeomEnt* crvs, const double* ts, const int* fwd, const void* eval,
                                   const JsGeomEnt* crv3d, double t, int flag, const double tol[2], int* res);

// The side a parameter-plane curve leaves a vertex to against the corner
// two boundary curves of a loop make there. crv: the candidate at t (its
// vertex end: it leaves along its range from the end of the range nearer t);
// bnd[i] at ts[i] (the vertex end of each), fwd[i] non-zero when the loop
// walks that curve along its parameter (material on its left). Directions
// are compared in the metric of the parameter tolerances at the vertex
// (JkTol2Get of tol2 at the candidate's point; a null tol2: du = dv = tol),
// so that a stretched parameter plane does not tilt them. *res: +1 when the
// candidate leaves into the material sector, -1 outside it. Status: 0
// decided; JK_CLSFY_UNDECIDED (4, *res not written) when the candidate runs
// along a boundary curve (their directions within JgTolAngCos); 1 bad input
// (logged): null arguments, entities that are no curves, a parameter outside
// its curve, a curve without direction at the vertex, a tolerance that is
// not a positive number, or a corner whose two curves both put the material
// on one side of themselves (no sector).
TARVO_GEOM_API int JkVtxIsctClfy2(const JsGeomEnt* crv, double t, const JsGeomEnt bnd[2], const double ts[2],
                                  const int fwd[2], const JsTol2* tol2, double tol, int* res);

// Orientation of a closed chain of 2D curves given in loop order: 1
// counter-clockwise, -1 clockwise; status 0, 1 when the chain is not closed
// within tolerance or has no area.
TARVO_GEOM_API int JkGetLoopOrient(int n, const JsNurbCurv* const* crvs, int* orient);
TARVO_GEOM_API int JkGetLoopOrient(int n, const JsNurbCurv* crvs, int* orient);
