#pragma once
// Exchanging two surface records whole, the way a surface is put back from
// its backup after an operation that changed it must be undone.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Swaps the records *a and *b with everything they own (knots, control
// points, trim boundary); nothing is copied or freed. 0, or 1 (logged) for a
// null argument. a == b is a no-op.
TARVO_GEOM_API int JkSrfSwap(JsNurbSurf* a, JsNurbSurf* b);
