#pragma once
// Depth-first walks of a topology table with one callback for every record
// on the way down from a shape, and the database identifier of a face or
// edge given by its address.
#include <cstdint>

#include "DbApi.h"
#include "table/TopTable.h"

// Called for every record met: kind (0 shape, 1 shell, 3 face, 4 loop, 5
// pre-edge, 6 edge, 7 vertex), the record's position in its own list (a
// face's in its shell's face list, a pre-edge's in its loop's pre-edge list),
// the record (the callback may change it), the caller's word and the table.
// A non-zero answer stops the walk, which then answers it.
using JkTTTravFn = int (*)(int kind, int index, void* record, int32_t user, JsApplTopTable* table);

// The walks neither skip DELETED records nor remember visits: an edge is met
// once per pre-edge using it, a vertex once per edge end naming it. A record
// that cannot be fetched ends the walk with the fetch status. A damaged
// nesting tree (a cycle of sibling or nested links, nesting deeper than the
// list holds) ends the walk with 1; a shell that is its own next sibling is
// reported (check error 509, type 1) and its link cut to -1, mod untouched.
TARVO_DB_API int JkTTFnTopTrav(JkTTTravFn callback, int32_t user, JsApplTopTable* table);
TARVO_DB_API int TTShpTraverse(JkTTTravFn callback, int32_t user, int shape, JsApplTopTable* table);
TARVO_DB_API int TTShlTraverse(JkTTTravFn callback, int32_t user, int shell, JsApplTopTable* table);
TARVO_DB_API int TTFacTraverse(JkTTTravFn callback, int32_t user, JsListObj* faceList, int position,
                               JsApplTopTable* table);
TARVO_DB_API int TTLoopTraverse(JkTTTravFn callback, int32_t user, int loop, JsApplTopTable* table);
TARVO_DB_API int TTPedTraverse(JkTTTravFn callback, int32_t user, JsListObj* preEdgeList, int position,
                               JsApplTopTable* table);
TARVO_DB_API int TTEdgTraverse(JkTTTravFn callback, int32_t user, int edge, JsApplTopTable* table);
TARVO_DB_API int TTVtxTraverse(JkTTTravFn callback, int32_t user, int vertex, JsApplTopTable* table);

// Shell-level walks: the start shell is called back but its faces are not
// visited; then the full walk of its nested tree and of its next siblings.
// 1 when the callback or a walk under it answered non-zero, 0 otherwise and
// when the first record cannot be fetched. TTShpTravShl starts from the
// shape's first shell (the shape itself is not called back).
TARVO_DB_API int TTShpTravShl(JkTTTravFn callback, int32_t user, int shape, JsApplTopTable* table);
TARVO_DB_API int TTShlTravShl(JkTTTravFn callback, int32_t user, int shell, JsApplTopTable* table);

// The database identifier of a face (kind 3, address {shell, face}) or an
// edge (kind 6, the edge index in address->b) through its db_idx into *out:
// JkDbIdxGet's status or the fetch status; 1 for any other kind (out
// untouched).
TARVO_DB_API int JkTTObjDbIdxGet(JsApplTopTable* table, int kind, const JsXRef2* address, int* out);
