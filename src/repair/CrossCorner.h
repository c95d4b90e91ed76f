#pragma once
// A loop corner whose two pre-edges overshoot and cross each other (a T or
// X corner): both uv curves cut back to the crossing, the edges rebuilt from
// them where they may change, and the two pre-edges made to share a vertex.
#include "DbApi.h"
#include "table/TopTable.h"

// Edge kinds of HealTXEdgeKind: whether the edge's 3D curve may be rebuilt
// from the pre-edge.
enum : int {
  kTXEdgeFree = 0,    // two pre-images, the other's image leaves the edge by more than tol: rebuilt
  kTXEdgeHeld = 1,    // two pre-images, the other's image follows the edge within tol: kept
  kTXEdgeOwn = 2,     // this pre-edge is its only pre-image: rebuilt
  kTXEdgeShared = 3,  // more than two pre-images: kept
};

// *kind (kTXEdge*) of the edge of pre-edge {loop, pe}; with two pre-images
// the other one's image on its face (at its ends and at the larger of the
// two curves' degree x knot counts samples, at most JgCrvPntSampNum) against
// the edge curve decides. 0, or the failing access's status (*kind 0).
TARVO_DB_API int HealTXEdgeKind(JsApplTopTable* tt, int loop, int pe, double tol, int* kind);

// Heals the corner (prev, cur) of the loop (prev == cur: a loop of one
// pre-edge whose uv curve crosses itself once, cut back to the crossing).
// Two pre-edges that cross once (twice in a loop of just these two, each
// corner by its nearer crossing) are cut back to the crossing; the edge of a
// pre-edge of kind kTXEdgeFree or kTXEdgeOwn gets the cut curve's image on
// the surface, oriented as the edge runs, and the corner vertex A (prev's
// end) moves onto it; when both edges were rebuilt cur's edge takes A in
// place of B (B dropped, deleted when left without edges). Directions of the
// changed pre-edges are set again. *healed (0 first) 1 when the corner
// changed. 0, also for a corner that does not qualify (a DELETED record, no
// single crossing, a crossing at both curves' ends, a cut shorter than
// 1e-9: nothing changed); 1 (logged for a null table or flag) when a store
// or vertex edit fails part way (the stores before stay, *healed 0); else
// the failing read's status.
TARVO_DB_API int YeHealTXTypeVtxGap(JsApplTopTable* tt, int loop, int prev, int cur, double tol, int* healed);
