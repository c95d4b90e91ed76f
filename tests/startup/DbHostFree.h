#pragma once
// The geometry freer a host installs before start-up, which start-up keeps
// and shut-down gives back: shared by the callback tests of both files.
#include "geom/GeomRecords.h"

inline int HostFree(void*, JsGeomEnt*) { return 0; }
