#pragma once
// Edge gaps and continuity: how far an edge's 3D curve and its pre-edges'
// curves on their surfaces lie apart (at a parameter, along the whole edge),
// the distance of a 3D curve from a pre-edge, the sampling of the two faces
// at an edge (gap and normal angle) and the two tangency tests built on it.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The largest gap along the curve's range between the curve and n pre-image
// entries (kind 3: a 2D curve on its surface; or a refined pre-edge from
// JkPEdgMkRefine), by bisection of ranges from the curve's control points;
// a gap at one parameter is twice the radius of the sphere around the curve
// point and the nearest points of the entries. Clears the switch below.
TARVO_DB_API double JkEdgeGap(JsApplTopTable* tt, const JsNurbCurv* crv, int n, const JsGeomEnt* ents, double tol);
// Forces full subdivision in the next JkEdgeGap.
TARVO_DB_API void JkEnableEdgeGapTest();
// 1.1 times the gap at edge parameter t against the unrefined pre-edge
// curves; the basic point tolerance for an edge without pre-images. 1 when a
// pre-image's loop is deleted or a fetch fails.
TARVO_DB_API int JkEdgUnRfnGapAtT(JsApplTopTable* tt, int edge, double t, double* gap);
// The gap at edge parameter t in the section plane through the edge point
// that holds dir and is normal to the tangent's part across dir: 2.01 times
// the radius of the sphere around the edge point and the points where the
// pre-edges on their surfaces meet that plane (the nearest one for a
// pre-edge meeting it more than once; none for one that misses it), never
// less than the basic point tolerance. With no dir, before feature version
// 2100, or for a tangent along dir: JkEdgUnRfnGapAtT. 0 with the basic
// tolerance when a pre-image's loop is deleted; else the first failing
// status.
TARVO_DB_API int EdgTUnRfnAngGap(JsApplTopTable* tt, int edge, double t, const double* dir, double* gap);
// The largest distance between a 3D curve and the pre-edge {loop, pre-edge}
// on its face's surface, at n samples. 1 when the loop is deleted or a fetch
// fails.
TARVO_DB_API int DistCrvToPEdg(JsApplTopTable* tt, const JsNurbCurv* crv, const JsXRef2* pe, int n, int mode,
                               double* dist);
TARVO_DB_API int DistCrvToUvcv(const JsNurbCurv* crv, const JsNurbSurf* srf, const JsNurbCurv* uv, int n, int mode,
                               double* dist);

#ifdef TARVO_TEST_HOOKS
// The breakpoints of JkEdgeGap's initial ranges for crv (their count; the
// first cap of them into brk), the subdivision switch, and the gaps at one
// parameter computed since the last call (resets the count).
TARVO_DB_API int JkEdgGapTestRanges(const JsNurbCurv* crv, double* brk, int cap);
TARVO_DB_API int JkEdgGapTestSwitch();
TARVO_DB_API long JkEdgGapTestEvals();
#endif

// One sample of the faces at an edge: the edge point and unit tangent, the
// mean normal, each face's (u, v), point and unit normal (by its face_dir),
// their distance and the angle between the normals about the tangent
// (degrees, signed).
struct JsEdgContSmp {
  double t;
  JsPoint pnt;
  JsPoint tan;
  JsPoint meanNorm;
  JsPoint2 uv[2];
  JsPoint srfPnt[2];
  JsPoint norm[2];
  double gap;
  double angle;
};
// The result of a sampling; the caller frees samples with JkMemFree.
struct JsEdgContErr {
  int count;
  JsEdgContSmp* samples;
  double meanGap;
  double meanAngle;  // of the absolute angles, degrees
  double maxGap;
  double maxAngle;  // largest absolute angle, degrees
};
// Callback of a sampling: 1 aborts it as a failure, a negative value stops
// it as a success, anything else goes on.
typedef int (*JkEdgContSmpFn)(const JsEdgContSmp* smp, void* ctx);
// Samples n evenly spaced parameters of the edge's interval between the
// faces of its two pre-images. 1 when n < 2, the edge is degenerate or has
// not exactly two pre-images, a fetch or evaluation fails or the callback
// answers 1; 0 when the callback stopped the sampling (a negative answer);
// otherwise its last answer (0 without one).
TARVO_DB_API int EdgEvalContErr2(JsApplTopTable* tt, int edge, int n, JsEdgContErr* res, void* ctx, JkEdgContSmpFn fn);
TARVO_DB_API int EdgEvalContErr(JsApplTopTable* tt, int edge, int n, JsEdgContErr* res);
// The samplers of the two tangency tests. JkEdgTanTolSmpl (context
// JsEdgTanTolCtx) stops at the first sample whose |angle| in radians exceeds
// limit, n times the tolerance, since the mean of n samples then exceeds it.
// JkEdgTanAnywhereSmpl (context JsEdgTanAnywhereCtx) calls a sample tangent
// when its |angle| a in radians is below tol or within tol of pi; below
// feature version 2200 the first tangent sample sets flag and stops, from
// 2200 on each tangent one sets flag and the first other one clears it and
// stops. Both answer 1 (abort) for a null sample or context.
struct JsEdgTanTolCtx {
  double limit;
  double tol;
};
struct JsEdgTanAnywhereCtx {
  int flag;
  double tol;
};
TARVO_DB_API int JkEdgTanTolSmpl(const JsEdgContSmp* smp, void* ctx);
TARVO_DB_API int JkEdgTanAnywhereSmpl(const JsEdgContSmp* smp, void* ctx);
// 1 when the mean angle (radians) over n samples is below tol (JgTolAngCos
// below feature version 1910), else 0 (also when the sampling fails).
TARVO_DB_API int JkEdgChkTanTol(JsApplTopTable* tt, int edge, int n, double tol);
// 1 when the normals at the edge are parallel or opposite within tol
// (radians) at 7 samples: at one of them below feature version 2200, at all
// of them from 2200 on; else 0.
TARVO_DB_API int JkEdgChkTanAnywhere(JsApplTopTable* tt, int edge, double tol);
// The curvature continuity across a manifold edge (JkSrfsEvalCont with the
// edge curve, both faces' surfaces and their 2D curves in edge direction, all
// levels tested): its result, or -1 for an edge without exactly two
// pre-images or when the evaluation fails.
TARVO_DB_API int JkEdgGetKrvCont(JsApplTopTable* tt, int edge, double tol1, double tol2);
