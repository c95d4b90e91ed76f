#pragma once
// Extending an open shell outward across chosen boundary edges: each edge's
// curve on its face is offset across the face's surface by its own distance,
// the surface enlarged first where the offset leaves it, and the records of
// the moved edges and their neighbours handed to the extension topology fix.
#include "DbApi.h"
#include "repair/XsfModEdg.h"
#include "table/TopTable.h"

// Non-zero: each loop's records are dumped as "All edges in loop".
extern TARVO_DB_API int JgXsfDbgTrace;

// Status of a failed offset when the offset routine ran off the surface.
constexpr int JK_SHLEXT_OFF_DOMAIN = 100;

// Extends the shell across edges[0..n) by dists[0..n). An edge qualifies
// when it has exactly one face, in the shell, is of type EDG_STD and
// |distance| > 1e-12. 1 when n < 1 or no edge qualifies; otherwise the first
// failing status (1, or JK_SHLEXT_OFF_DOMAIN when both offsets of a curve
// fail and the offset routine ran off the surface) or the topology fix's
// (XsfTopFix, handed the records and topFixArg as its mode).
// From feature version 2210 a curve on the boundary of a closed direction of
// its surface is not moved. Every curve and array made is released.
TARVO_DB_API int JkShellExtnd(JsApplTopTable* tt, int shell, int n, const int* edges, const double* dists, int method,
                              int topFixArg);
