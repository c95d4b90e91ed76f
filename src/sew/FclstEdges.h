#pragma once
// The edges of a face cluster sorted by how the cluster uses them: its
// boundary, the edges inside it, and the faces that share no edge with it.
#include "DbApi.h"
#include "table/TopTable.h"

// For the n faces {shell, face} (DELETED shells and faces left out): every
// edge their live pre-edges use, once, in the order first met (*all); those
// used once (*bndry) and twice (*shared); and the faces none of whose edges
// is used more than once (*lone, JsXRef2 entries). Each output names a list
// handle: a null handle gets a new plain list, a given list is emptied and
// refilled. The use counts are kept by the call itself, so nothing is left
// in the table's records. 1 (logged for null arguments) on any failing read
// or list operation; the lists then hold what was gathered.
TARVO_DB_API int FclstGetEdges(JsApplTopTable* tt, int n, const JsXRef2* faces, JsListObj** all, JsListObj** bndry,
                               JsListObj** shared, JsListObj** lone);
// The edges faces a and b share: for one face its seam edges, for two faces
// the edges both use that are not seams. *count always; with array non-null
// and a non-empty answer also a JkMemAlloc array the caller frees (else
// null). 1 on failure with *count 0 and nothing handed out.
TARVO_DB_API int FclstGetSharedEdges(JsApplTopTable* tt, const JsXRef2* a, const JsXRef2* b, int* count, int** array);
// The boundary edges of the cluster as a JkMemAlloc array the caller frees
// (null with *count 0 when there are none). 1 on failure, nothing handed out.
TARVO_DB_API int FclstGetBndryEdges(JsApplTopTable* tt, int n, const JsXRef2* faces, int* count, int** array);
