#pragma once
// Evaluation of curves, surfaces and entities with derivatives.

// Side flags choose the one-sided limit at a knot where the curve is not
// smooth: 0 the limit from below (t approached from smaller values), any
// other value (1, -1) from above. The ends of an interval always evaluate
// from inside it.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Point and nder (0..3) derivatives of a curve at t.
TARVO_GEOM_API int JkCrvEvalGeom(const JsNurbCurv* crv, double t, int nder, int side, JsEvalCurv* out);
// The point at t and a first derivative that does not vanish: where the
// first derivative is zero (below 1e-12 in length) the first higher one that
// is not stands in deriv[0]; the derivatives are JkCrvEvalGeom's of side 0.
// The evaluation's status; 1 (not logged) when the first three derivatives
// all vanish there.
TARVO_GEOM_API int CrvEvalGeomNon0(const JsNurbCurv* crv, double t, JsEvalCurv* out);

// Point, partials up to nder (0..2) and, when wantNormal, the unit normal
// along Su x Sv (status 1, logged, when it is not defined there).
TARVO_GEOM_API int JkSrfEvalGeom(const JsNurbSurf* srf, double u, double v, int nder, int sideU, int sideV,
                                 int wantNormal, JsEvalSurf* out);
// The short form: the normal is computed when nder is at least 1.
TARVO_GEOM_API int JkSrfEvalGeom(const JsNurbSurf* srf, double u, double v, int nder, JsEvalSurf* out);

// A surface at many parameters in one call, for callers that evaluate one
// surface in bulk (facetting, sample and seed grids): the record is checked
// once, then each point as JkSrfEvalGeom answers it with sides 1 (point,
// partials up to nder 0..2, the unit normal when wantNormal).
// JkSrfEvalGrid: out[j * nu + i] at (us[i], vs[j]), nu and nv at least 1.
// JkSrfEvalList: out[k] at uv[k], k < n, n at least 1.
// Failure (status 1, logged under the operation's name): a null argument, a
// count below 1, nder outside 0..2, a record refused, a parameter beyond the
// interval, an answer that is not finite or a normal not defined at one of
// the points. Every entry of out is then zero (when out and the counts are
// given); no point answers on its own.
TARVO_GEOM_API int JkSrfEvalGrid(const JsNurbSurf* srf, const double* us, int nu, const double* vs, int nv, int nder,
                                 int wantNormal, JsEvalSurf* out);
TARVO_GEOM_API int JkSrfEvalList(const JsNurbSurf* srf, const JsPoint2* uv, int n, int nder, int wantNormal,
                                 JsEvalSurf* out);

// Any entity at t[0] (curves, points) or (t[0], t[1]) (surfaces, into the
// curve record's first two derivatives: out->deriv[0] = Su, deriv[1] = Sv).
// A uv curve on a surface (kind 3) evaluates to 3D with the chain rule.
TARVO_GEOM_API int JkNrbEvalGeom(const JsGeomEnt* ent, const double* t, int nder, JsEvalCurv* out);
// A surface entity into a surface evaluation.
TARVO_GEOM_API int JkNrbEvalGeom(const JsGeomEnt* ent, const double* uv, int nder, JsEvalSurf* out);

// Context of a refined evaluation.
struct JsRefineCtx {
  JsNurbSurf* srf;  // the surface of the uv curve (null: the entity's)
  double tol;       // 3D tolerance
};
// The uv point of a curve-on-surface entity at t, pulled onto its refinement
// reference (the edge curve or the partner pre-edge): the reference point is
// projected onto the surface from the curve's uv by Newton steps, unless it
// lies farther than factor * tol from the surface point at the curve's uv.
// Without a refinement the curve's own uv. Derivatives are the uv curve's.
// A two-sided refinement (JK_REFINE_TWO_SIDED, an edge's 3D curve against
// its two faces) gives the 3D point pulled onto both surfaces, starting from
// each side's uv point at t (t mapped from the edge's interval onto the
// side's, reversed for a side running against the edge), unless the curve's
// point lies farther than factor * tol from either surface; derivatives are
// the 3D curve's. A two-sided record without its two sides fails (1).
// count (when given) receives the Newton steps taken.
TARVO_GEOM_API int JkCvEvalRefine(const JsGeomEnt* ent, double t, int nder, const JsRefineCtx* ctx, double factor,
                                  JsEvalCurv* out);
TARVO_GEOM_API int JkCvEvalRefine(const JsGeomEnt* ent, double t, int nder, const JsRefineCtx* ctx, double factor,
                                  JsEvalCurv* out, int* count);

// Start (end 0) or end (end 1) point; a uv curve gives u, v first.
TARVO_GEOM_API int JkCrvEvalEndPnt(const JsNurbCurv* crv, int end, JsPoint* pnt);
TARVO_GEOM_API int JkCrvEvalEndPnt(const JsNurbCurv* crv, int end, JsPoint2* pnt);
// Point at t.
TARVO_GEOM_API int JkCrvEvalPnt(const JsNurbCurv* crv, double t, JsPoint* pnt);
// Point and derivatives: out[0] the point, out[1..order] the derivatives.
TARVO_GEOM_API int JkCrvEvalDeriv(const JsNurbCurv* crv, double t, int order, JsPoint* out);

// Curvatures at the middle of the surface's ranges, signed positive where the
// surface bends towards its normal Su x Sv: k1 the smaller and k2 the larger
// principal curvature, k3 the Gaussian curvature.
TARVO_GEOM_API int EvalRadCrvKappa(const JsNurbSurf* srf, double* k1, double* k2, double* k3);
// The same two principal curvatures at (u, v) (the curvature shading of
// facet vertices); the parameters are checked as JkSrfEvalGeom checks them.
TARVO_GEOM_API int EvalRadCrvKappa(const JsNurbSurf* srf, double u, double v, double* k1, double* k2);
// Normal curvature of an evaluated surface (nder >= 2) in a tangent direction.
TARVO_GEOM_API int JkSrfKrvInDir(const JsEvalSurf* eval, const JsPoint* dir, double* k);
// Normal curvature at uv1 in the parameter direction towards uv2, and the
// centre of curvature (the point itself when the curvature is 0).
TARVO_GEOM_API int JkSrfKrvAtUv(const JsNurbSurf* srf, const JsPoint2* uv1, const JsPoint2* uv2, double* k,
                                JsPoint* centre);
// Curvature and the unit direction towards the centre of curvature (zero
// vector on a straight stretch).
TARVO_GEOM_API int JkCrvEvalCrvtr(const JsNurbCurv* crv, double t, double* k, JsPoint* dir);

// Continuity of two surfaces along a curve they share (an edge with its uv
// curves on each surface, both running along it), checked at 17 points of
// [t0, t1] (each uv curve sampled at the same fraction of its interval):
// *result 2 when the surfaces also agree in the normal curvature across the
// curve (within tol2 relative), 1 when their normals are parallel (either
// sense, within the angle tol2 in radians), 0 when they only touch (within
// tol1), -1 when they part. mask: bit 0 position, bit 1 tangent, bit 2
// curvature: the levels tested (7 all). a and b are unused (pass 0).
TARVO_GEOM_API int JkSrfsEvalCont(const JsNurbCurv* crv, const JsNurbSurf* s1, const JsNurbSurf* s2,
                                  const JsNurbCurv* uv1, const JsNurbCurv* uv2, double t0, double t1, int a, int mask,
                                  double tol1, double tol2, int b, int* result);
