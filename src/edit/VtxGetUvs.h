#pragma once
// The parameter-space images of a vertex on one face: two or more at a seam
// of the face's surface or at a pole, one elsewhere.
#include <vector>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "table/TopTable.h"

// Source file the failures of JkVtxGetUvs name in their exception.
inline constexpr const char* kJkVtxGetUvsSrc = "src\\vtx\\JkVtxGetUvs";

// The distinct uv images of vertex vtx on face {shell, face}. The live
// pre-images on the face of the vertex's live edges are collected in order.
// At a pole (a degenerate edge of the vertex is used on the face) the loop
// of its pre-image gives one point per live pre-edge with a successor that
// leaves the vertex in loop direction (the start of its curve in loop
// direction). Otherwise, with seam edges at the vertex (EDG_SEAM ones with
// fewer than three pre-images, or below feature version 2000, else those of
// which two pre-edges on the face answer JkUvsChkSeamSpur seam; failing
// these, when some edge has more than two pre-images, the first such pair
// among the collected pre-edges), each of their pre-edges on the face gives
// its curve's point at the vertex (in edge direction), kept unless an
// earlier point lies within a tenth of the face's first loop's uv box in
// both u and v (each at least 1e-9). Else the one point is that of the last
// collected pre-edge. A vertex without a pre-edge on the face gives no
// point. A record that cannot be read, a failed seam test or evaluation
// raises JK::JkException naming kJkVtxGetUvsSrc; the table is not changed.
TARVO_DB_API std::vector<JsPoint2> JkVtxGetUvs(JsApplTopTable* tt, int vtx, const JsXRef2& face);
