#pragma once
// Internal: what the corner healers of a loop share: the corner's records,
// vertices and uv ends read once, and a new pre-edge put into the corner.
#include "geom/GeomRecords.h"
#include "sew/SewUtil.h"
#include "table/TopTable.h"

namespace healcorner {

// The meeting of pre-edge prev (its loop-direction end at vertex A, uv end
// eA) and pre-edge cur (its loop-direction start at B, uv end eB) in a loop.
struct Corner {
  int loop = -1, prev = -1, cur = -1;
  int A = -1, eA = -1, B = -1, eB = -1;
  sewutil::CrvPtr uvPrev, uvCur;  // copies of the two uv curves (with Load's curves)
  JsPoint2 pA{}, pB{};            // uv points at eA of uvPrev and eB of uvCur
  sewutil::SrfPtr srf;            // copy of the loop's face surface (with Load's curves)
};

// The answer of Load when the corner is not there to heal (a record that
// cannot be read or is DELETED, a face without surface or a pre-edge without
// uv curve): the healers answer 0 with nothing done.
constexpr int kSkip = -1;

// Reads the loop, both pre-edges (live), their edges and the corner
// vertices; with curves also the surface, both uv curves and their ends.
// 0, kSkip, or a failing evaluation's status.
int Load(JsApplTopTable* tt, int loop, int prev, int cur, bool curves, Corner* c);

// Adds a pre-edge on edge with the uv curve to the loop between prev and
// cur (prev's next the new one, touched; the new one's next cur) and sets its
// edge and loop directions. 0 with *pe, else the failing step's status.
int InsertPE(JsApplTopTable* tt, int loop, int prev, int cur, const JsNurbCurv* uv, int edge, int* pe);

// A curve entity of kind curve over c (not owned).
inline JsGeomEnt CrvEnt(const JsNurbCurv* c) {
  JsGeomEnt e{};
  e.kind = JK_ENT_CURVE;
  e.crv = const_cast<JsNurbCurv*>(c);
  e.id = e.id2 = -1;
  return e;
}

// Intersection records of the geometry layer, released at scope exit.
struct Isects {
  int n = 0;
  JsGenIsect* recs = nullptr;
  ~Isects();
};
// A refined pre-edge entity, purged at scope exit.
struct Ent {
  JsGeomEnt e{};
  ~Ent();
};
// A tolerance record, deleted at scope exit once made.
struct Tol2 {
  JsTol2 t{};
  bool made = false;
  ~Tol2();
};

// *both true when the point crossing r (uv curves u and w on s, res the uv
// point) lies at an end of both curves. The status of a failing test.
int AtBothEnds(const JsGenIsect& r, const JsTol2* tol2, const JsNurbSurf* s, const JsNurbCurv* u, const JsNurbCurv* w,
               bool* both);

// The straight uv segment from a to b.
int Segment(const JsPoint2& a, const JsPoint2& b, sewutil::CrvPtr* out);

}  // namespace healcorner
