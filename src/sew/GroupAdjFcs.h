#pragma once
// Splitting a set of faces into groups of faces connected to each other
// across shared edges (optionally only smooth ones or only seams) and,
// when asked, across shared vertices.
#include <vector>

#include "DbApi.h"
#include "table/TopTable.h"

// Groups the n faces {shell, face}: the lowest face not yet placed seeds a
// group, which then takes, breadth first, every face of the input in the
// seed's shell reached across an edge of a face already in it (smoothOnly:
// only across edges whose continuity is above 0, or degenerate edges;
// seamOnly: only across seams) and, with vtxFlag and neither of the other
// two, across a shared vertex (from feature version 2300 only where the
// two faces share more than one vertex or fewer than four faces meet).
// Each edge across which a face did not join is appended to stopEdges
// (int32, may be null; an edge may come more than once). On success
// *nGroups, *sizes (int32) and *groups (an array of JsXRef2 arrays), all
// JkMemAlloc blocks the caller frees. n 0 or null faces: 0 with 0 groups and
// null arrays. A failing query passes its status up with nothing handed
// out; 1 (logged) for a null table or output.
TARVO_DB_API int JkGroupAdjFcs(int n, const JsXRef2* faces, JsApplTopTable* tt, int smoothOnly, int seamOnly,
                               int vtxFlag, int* nGroups, int** sizes, JsXRef2*** groups, JsListObj* stopEdges);
// The same on standard vectors: one vector per group is appended to groups
// and the stop edges (in their order) to stopEdges.
TARVO_DB_API int JkGroupAdjFcs(const std::vector<JsXRef2>& faces, JsApplTopTable* tt, int smoothOnly, int seamOnly,
                               int vtxFlag, std::vector<std::vector<JsXRef2>>& groups, std::vector<int>& stopEdges);
