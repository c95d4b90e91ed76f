#pragma once
// Release of a table's geometry: the free-by-type release start-up installs
// in the database hook JkDbFreeGeom, which table deletion also uses while
// the hook is unset (the host may install its own freer there).
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "common/DbCallbacks.h"

// Frees an entity's geometry by its kind word (JsGeomKind): the unit-square
// lines and JK_ENT_BLOCK a plain block (JkMemFree), JK_ENT_CURVE and
// JK_ENT_CURVE10 a curve, JK_ENT_SURF a surface (both in the first pointer),
// JK_ENT_UVCURVE a curve; the second geometry pointer and the refinement
// pointer are cleared first and not released. Returns 0.
TARVO_DB_API int JkTtGeomFreeByType(void* word, JsGeomEnt* geom);
