#pragma once
// Two small topology queries beside the intersection tables: the deletion
// of a shape left without shells, and the set of a face's edges.
#include <set>

#include "DbApi.h"
#include "table/TopTable.h"

// Marks the shape DELETED when it has no shell (shl_indx negative) and is
// not DELETED yet, and then lowers its database index's use count by one
// (JkDbIdxCntSub) when it has one. A shape with shells, or already DELETED,
// is left alone (0). 0; the list's status when the shape cannot be read
// (nothing changed); the use count's status (the shape stays DELETED).
TARVO_DB_API int JkShapeDelChk(JsApplTopTable* tt, int shape);

// Adds to edges the edge of every live pre-edge of the face's live loops
// (the loop tree from the face's first loop: each loop, then its next
// sibling, then its inner loops). A DELETED shell or face adds nothing (0).
// 1 when a shell, face, loop or pre-edge cannot be read or the loop tree is
// longer than the table's loop list (the edges found before it stay in the
// set); no exception leaves it.
TARVO_DB_API int JkFaceGetEdgesSet(const JsApplTopTable* tt, int shell, int face, std::set<int>& edges);
