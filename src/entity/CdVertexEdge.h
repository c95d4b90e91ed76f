#pragma once
// Vertex objects and topology tables: the conversion context that the
// conversion of a body into a table hands to each object (method 20), the
// vertex's own step of it, and the way back from a table vertex into the
// object.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

struct JsApplTopTable;
struct JsVertex;

// One entity the conversion made: the object's class, the entity's position
// in its table list, -1, and the object's index.
struct JsTtBrepEnt {
  int32_t cls;
  int32_t pos;
  int32_t unused;
  int32_t obj;
};
static_assert(sizeof(JsTtBrepEnt) == 16, "a conversion entry is 16 bytes");

// What the conversion's handlers use of its context: the table, the list of
// created entries (JsTtBrepEnt), a modified flag (non-zero: new entities
// are MODIFIED and get no database index record), the JgTtDb entry of the
// bin that holds the objects (0: the current document's own bin, whose
// database index records carry -1; above 0 the points are placed by the
// entry's matrix) and the shape index of new vertices.
struct JsTtBrepCtx {
  JsApplTopTable* tt;
  JsListObj* ents;
  int32_t modified;
  int32_t dbEntry;
  int32_t shapeIdx;
};

// The entry list of a conversion that keeps its entries sorted by class,
// position, then third word (a write-back sorts them once it has made them all; null
// otherwise). While a context's entries are this list the look-ups of the
// conversion search it by halves, else from the start.
extern TARVO_DB_API const JsListObj* JgTtBrepEntsSorted;
// The entries of class cls at position pos among ctx's: [*first, *end)
// (every entry when they are not sorted: the caller still matches class
// and position). 1 when the entries cannot be read (a null list among
// them), the range empty.
TARVO_DB_API int CdTtBrepEntRange(const JsTtBrepCtx* ctx, int cls, int pos, int* first, int* end);
// The same narrowed to the entries whose third word is third when the list
// is sorted (the write-back keeps a coedge's loop object there and sorts by
// class, position, then that word).
TARVO_DB_API int CdTtBrepEntRange3(const JsTtBrepCtx* ctx, int cls, int pos, int third, int* first, int* end);

// Method 20 of class 47: appends the vertex object to the context's table
// (point placed by the entry's matrix, a database index record unless the
// modified flag is set) and to its entry list; the vertex's position goes
// into the record's table index. 1 on any failure (error 63 for an entry of
// JgTtDb that cannot be read). Internal: registered by CdVertexClassSetup.
int CdVertexTtAdd(JsObjHandle* h, JsObjMsg* msg);

// Writes a table vertex back into a vertex object: point, stored tolerance,
// edge count (the table vertex's edges) and table index; each table edge's
// object (found through the context's entries, skipped when it has none)
// fills the next entry of the edge-list object; entries from the number
// stored up to the larger of the old and new count become -1; the object's
// label is deleted. The mark's status for another class; error 63 (with the
// position) for a table edge that cannot be read or a context whose entries
// cannot be read.
TARVO_DB_API int CdVertexEdgeSet(JsObjHandle* h, JsTtBrepCtx* ctx, JsVertex* vtx, int tableIdx);

// Compares a vertex object with the table vertex it was written from and
// reports through JgTtChkCalls: a table index other than the expected one,
// an edge count other than the table vertex's, and each edge object of the
// list whose reference does not name the table vertex's edge at that
// position (an edge the table vertex lacks counts as a wrong number). The
// edge-list object is locked for the reading. 1 when the object is not a
// vertex, the reporters are not installed, or the list cannot be locked
// (reported as a wrong number of edges); else 0.
TARVO_DB_API int CdVertexEdgeChkEdge(void* report, int unused, int expected, JsVertex* vtx, JsObjHandle* h);
