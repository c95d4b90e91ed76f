#pragma once
// The radial mate of a pre-edge of a non-manifold edge: the neighbour around
// the edge whose face lies on the other side, with the opposite orientation.
#include "DbApi.h"
#include "table/TopTable.h"

// The position of the entry {loop, pedge} in the edge's pre-image list:
// 0 and *idx the first matching position; 1 and *idx -1 when the edge cannot
// be read or the entry is not there (an absent entry is an answer and is not
// logged; a bad table, edge or null idx is). Changes nothing.
TARVO_DB_API int JkEdgGetPEdgIdx(JsApplTopTable* tt, int edge, int loop, int pedge, int* idx);

// The mate of pre-image pi of the edge: *mate = its position, -1 first.
// - at most one pre-image: 0, no mate;
// - two: the other one, 0 only when both orientation signs (face_dir x
//   loop_dir x edge_dir) can be read and are not alike, else 1 and -1;
// - three or more: the edge is sorted radially first when it is not (pi
//   names the entry before the sort; *mate is a position after it), then one
//   or two neighbours are tried by sign and feature version; from feature
//   version 1500 the mate must pair back with pi. No mate found: 1, -1.
// 1 (logged) for a null table or output, an edge that cannot be read, pi
// outside the list or an entry whose sign cannot be read. Only the radial
// sort changes the table (the edge's list order, sorted and mod); a failed
// sort leaves it as it was.
TARVO_DB_API int JkEdgRadMatch(JsApplTopTable* tt, int edge, int pi, int* mate);
