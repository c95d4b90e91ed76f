#pragma once
// The augmented face table: per shell and face, the face's surface and its
// 2D tolerance record, made once on demand. It is the same store as the face
// surface cache of AugFcSrf.h: a face one fetched is not fetched again.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Makes the empty table (a list by shell index of per-shell face lists).
// *tab must be null on entry; 1 when the list cannot be made.
TARVO_DB_API int JkAugFcTabMk(JsListObj** tab);
// Frees every record (the surface copy and tolerance record), every shell
// list and the table, and clears the pointer; a null pointer or table is
// accepted. The first failing release's status is returned at once.
TARVO_DB_API int JkAugFcTabFree(JsListObj** tab);
// *tolOut = the tolerance record of face {shell, face}: the surface copy is
// fetched into the table when the face has none yet, the tolerance record
// (JkTol2Mk with tol, the surface, urange, vrange and mode) made when the
// record has none yet. *tolOut is a copy that refers to the table's surface
// and arrays: do not release it. 1 on a bad argument; else the status of a
// failing fetch or JkTol2Mk (the face keeps its surface, no tolerance).
TARVO_DB_API int JkAugFcGetTol(JsApplTopTable* tt, int shell, int face, JsListObj* augTab, double tol,
                               const double* urange, const double* vrange, int mode, JsTol2* tolOut);
