#pragma once
// The isoline node lists of a face's facet representation after the
// boundary steps: sorted along each isoline, the interior grid nodes added
// where an isoline runs inside the face, and the crossing codes that tell on
// which side of each isoline the boundary leaves its nodes.
#include <functional>

#include "DbApi.h"
#include "table/TopTable.h"
#include "tess/FaceRep.h"

// Crossing codes of a boundary node along its u-isoline (uCross) and its
// v-isoline (vCross): where the boundary lies just after (or before) it.
enum : int32_t {
  kCrossUAbove = 0,  // u above the band (after) / below (before): see FaceRepAddGridNodes
  kCrossUBelow = 1,
  kCrossUAlongUp = 2,    // along the isoline, v growing
  kCrossUAlongDown = 3,  // along the isoline, v falling
  kCrossVAbove = 4,      // v above the band
  kCrossVBelow = 5,      // v below the band
  kCrossVAlongUp = 6,    // along the isoline, u growing
  kCrossVAlongDown = 7,  // along the isoline, u falling
};

// For each active isoline: its count into its boundary-node count, then its
// node list sorted (stable) by the other parameter. 0; 1 for a face without
// a FaceRep.
TARVO_DB_API int FaceRepSortIsoNodes(JsFace* faceRec);
// Along each active u-isoline (sorted), the crossing codes of its boundary
// nodes and the interior grid nodes of the spans that lie inside the face
// (kind 2, from the grid samples; an existing node of the v-isoline at the
// same u is reused), then FaceRepClassifyVIsoNodes. 0; 1 when two
// non-boundary entries of a list are the same node, or an array cannot grow
// (logged; the nodes made so far stay); a failed neighbour search's status.
TARVO_DB_API int FaceRepAddGridNodes(JsApplTopTable* tt, JsFace* faceRec);
// From this version a grid sample outside the boundary nodes of its
// v-isoline makes no node.
constexpr int kGridOutsideVersion = 1900;
// The rules of the grid step that differ between the triangulators.
struct GridNodeRules {
  double band;  // band half-width about an isoline (also the same-point test)
  int grow;     // entries the node array and isoline lists grow by when full (0: by half, at least 100)
  // The existing node of v-isoline j at u = w, or -1 (*steep set when a node
  // there was passed over for its steep boundary).
  std::function<int(int j, double w, bool* steep)> find;
};
// FaceRepAddGridNodes under the given rules.
TARVO_DB_API int FaceRepAddGridNodesBy(JsApplTopTable* tt, JsFace* faceRec, const GridNodeRules& rules);
// The crossing code of every boundary node along its v-isoline (from its next
// boundary neighbour, band half-width band). 0, or the status of a failed
// pre-edge fetch (a node without a next neighbour keeps its code).
TARVO_DB_API int FaceRepClassifyVIsoNodes(JsFace* faceRec, JsApplTopTable* tt, double band);
