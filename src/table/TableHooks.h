#pragma once
// The hooks the topology table calls: the release of a record's geometry,
// the NURBS geometry of a document object and the visibility of a shell,
// which the host or higher subsystems fill (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// Releases the geometry of a table's geometry record when the table is
// deleted: (word: the table being deleted, the record's geometry entity) ->
// status. Start-up installs the library's free-by-type release
// (JkTtGeomFreeByType) unless the host installed a freer first; the host
// may replace it. While it is null (before start-up) table deletion frees
// by type itself.
TARVO_DB_API extern int (*JkDbFreeGeom)(void* word, JsGeomEnt* geom);

// Whether a shell of a topology table shows ((table, shell, out visible) ->
// status), offered to other libraries too. Null until start-up fills it.
TARVO_DB_API extern int (*JkDbInqShellVis)(JsApplTopTable* tt, int shell, int* visible);

// The NURBS geometry of a document object for a topology table: (entry of
// JgTtDb, -1 for the current document's own bin; object index; out entity,
// whose kind is 1 curve, 2 surface or 11 to 14 an instance line) -> status.
// Null while unset: geometry a table does not hold yet cannot be loaded.
TARVO_DB_API extern int (*JkDbInqNrb)(int entry, int object, JsGeomEnt* out);
