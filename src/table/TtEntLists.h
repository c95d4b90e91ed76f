#pragma once
// Lists of the entities of a face.
#include "DbApi.h"
#include "table/TopTable.h"

// Every edge of the face {shell, face} once (in edge order), from the live
// pre-edges of its live loops, into *list (a plain list of int32 made when
// null, else emptied and reused). On failure the list is deleted and *list
// null.
TARVO_DB_API int JkFaceGetEdges(JsApplTopTable* tt, int shell, int face, JsListObj** list);
