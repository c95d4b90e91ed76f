#pragma once
// The document objects a topology table's database index records name:
// a message delivered to such an object in the bin of its JgTtDb entry,
// and the NURBS geometry of one, which a table loads through JkDbInqNrb.
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsGeomEnt;

// What CdTtDbItemRun asks of the object.
constexpr int kCdTtDbItemNrb = 1;  // its NURBS geometry: out is a JsGeomEnt

// Asks object (an index in the bin of JgTtDb entry entry; an entry below 0
// is the active bin, the current document's own) for what the request
// what names, under the target lock: the target is switched to the entry's
// bin (slot 1) for the call and put back on every way out, the entry read
// under the database lock. kCdTtDbItemNrb: *out (a JsGeomEnt) := a copy of
// the object's geometry as a table keeps it (a surface in the first
// pointer), the caller's to free (JkTtGeomFreeByType); kind 0 and nothing
// held on failure. 1 for a null out or another request (logged), an entry
// JgTtDb does not hold (error 63 with the entry), a bin that cannot be
// bound, an object without geometry; else 0.
TARVO_DB_API int CdTtDbItemRun(int entry, int object, int what, void* out);
// CdTtDbItemRun(entry, object, kCdTtDbItemNrb, out): the geometry hook
// JkDbInqNrb of a table, which start-up fills with it.
TARVO_DB_API int CdTtDbInqNrb(int entry, int object, JsGeomEnt* out);
