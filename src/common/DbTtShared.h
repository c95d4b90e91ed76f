#pragma once
// The documents that topology tables refer to and the library's shared
// topology table: data every topology caller reads, set by start-up and the
// part subsystem.
#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"

struct JsApplTopTable;

// One document a topology table refers to: the name of the bin its entities
// came from and that bin's placement.
struct JsTtDbEnt {
  char binName[256];  // the name of the bin the table's entities came from
  JsMat3 mat;         // that bin's placement
};
static_assert(sizeof(JsTtDbEnt) == 360, "a table document entry is 360 bytes");

// The entries (made by a first start, null before).
extern TARVO_DB_API JsListObj* JgTtDb;

// The library's shared topology table (debug surfaces and target
// regeneration; null until first made), the index of the body it holds
// (-1 none), the name of the bin that body came from, the echo table, and
// the switch of a table being turned into objects.
extern TARVO_DB_API JsApplTopTable* JgTt;
extern TARVO_DB_API int JgTtIdx;
extern TARVO_DB_API char JgTtBin[256];
extern TARVO_DB_API JsApplTopTable* JgEchoTt;
extern TARVO_DB_API int JgTtToBrep;
