// The hooks the topology table calls (TableHooks.h).
#include "table/TableHooks.h"

int (*JkDbFreeGeom)(void* word, JsGeomEnt* geom) = nullptr;
int (*JkDbInqNrb)(int entry, int object, JsGeomEnt* out) = nullptr;
int (*JkDbInqShellVis)(JsApplTopTable* tt, int shell, int* visible) = nullptr;
