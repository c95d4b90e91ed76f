#pragma once
// First-match searches by name through an object filter: over a root's
// network or the active bin, stopping at the first object that passes.
#include "DbApi.h"
#include "om/OmTypes.h"

// Traversal callback (method 11, word 1 the JsObjFilt): an object the filter
// passes becomes the filter's found index and stops the walk (-1); else 0.
TARVO_DB_API int CdObjFindFirstCb(JsObjHandle* h, JsObjMsg* msg);
// The same, but layer objects (class 67) are never taken.
TARVO_DB_API int CdObjFindFirstNoLayerCb(JsObjHandle* h, JsObjMsg* msg);

// h := {-1, null, 0}; the first object named text (exactly) in the network
// of root, or in the active bin without a root; h := {found, null, 0}.
// Assembly-owned data is ignored for the search. 0 (1, logged, for a null
// text or handle).
TARVO_DB_API int CdObjFindName(JsObjHandle* root, const char* text, JsObjHandle* h);
// h := {-1, null, 0}; the first object named text, of class cls when cls is
// above 0, in the network of the active bin's root of that name; no such
// root: 0 with h at -1.
TARVO_DB_API int CdObjFindName2(const char* rootName, const char* text, int cls, JsObjHandle* h);
