#pragma once
// Points, feet and orientation for the healing: feet on lines and
// planes, a curve's nearest parameters for many points, a uv curve's point
// in model space, and one curve turned to run like another.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// An entity of the kind over a curve (a uv curve with its surface) or a
// surface, without refinement and without indices.
inline JsGeomEnt JkGeomEntMk(int kind, JsNurbCurv* crv, JsNurbSurf* srf = nullptr) {
  JsGeomEnt e{};
  e.kind = kind;
  e.crv = crv;
  e.srf = srf;
  e.id = e.id2 = -1;
  return e;
}

// Modes of ProjPtToLine: the line through a and b, or through a along b.
constexpr int kJkLineTwoPts = 1;
constexpr int kJkLinePtDir = 2;
// The foot of p on a line (mode kJkLineTwoPts or kJkLinePtDir) and its
// parameter t along it (foot = a + t (b - a), or a + t b); t may be null. 1
// (logged) for a null argument, another mode or a line without a direction.
TARVO_GEOM_API int ProjPtToLine(const JsPoint* p, const JsPoint* a, const JsPoint* b, int mode, JsPoint* foot,
                                double* t);

// The foot of p on the plane through o across n and p's distance from the
// plane (d may be null). 1 (logged) for a null argument or a zero normal.
TARVO_GEOM_API int JkDistPntPln2(const JsPoint* p, const JsPoint* o, const JsPoint* n, JsPoint* foot, double* d);

// The globally nearest parameter ts[k] of the curve entity (kind 1 or 3) for
// each of the n points, with the distances (d may be null). 1 (logged) for
// bad arguments or when a point cannot be measured; the outputs are then
// left zero.
TARVO_GEOM_API int DistMltPntCrv(int n, const JsPoint* pts, const JsGeomEnt* ent, double* ts, double* d);

// The point in model space of the uv curve at t on the surface, with its uv
// point (uvOut may be null). The evaluators' status.
TARVO_GEOM_API int EvalSfCvXyz(const JsNurbSurf* srf, const JsNurbCurv* uv, double t, JsPoint* xyz, JsPoint2* uvOut);

// Reverses crv when its ends lie nearer the other curve's ends crosswise
// than in order (ref null: nothing done). The evaluators' status.
TARVO_GEOM_API int JkOrientCvsSame(const JsNurbCurv* ref, JsNurbCurv* crv);
