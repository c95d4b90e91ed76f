#pragma once
// Coincident boundary vertices of a face (pinch points): the boundary
// re-linked at a single pinch so that the loop passes it consistently, and
// the four boundary segments that meet at each pinch densified by 20 points
// each, so that the cells around the pinch get points close to it.
#include <cstdint>

#include "DbApi.h"
#include "tess/FaceRep.h"

// Finds the vertex nodes (nodes two boundary points refer to) that coincide
// in (u, v) and space; with exactly one such pair re-links the boundary there
// when the turn asks for it (mode 0 also reverses the second list), then,
// below 200 nodes, densifies. Nothing is done when a node has more than two
// boundary points, or when there are fewer than 2 or at least 100 vertex
// nodes. Works in place; a growth or lookup that fails ends the work
// silently, what was inserted staying.
TARVO_DB_API void PinchPointsFix(FaceRep* rep, JsApplTopTable* tt, int mode);
// For each of the count pairs (pairA[i], pairB[i]) of vertex nodes (indices
// into vtx, whose first and second boundary points are firstB, secondB),
// inserts 20 points into the boundary segment next to each of the pair's
// four boundary points. 0, or 1 when a growth or lookup failed (what was
// inserted stays).
TARVO_DB_API int PinchSegmentsDensify(JsApplTopTable* tt, FaceRep* rep, const int32_t* vtx, const int32_t* pairA,
                                      const int32_t* pairB, const int32_t* firstB, const int32_t* secondB, int count);
// Fills the densification node at t between the points a and b (normal
// scaled to unit length), own boundary point bndIdx, and that boundary point
// {loop, pe, the parameter between ta and tb, nodeIdx}.
TARVO_DB_API void DensifyNodeMk(double t, const JsPreEdgPolyPnt* a, const JsPreEdgPolyPnt* b, JsPreEdgEvent* node,
                                JsBndPnt* bnd, int nodeIdx, int bndIdx, double ta, double tb, int loop, int pe);
