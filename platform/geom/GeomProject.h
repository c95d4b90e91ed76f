#pragma once
// Projection and closest points: points onto curves and surfaces, curves into
// a surface's parameter space and uv curves out into model space.

// Status: 0 success; 1 (JK_GEOM_FAIL) bad input or failure, logged; where an
// answer "not found" is a normal outcome it is JK_GEOM_NOT_FOUND (2) and not
// logged (said per operation).
// Curves of dimension 2 are measured against the point's x and y.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// ---- points onto curves ---------------------------------------------------------
// Local projection from t0 (Newton, clamped to the curve's interval) onto a
// curve entity (kind 1: a curve; kind 3: a uv curve on its surface, measured
// in model space). Writes the parameter and the foot point; 1 when the
// iteration does not settle.
TARVO_GEOM_API int JkPntProjCurv(const JsPoint* p, const JsGeomEnt* ent, double t0, double tol, double* t, JsPoint* pt);

// The globally nearest point of a curve entity (every span that can hold a
// nearer foot searched from its ends, samples and its control polygon,
// Newton kept inside the span; a polyline in closed form). mode 2: over the
// whole knot domain instead of the curve's interval; any other mode: over the
// interval.
TARVO_GEOM_API int JkDistPntCrv(const JsPoint* p, const JsGeomEnt* ent, int mode, double* t, JsPoint* pt, double* d);
TARVO_GEOM_API int JkDistPntCrv(const JsPoint* p, const JsNurbCurv* crv, int mode, double* t, JsPoint* pt, double* d);
// The same over the interval (the distance-to-curve form).
TARVO_GEOM_API int DistPntCrv(const JsPoint* p, const JsGeomEnt* ent, double* t, JsPoint* pt, double* d);
TARVO_GEOM_API int DistPntCrv(const JsPoint* p, const JsNurbCurv* crv, double* t, JsPoint* pt, double* d);
// The nearest point *q of a curve to p over its interval and its parameter
// *t, without the distance (a uv curve: p and q hold u, v, 0).
TARVO_GEOM_API int JkDistPntCurv(const JsPoint* p, const JsNurbCurv* crv, double* t, JsPoint* q);

// Distance of p from a curve entity near t0: local projection, and when it
// fails or lands farther than tol, the global nearest point. mode 1: as
// described, over the curve's interval; 2: the same over the whole knot
// domain; 0: the local projection only. t and pt may be null.
TARVO_GEOM_API int JkPntOnCrvPrj(const JsPoint* p, const JsGeomEnt* ent, double t0, double tol, int mode, double* d,
                                 double* t = nullptr, JsPoint* pt = nullptr);
// Local projection that may run across the seam of a closed curve (the
// parameter wraps around the interval).
TARVO_GEOM_API int JkPntPrjCrvWrap(const JsPoint* p, const JsGeomEnt* ent, double s, double tol, double* t,
                                   JsPoint* pt);

// Closest points of two entities: point (kind 0), curve (1, 10..14), uv curve
// (3) or surface (2); two surfaces are refused. par* receive t or (u, v),
// both words always written (0 where a point or a curve has no parameter:
// they are checked as the answer, so what the caller's array held before
// must not decide it); every out may be null. mode is kept for
// the callers (3: model-space distance, the only form).
TARVO_GEOM_API int JkNrbEvalDist(const JsGeomEnt* a, const JsGeomEnt* b, int mode, double parA[2], double parB[2],
                                 JsPoint* ptA, JsPoint* ptB, double* d);

// ---- points onto surfaces --------------------------------------------------
// Projection of p onto a surface from uv0 within the parameter ranges (null:
// the knot domain), Newton on the distance with the parameters clamped into
// the ranges. A start outside the ranges starts from the globally nearest
// point instead. maxIter bounds the steps (<= 0: 100); tol is the model-space
// tolerance of the foot, uvTol the parameter step that counts as settled;
// refine non-zero polishes the answer of the global search; work and reuse
// are accepted for the callers and not needed (pass null, 0).
// Result: 0 converged inside the ranges, JK_PRJ_ON_BOUND converged on a range
// bound (the foot is the nearest point of the bounded patch), JK_PRJ_FAILED
// failure (logged). -1..-3 are never produced.
enum : int {
  JK_PRJ_ON_BOUND = -5,
  JK_PRJ_FAILED = -10,
};
TARVO_GEOM_API int JkSrfPrjPntGlbl(const JsNurbSurf* srf, const JsPoint* p, const JsPoint2* uv0, const double urange[2],
                                   const double vrange[2], int maxIter, double tol, double uvTol, int refine,
                                   double* work, int reuse, JsPoint2* uv, JsPoint* foot);

// Globally nearest point of a surface (its knot domain): uv, foot, distance.
// opt is kept for the callers (0).
TARVO_GEOM_API int DistPntSrf(const JsPoint* p, const JsNurbSurf* srf, int opt, JsPoint2* uv, JsPoint* foot, double* d);

// A prepared nearest-point search of one surface, for many points (the
// surface's knot cells with the boxes of their control points). srf null
// searches the mesh's own surface; a surface other than the mesh's is
// searched directly (the mesh is not used).
struct JsSrfPtMesh;
TARVO_GEOM_API int DistPntSrfMeshInit(const JsNurbSurf* srf, int opt, JsSrfPtMesh** mesh);
TARVO_GEOM_API int DistPntSrfWithMeshEnt(const JsPoint* p, const JsNurbSurf* srf, int opt, JsSrfPtMesh** mesh,
                                         JsPoint2* uv, JsPoint* foot, double* d);
// Releases a mesh (null allowed) and clears the pointer.
TARVO_GEOM_API int SfPtMeshDealloc(JsSrfPtMesh** mesh);

// 1 when the two parameter points give the same model-space point
// (JgTolPoint) and neither lies at a pole of the surface; else 0 (bad input:
// 0, logged).
TARVO_GEOM_API int JkSameSrfPtNoPole(const JsNurbSurf* srf, const JsPoint2* a, const JsPoint2* b);

// Frame at the foot of p on the surface: origin the foot, z the natural unit
// normal Su x Sv (the orientation word is the caller's), x along Su.
TARVO_GEOM_API int JkSrfPtGetDtm(const JsNurbSurf* srf, const JsPoint* p, JsMat3* frame);

// First hit of the ray p + s dir, s >= -tol, on the surface. 0 hit (uv and
// the point written), JK_GEOM_NOT_FOUND no hit (not logged), 1 bad input.
TARVO_GEOM_API int JkPntOnSrf(const JsNurbSurf* srf, const JsPoint* p, const JsPoint* dir, double tol, JsPoint2* uv,
                              JsPoint* hit);
// Every hit of the same ray, nearest first, crossings closer than tol (or
// the point tolerance) along the ray counted once: *n of them (0: none), their
// parameters and points in new JkMemAlloc arrays the caller frees (null
// when there are none). 1 for bad input (logged), everything empty.
TARVO_GEOM_API int JkPntOnSrfAll(const JsNurbSurf* srf, const JsPoint* p, const JsPoint* dir, double tol, int* n,
                                 JsPoint2** uv, JsPoint** hits);

// ---- curves and straight lines ----------------------------------------------------
// A place where a curve comes closest to a straight line p + s dir.
struct JsCrvLnPnt {
  double t;     // the curve's parameter there
  double s;     // the foot on the line: its signed distance from p along dir (dir's length does not count)
  double d;     // the distance of the curve's point from the line
  JsPoint pnt;  // the curve's point
};
// The closest approach of a curve (over its interval) and the line through p
// along dir, the line running both ways; of approaches equally close (a
// stretch parallel to the line, a line crossing the curve twice) the first
// along dir. 2D curves lie in z = 0. 0, or 1 for bad input (logged).
TARVO_GEOM_API int JkLnCrvClsPnt(const JsNurbCurv* crv, const JsPoint* p, const JsPoint* dir, JsCrvLnPnt* out);
// Every place where the curve passes within tol (negative: the point
// tolerance) of the ray p + s dir, s >= -tol, nearest first: each local
// closest approach, a stretch that runs along the line by its two ends, the
// two ends of a closed curve once. *n of them (0: none) in a new JkMemAlloc
// array the caller frees (null when there are none). 1 for bad input
// (logged), everything empty.
TARVO_GEOM_API int JkPntOnCrvAll(const JsNurbCurv* crv, const JsPoint* p, const JsPoint* dir, double tol, int* n,
                                 JsCrvLnPnt** hits);

// ---- curves into and out of parameter space ----------------------------------------
// A 3D curve lying on the surface as a new 2D curve of its parameter space,
// within uvTol in parameters. parTol is the parameter tolerance of the
// curve's own parameter (kept for the callers); dim is the dimension the
// curve is given in (3).
TARVO_GEOM_API int CrvSpaceToUV(const JsNurbCurv* crv, const JsNurbSurf* srf, double uvTol, double parTol, int dim,
                                JsNurbCurv** uv);
// The same onto a planar surface (exact when the plane's parameterisation is
// affine, as every plane this layer makes is).
TARVO_GEOM_API int PrjCvOnXRectPln(double uvTol, const JsNurbCurv* crv, const JsNurbSurf* plane, JsNurbCurv** uv);
// The curve projected along the plane's normal onto the plane of the 4x4
// placement m4 (through its translation, its first two columns the plane's
// axes, its third the normal), as a new curve (JkCrvFree) in the plane's
// own coordinates: x and y along its axes, z 0. Exact: the control points
// are projected and the weights kept. 1 (logged, *out null) for a null
// argument, a bad curve, or a placement that cannot be inverted or whose
// normal is shorter than tol.
TARVO_GEOM_API int PrjCvToPlnMat(const JsNurbCurv* crv, const double* m4, double tol, JsNurbCurv** out);

// Normal projection of a 3D curve onto a surface: crv[0] its uv curve, crv[1]
// the projected 3D curve, crv[2] a copy of the curve projected. The caller
// releases the three (JkCrvFree).
struct JsNrmPrjRes {
  JsNurbCurv* crv[3];
};
TARVO_GEOM_API int NrmPrjCv1To1(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, JsNrmPrjRes* res);

// A uv curve mapped through the surface into a new 3D curve within tol
// (exact on affine planes).
TARVO_GEOM_API int JkCrvUVtoNrb(const JsNurbSurf* srf, const JsNurbCurv* uv, double tol, JsNurbCurv** crv);
// The 3D curve of the uv curve on srf within tol, as JkCrvUVtoNrb makes
// it, under the name the healing calls; opt is kept (3).
TARVO_GEOM_API int JkUv2CrvGen(const JsNurbCurv* uv, const JsNurbSurf* srf, double tol, int opt, JsNurbCurv** crv);
