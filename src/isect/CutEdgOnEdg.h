#pragma once
// Whether a cut edge of the intersection table runs along an existing edge
// of the table on every face it crosses.
#include "DbApi.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// *flag 1 when the edge of the pair (edgePair, two indices, may be null: the
// cut edge's own pair) has, for each cut pre-image of the cut edge, a
// pre-edge whose loop lies on that pre-image's face; else 0. The pair of the
// cut edge is {edg_indx, edg_indx2}. A pair of no edge {-1, -1}, or of two
// different edges, answers 0 with flag 0; {e, -1}, {-1, e} and {e, e} test
// e. A fetch status on failure.
TARVO_DB_API int JkCutEdgOnEdgChk(JsApplTopTable* tt, JsShapeIsectTable* table, int cutEdge, const int* edgePair,
                                  int* flag);
// The same check under the name the intersection code calls it by.
TARVO_DB_API int CutEdgeOnSharedEdge(JsApplTopTable* tt, JsShapeIsectTable* table, int cutEdge, const int* edgePair,
                                     int* result);
