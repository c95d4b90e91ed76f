#pragma once
// Vertices looked up or made at a point within one shell: the edges'
// vertices of a shell stay the shell's own.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// The vertex of the shape at the point in the shell: the table's vertices in
// index order, DELETED ones and those of other shapes passed over, each
// within tol (from feature version 2000 within 1.25 times its own tolerance
// when that is larger). With shellOfVertex (int32 shells by vertex index)
// the first near vertex the list puts in shell is the answer. Without it a
// near vertex whose first edge with a known shell lies in shell is the
// answer; else the first near vertex without edges or without a known shell
// (-1 when none). 1 (logged) for a null table, point or output; 1 when a
// list access fails.
TARVO_DB_API int JkGtVtxInShl(JsApplTopTable* tt, const JsPoint* pt, double tol, int shape, int shell,
                              JsListObj* shellOfVertex, int* vertex);
// The vertex JkGtVtxInShl finds, else a new one at the point in the shape
// (JkVtxMkUnique), whose entry in shellOfVertex (when given; entries before
// it filled with -1) becomes shell. 1 on failure, a new vertex whose entry
// cannot be set deleted again.
TARVO_DB_API int JkVtxMkShl(JsApplTopTable* tt, const JsPoint* pt, double tol, int shape, int shell,
                            JsListObj* shellOfVertex, int* vertex);
