#pragma once
// The shape a vertex belongs to, read from its record.
#include "DbApi.h"
#include "table/TopTable.h"

// *shape = the vertex's shape_indx. 1 when the vertex cannot be read (a DELETED
// vertex still answers its shape); a null table or output is logged.
TARVO_DB_API int JkVtxGtShape(JsApplTopTable* tt, int vtx, int* shape);
