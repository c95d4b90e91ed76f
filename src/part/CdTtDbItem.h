#pragma once
// The document objects a topology table's database index records name:
// a message delivered to such an object in the bin of its JgTtDb entry,
// and the NURBS geometry of one, which a table loads through JkDbInqNrb.
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsGeomEnt;
struct JsMat3;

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

// The JgTtDb entry of the bin binName placed by placement, for the database
// index records of a table read from that bin: *entry := the first entry
// from 1 on with that name and placement, else a new one appended
// (CdTtDbItemSet). Entry 0 stands for the current document's own bin: an
// empty list first gets it (the active bin's name, the identity), so that
// a new entry is always above 0, the placed one a reading asks for. All
// under the database lock. 1 for a null argument (logged), a missing list
// or one of another element size, or an append that fails: *entry -1 and
// the list as it was (an entry 0 made by this call taken out again).
TARVO_DB_API int CdTtDbNewId(const char* binName, const JsMat3* placement, int* entry);
