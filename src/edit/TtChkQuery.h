#pragma once
// Entity queries the table checks ask before they compare geometry: the
// largest pre-image count of the live edges, the state of a pre-edge by its
// position, and the faces around a vertex.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// *count: the largest list_img count over the edges that are not DELETED. 1
// (count 0) when the table has no edge list.
TARVO_DB_API int JkEdgMaxImgCnt(JsApplTopTable* tt, int* count);
// *state: the mod of the pre-edge at that position of the loop; the status
// of the loop or pre-edge read otherwise.
TARVO_DB_API int JkPEdgGetModAt(JsApplTopTable* tt, int loop, int position, int* state);
// The faces around the vertex, each once: two new parallel int lists (face
// positions in *faces, shell indices in *shells) of the distinct {shell,
// face} references of the live loops of the live pre-images of the vertex's
// live edges, in the order met, and their count. The caller deletes both
// lists; on failure both are deleted and null.
TARVO_DB_API int JkVtxGetFaces(JsApplTopTable* tt, int vertex, JsListObj** faces, JsListObj** shells, int* count);
