#pragma once
// The edges and faces around a vertex, and removing repeated face pairs.
#include "DbApi.h"
#include "table/TopTable.h"

// The vertex's edges (*edges, *nEdges) and the faces their pre-images lie in
// ({shell, face}, each once, in *faces, *nFaces), as new arrays the caller
// frees with JkMemFree (null with count 0 when there are none). All four are
// zeroed first. 1 when the vertex cannot be read; on a later failure 1 with
// every output zeroed again and nothing left to free.
TARVO_DB_API int JkVtxGetAdjEF(JsApplTopTable* tt, int vtx, int* nEdges, int** edges, int* nFaces, JsXRef2** faces);
// Removes repeated pairs in place: a repeat takes the last pair of the list
// and is looked at again, so the order of the rest is not kept.
TARVO_DB_API void JkXRefLstUniq(int* count, JsXRef2* list);
