#pragma once
// Sew close: the remaining open edges of a table matched in stretches on
// the edge match table, the edges split at the stretch ends and every pair
// of stretches merged into one edge, the shells they join merged and the
// shells closed by it oriented.
#include "DbApi.h"
#include "core/JkList.h"
#include "sew/EdgMatchTbl.h"
#include "table/TopTable.h"

// Mode that does nothing.
constexpr int JK_SEWCLOSE_NONE = 2;

// Sews the open edges (mode 1: those of the faces of the listed shells, a
// null list: none; JK_SEWCLOSE_NONE: nothing, 0 at once; any other mode:
// every open edge of the table) with the match tolerance 4 x tol (put back
// as it was on every way out); *openCount gets the number of stretches left
// unmatched. 1 for a null table or output or a tolerance that is negative
// or not finite. A failing step ends it with its status and the match table
// released; the changes made to the topology table before it stay. A shell
// merge that fails does not stop the sewing: its status is answered at the
// end when nothing else failed.
TARVO_DB_API int JkSewClose(JsApplTopTable* tt, JsListObj* shells, int mode, double tol, int* openCount);
// Turns the matched segments of the table into topology: the shells of
// facing open edges merged, the vertices of each matched pair made common
// (SewCloseVtxRepl), every entry's edge split at its segment ends
// (JkEdgSpltAtTFix, the new edge before the cut), every matched pair merged
// (JkEdgMerge within 25 match tolerances) and the shells it joins merged,
// then the open flags of the shells involved recomputed and the faces of
// the closed ones oriented. *openCount gets the number of open segments.
// 1 for a null argument; a failing read, vertex merge, split, edge merge,
// flag or orientation ends it with its status (earlier changes stay); a
// failing shell merge is answered at the end when nothing else failed.
TARVO_DB_API int SewCloseMerge(JsApplTopTable* tt, JsEdgMatchTbl* tbl, int* openCount);
// Makes vertex newVtx take the place of oldVtx in the entries and segments
// of the table. From feature version 2000 oldVtx is merged into newVtx
// (JkVtxMerge); below it the edge of every entry ending at oldVtx is moved
// to newVtx (edge lists and the edge's end fields; JkVtxRmEdg deletes
// oldVtx when its last edge leaves it). 1 for a null argument; a failing
// merge or edge-list change gives its status (the entries named before it
// changed).
TARVO_DB_API int SewCloseVtxRepl(JsApplTopTable* tt, JsEdgMatchTbl* tbl, int oldVtx, int newVtx);
