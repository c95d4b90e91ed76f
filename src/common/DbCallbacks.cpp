// The database callbacks.
#include "common/DbCallbacks.h"

JsListObj* JgTtDb = nullptr;
int (*JkDbFreeGeom)(void* word, JsGeomEnt* geom) = nullptr;
int (*JkDbInqNrb)(int entry, int object, JsGeomEnt* out) = nullptr;
JsTtUpCalls JgTtUpCalls = {};

// The place where the hooks of the geometry layer, of the object manager and
// the ones this library exports are filled. It sets none: each stays null and
// its users take their fallback (table deletion frees geometry by type).
void DbInitCb() {}
