#pragma once
// Points refined onto two or three surfaces, curves interpolated through
// healed samples, and the tolerance between two open edges.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// A point on both surfaces near seed, from their uv points uv0: the feet on
// the two tangent planes' meeting line are walked until the surfaces' feet
// lie within tol of each other and of the walk. uv gets the two surfaces'
// parameters of the answer and pt the mean of their points. 0 found;
// JK_GEOM_NOT_FOUND (not logged) when the surfaces meet tangentially there
// or the walk does not settle in 50 steps; 1 (logged) for bad input.
TARVO_GEOM_API int SSiRefineFreePt(const JsNurbSurf* a, const JsNurbSurf* b, const JsPoint2 uv0[2], const JsPoint* seed,
                                   double tol, JsPoint2 uv[2], JsPoint* pt);
// The same on three surfaces: the walk goes through the meeting point of the
// three tangent planes; pt is the mean of the three surface points.
TARVO_GEOM_API int SSSPlnRefinePt(const JsNurbSurf* const srfs[3], const JsPoint2 uv0[3], const JsPoint* seed,
                                  double tol, JsPoint2 uv[3], JsPoint* pt);

// The option the interpolations take: a cubic by chord length.
constexpr int kJkSSiIntrpCubic = 1;
// A new uv curve of the surface through n uv points (a cubic by chord
// length; points that repeat their predecessor are dropped). tol is kept for
// the callers. 1 (logged) for bad input, another option or fewer than two
// distinct points; *crv stays null.
TARVO_GEOM_API int SSiCrvIntrp2(const JsNurbSurf* srf, int n, const JsPoint2* uv, int option, double tol,
                                JsNurbCurv** crv);
// A new 3D curve through n points, likewise.
TARVO_GEOM_API int SSiCrvIntrp3(int n, const JsPoint* pts, int option, double tol, JsNurbCurv** crv);

// The tolerance at which two open edges may be joined, each given by its 3D
// curve (kind 1) and its uv curve on its face's surface (kind 3): the
// largest distance of a sample of either edge (its curve or its uv curve's
// image, 16 samples each) from the other edge's 3D curve. flag (may be
// null) 1 when the second edge runs the way of the first, -1 against it.
// gapCrv (may be null) a new 3D curve halfway between the two 3D curves,
// running the way of the first. 1 (logged) for bad input or a curve that
// cannot be measured; the outputs are then cleared.
TARVO_GEOM_API int Ye2EdgGmsGetTol(const JsGeomEnt* a3, const JsGeomEnt* aUv, const JsGeomEnt* b3, const JsGeomEnt* bUv,
                                   int* flag, double* tol, JsNurbCurv** gapCrv = nullptr);
