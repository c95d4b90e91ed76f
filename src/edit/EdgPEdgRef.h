#pragma once
// An edge's references to the pre-edges that use it: adding and removing one.
#include "DbApi.h"
#include "table/TopTable.h"

// Removes {loop, pre-edge} from the edge's pre-image list (touching the edge)
// and clears the edge tolerance; with deleteIfUnused, an edge left without
// pre-images is deleted.
TARVO_DB_API int JkEdgeDrefPedg(JsApplTopTable* tt, const JsXRef2* ref, int edge, int deleteIfUnused);
// Appends {loop, pre-edge} to the edge's pre-image list once (making the list
// when missing), clears the edge tolerance and, from feature version 2000,
// the radial-order flag, and touches the edge. A reference already listed
// changes nothing.
TARVO_DB_API int JkEdgAddPEdgRf(JsApplTopTable* tt, int edge, const JsXRef2* ref);
