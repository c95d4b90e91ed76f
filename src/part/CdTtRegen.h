#pragma once
// The library's shared topology table made again from an object's body:
// the regeneration a target's table update asks for.
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsApplTopTable;

// While non-zero CdTtRegen makes nothing (0 at load).
extern TARVO_DB_API int JgCdTtRegenOff;

// Makes the shared table JgTt the table of the body of object (CdObjGetBrep,
// method 37; a brep is its own body) in the active bin: 0 at once while
// JgCdTtRegenOff is set, or when JgTt already holds that body of the same
// bin (JgTtIdx the body, JgTtBin the bin's name). Otherwise the body is
// read into a new table (CdTtFromBrep, a plain reading), which then takes
// the place of the former one (CdTtClear) with the body and the bin as its
// key. bin is kept for callers (0); the body is looked for in the active
// bin. 1 for a null object, an object without a body (error 38), a body
// that cannot be read or a table that cannot be freed or held: the shared
// table and its key as they were.
TARVO_DB_API int CdTtRegen(JsObjHandle* object, int bin);

// The current table of a brep: the shared table JgTt made the table of the
// body brep (an index in the active bin) as CdTtRegen makes it, also while
// JgCdTtRegenOff is set (a caller that asks for a brep's table needs it),
// and held: *tt := JgTt, JgCdTtHeld raised, so that CdTtClear leaves it
// until CdTtCurrentRelease. A table JgTt holds for that body and bin is
// handed out as it is. 1 for a null out, no active document, an index that
// is no brep (class error), a body that cannot be read or a held table of
// another body (it is not replaced while held): *tt null, JgTt and its key
// as they were.
TARVO_DB_API int CdTtCurrent(int brep, JsApplTopTable** tt);
// Ends a hold CdTtCurrent gave: JgCdTtHeld lowered when tt is the shared
// table and held; anything else is ignored.
TARVO_DB_API void CdTtCurrentRelease(JsApplTopTable* tt);
