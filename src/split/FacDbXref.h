#pragma once
// Translating between face references of a table and the database object
// indices of the faces.
#include "DbApi.h"
#include "table/TopTable.h"

// *index = the object index of the face's database index record. 1 when the
// shell or face is DELETED or missing (or an argument null); -1 when the face
// has no database index; else JkDbIdxGet's status.
TARVO_DB_API int JkFacXrefToIdx(JsApplTopTable* tt, const JsXRef2* face, int* index);
// For n object indices, *refs (n entries, JkMemAlloc, the caller frees with
// JkMemFree) holds per request the live face carrying it, {-1, -1} when none
// does; *count the number found. With nothing found, n 0, or a table without
// shells or database indices: *count 0, *refs null, 0. 1 for null arguments,
// a negative n or a failing allocation; a failing lookup's status (nothing
// handed out).
TARVO_DB_API int JkFacIdxToXref(JsApplTopTable* tt, int n, const int* indices, int* count, JsXRef2** refs);
