#pragma once
// The vertex queries of the table utilities: the pre-edges leaving a vertex
// and whether a vertex is left without live edges.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Appends to *list (element size 8, initial size 5, growth 5; made when
// null) the {loop, pre-edge} of every pre-edge that starts at the vertex, by
// the product loop_dir x edge_dir (x the face's face_dir with useFaceDir; a
// product 0 has its edge direction set again first). With useFaceDir an edge
// of exactly two pre-edges yields at most one. 1 on a failed access, a
// DELETED vertex, or with maxTwoUses an edge of more than two pre-edges.
TARVO_DB_API int VtxGetOutPedgs(JsApplTopTable* tt, int vertex, int useFaceDir, int maxTwoUses, JsListObj** list);
// *isVoid = 1 when the vertex has no edge list, an empty one or only DELETED
// edges; 0 for a DELETED vertex or one with a live edge. 0; 1 when the
// vertex or an edge cannot be read (*isVoid stays 0).
TARVO_DB_API int JkVtxVoidChk(JsApplTopTable* tt, int vertex, int* isVoid);
