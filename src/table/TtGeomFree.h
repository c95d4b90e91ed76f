#pragma once
// Release of a table's geometry: the database hook JkDbFreeGeom (set by the
// database callbacks at start-up), and the free-by-type fallback table
// deletion uses while the hook is unset.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "common/DbCallbacks.h"

// Frees an entity's geometry by its type: 11 to 15 a plain block
// (JkMemFree), 1 and 10 a curve, 2 a surface (both in the first pointer), 3 a
// curve; the second geometry pointer and the refinement pointer are cleared
// first and not released. Returns 0.
TARVO_DB_API int JkTtGeomFreeByType(void* word, JsGeomEnt* geom);
