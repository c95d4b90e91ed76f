#pragma once
// Life cycle of a topology table: reserving room, making shapes and shells,
// the first shape, deleting a shape and deleting everything a table holds.
// The JsApplTopTable value itself belongs to the caller.
#include "DbApi.h"
#include "table/FcXRef.h"
#include "table/TopTable.h"

// Reserves room for the given numbers of further records in each list
// (nUnused is accepted and ignored) and pre-fills the reserved slots; a list
// is made when missing (a linked list when its count is negative). Makes the
// face cross-reference table when there is none. A null table or a count of
// INT_MIN (no magnitude) gives 1; a cross-reference table that cannot be made
// gives JK_FCXREF_INIT_FAILED. On failure the lists this call made are
// deleted again and the status returned.
TARVO_DB_API int JkTopTabResiz(int nShp, int nShl, int nUnused, int nLp, int nEdg, int nVtx, int nGeom, int nIdx,
                               JsApplTopTable* tt);
// Appends a new (ADDED) shape; 1 for a null table or output, the status of
// JkTopTabResiz when the first shape's reservation fails.
TARVO_DB_API int JkShapeMk(JsApplTopTable* tt, int* shape);
// Appends a new shell in state mod with its own face list (capacity
// faceCapacity) and, for shape >= 0, links it into that shape. When the
// shell cannot be made the table is left as it was (the lists a table
// without shells needed for it included) and *shell is -1; a shape that
// cannot take the made shell fails with 1, the shell kept and handed out.
TARVO_DB_API int JkShlMk(JsApplTopTable* tt, int mod, int faceCapacity, int shape, int* shell);
// Links a shell into a shape's top-level chain (once). 1 when a record cannot
// be fetched, the chain is damaged (cyclic or runs past the shell list) or
// the shell sits in the chain of another shape (a shell belongs to one
// shape): nothing is changed then.
TARVO_DB_API int JkShlAddToShp(JsApplTopTable* tt, int shape, int shell);
// The first shape that is not DELETED, or a new one; 1 for a null table or
// output, the status of JkTopTabResiz when the reservation fails.
TARVO_DB_API int JkFirstShp(JsApplTopTable* tt, int* shape);
// Status of JkTopTabDel when the geometry records cannot be walked (a
// geometry list of another element size): nothing is freed.
constexpr int JK_TOPTABDEL_GEOM_UNREAD = 2;

// Frees everything the table holds and leaves it all null; a null table
// gives 0. JK_TOPTABDEL_GEOM_UNREAD, or the first failing step's status,
// when a list cannot be walked or deleted (what came before it is freed);
// the geometry hook's status when it fails to release a record (the
// geometry list and everything after it are kept).
TARVO_DB_API int JkTopTabDel(JsApplTopTable* tt);
