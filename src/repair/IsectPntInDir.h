#pragma once
// The direction in which the intersection of two faces leaves a point where
// they meet: the candidate that runs into both faces.
#include <cstdint>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// A point where faces A and B meet, filled by the caller except dir.
struct JsIsectDirPnt {
  JsXRef2 face[2];  // faces A and B {shell, face}
  double uv[2][2];  // the point's (u, v) on face A's and on face B's surface
  int32_t edge[2];  // edge of face A (B) the point lies on, -1 none
  double t[2];      // the point's parameter on edge A (B)
  int32_t user[2];  // the caller's own (the vertex-gap healer sets -1), not read here
  double dir[3];    // out: the chosen direction in 3D, zero when none was chosen
};

// Chooses the direction the intersection of the two faces takes from the
// point: ±(nA x nB) when the normals are not parallel, else the common
// tangents of the touching surfaces (at most four). Each candidate is scored
// on each face: off every edge by the sides of the surface's parameter range
// it lies on (leaving -|step|, entering +|step|, along 0.5); on an edge by
// the side of the face's boundary its parameter step leaves to (entering
// +1, leaving -1, along 0.5; decided by bending 0.75), at the edge's vertex
// (within tol of an end) against all the face's edges there. The highest
// score wins, the earlier on a tie. *found (may be null; 0 first) 1, but 0
// for two candidates both scoring at most 0 and, from feature version 2310,
// when no candidate was chosen. 0; 1 (logged) for a null table or record, a
// vertex without a non-degenerate edge on the face, or with Topo alert 913
// when the pre-edge lookup of the shell operations is not installed; else
// the first failing evaluation's or classification's status, dir unset.
TARVO_DB_API int IsectPntInDir(JsApplTopTable* tt, double tol, JsIsectDirPnt* rec, int* found);
