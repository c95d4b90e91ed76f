#pragma once
// An edge's references to the pre-edges that use it.
#include "DbApi.h"
#include "table/TopTable.h"

// Removes {loop, pre-edge} from the edge's pre-image list (touching the edge)
// and clears the edge tolerance; with deleteIfUnused, an edge left without
// pre-images is deleted.
TARVO_DB_API int JkEdgeDrefPedg(JsApplTopTable* tt, const JsXRef2* ref, int edge, int deleteIfUnused);
