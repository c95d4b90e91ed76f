#pragma once
// The database identifier of a shape, shell, face, loop, pre-edge or vertex:
// the object word of the database index record its db_idx names.
#include "DbApi.h"
#include "table/TopTable.h"

// 1 when the record cannot be fetched or its db_idx is negative; else the
// status of JkDbIdxGet, which writes *out.
TARVO_DB_API int JkVtxGetDbIdx(JsApplTopTable* tt, int vertex, int* out);
TARVO_DB_API int JkLpGetDbIdx(JsApplTopTable* tt, int loop, int* out);
TARVO_DB_API int JkShlGetDbIdx(JsApplTopTable* tt, int shell, int* out);
TARVO_DB_API int JkShapeGetDbIdx(JsApplTopTable* tt, int shape, int* out);
// The pre-edge at position in the loop's pre-edge list (position first).
TARVO_DB_API int JkPEdgGetDbIdx(JsApplTopTable* tt, int position, int loop, int* out);
// The face {shell, face} (shell first). A face of a DELETED shell, or a
// DELETED face, answers 0 and leaves *out as it was.
TARVO_DB_API int JkFaceGetDbIdx(JsApplTopTable* tt, int shell, int face, int* out);
