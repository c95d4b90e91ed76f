#pragma once
// The vertex and edge steps of the full table check: the geometry of the
// curves meeting at each vertex against its point and stored gap, and each
// edge's application data, gap, pre-edge use, orientation, length, flags
// and curve. Findings become check error records (PuErrSet); neither check
// changes the table's topology.
#include "DbApi.h"
#include "table/TopTable.h"

// Every live vertex in index order: left-over application data (104), a
// stored gap that differs from the one computed now (113), and edge (110)
// and pre-edge (111) curve ends farther from the point than that gap. A
// record or list that cannot be read ends the check; a failing edge curve
// copy records 206 first. Returns 0.
TARVO_DB_API int JkTopTabChkVtxs(JsApplTopTable* tt);
// Every live edge in index order (see TtChkEdg.cpp for the codes). Returns
// 0, or 1 after the fatal record 203 when the work arrays cannot be set up.
TARVO_DB_API int JkTopTabChkEdgs(JsApplTopTable* tt);
// Warning 115 (the vertex, the face's first loop) for each face around the
// vertex that holds more than two of the vertex's standard edges. Returns 0,
// or the status of listing the faces or a face's edges.
TARVO_DB_API int JkVtxChkFaceEdgs(JsApplTopTable* tt, int vertex);
