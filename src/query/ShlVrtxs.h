#pragma once
// The vertices of a shell, gathered through its edges.
#include "DbApi.h"
#include "table/TopTable.h"

// Appends to *list (a plain list of int32, made when null) the end vertices
// of the shell's edges chosen by edgeSel (the modes of JkShlGetEdges), in edge
// order, start before end, each vertex once (one already in the list is not
// added again; a negative end is passed over). 1 for a missing or DELETED
// shell (logged for null arguments); the status of a failing read.
TARVO_DB_API int JkShlGetVrtxs(JsApplTopTable* tt, int shell, int edgeSel, JsListObj** list);
