// The database callbacks.
#include "common/DbCallbacks.h"

JsListObj* JgTtDb = nullptr;
int (*JkDbFreeGeom)(void* word, JsGeomEnt* geom) = nullptr;

void DbInitCb() {
  // The hooks of the geometry layer, of the object manager and the ones this
  // library exports are filled here as the operations they point at are
  // built (curve and surface access, display of debug geometry, labels,
  // shell visibility); none of them exists yet, so every hook stays unset.
}
