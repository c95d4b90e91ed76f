#pragma once
// Deleting entities of a topology table. Deletion never removes a record: it
// sets DELETED, releases what the record held (database index use, geometry
// use, per-record lists, attributes) and repairs the links others hold.
#include "DbApi.h"
#include "table/TopTable.h"

// Every deleter gives 1 (logged) for a null table or a null record
// reference, and passes up the status of a record that cannot be read.

// Lowers the use count of database index record dbIdx by n; n = 0 or a
// negative index does nothing; 1 when the record cannot be read or the count
// would go below 0 (left unchanged).
TARVO_DB_API int JkDbIdxCntSub(int n, int dbIdx, JsApplTopTable* tt);
// A vertex or edge already DELETED gives 0 and changes nothing (its use of
// the database index was released the first time).
TARVO_DB_API int JkVtxDel(JsApplTopTable* tt, int vtx);
TARVO_DB_API int JkEdgeDel(JsApplTopTable* tt, int edge);
// Pre-edge {loop, index}; loopPtr (may be null) caches the loop record.
// JK_TT_NO_PEDGE_LIST (logged) when the loop has no pre-edge list.
TARVO_DB_API int JkPEdgDel2(JsApplTopTable* tt, const JsXRef2* pe, JsLoop** loopPtr, int deleteUnusedEdge);
TARVO_DB_API int JkPEdgDel(JsApplTopTable* tt, const JsXRef2* pe, JsLoop** loopPtr);
// One loop and all its pre-edges.
TARVO_DB_API int JkLpDel(JsApplTopTable* tt, int loop, JsLoop** loopPtr, int deleteUnusedEdge);
// The loop, every loop reached through lp_nxt and lp_in, and their pre-edges;
// 1 (logged) when the loop tree is cyclic.
TARVO_DB_API int JkLoopDel(JsApplTopTable* tt, int loop);
TARVO_DB_API int JkLoopDel2(JsApplTopTable* tt, int loop, int deleteUnusedEdge);
// A face {shell, index} with its loop tree; shellPtr (may be null) caches the
// shell record. A face already DELETED gives 0 and changes nothing.
TARVO_DB_API int JkFaceDel(JsApplTopTable* tt, const JsXRef2* face, JsShell** shellPtr);
// Every live face of the shell, then the shell through JkShlDelChk.
TARVO_DB_API int JkShlDel(JsApplTopTable* tt, int shell);
// Deletes the shell when all its faces are DELETED, unlinking it from its
// shape's tree; a shape left without shells is deleted and its index written
// to deletedShape (-1 otherwise; may be null).
TARVO_DB_API int JkShlDelChk(JsApplTopTable* tt, int shell, int* deletedShape);
// Answer of JkShlGetInfo when no shape's tree holds the shell.
constexpr int JK_SHL_NOT_IN_TREE = 10;

// Locates the shell in the shape trees: the shell that links to it (-1 when
// the shape does), the shape, and the depths of the link (each output may be
// null). JK_SHL_NOT_IN_TREE, without a log entry, when no shape's tree holds
// it (refShell -1, the other outputs untouched); 1 on a damaged tree.
TARVO_DB_API int JkShlGetInfo(JsApplTopTable* tt, int shell, int* refShell, int* shape, int* refDepth,
                              int* startDepth);
// The search of JkShlGetInfo in one tree, from shell start at depth: fills
// the three outputs when a shell of the tree links to target (refShell stays
// as it was otherwise); 1 (logged) for a null table or output, or a tree
// deeper than two levels or with an overlong sibling chain.
TARVO_DB_API int ShlTreeFindRef(JsApplTopTable* tt, int start, int depth, int target, int* refShell, int* refDepth,
                                int* startDepth);
// Makes what links to shell shl (shape when refShell is -1, else refShell as
// its previous sibling when the depths of JkShlGetInfo are equal, as its
// parent otherwise) link to the shell's shl_nxt; the changed record is
// marked. shl itself is left as it is.
TARVO_DB_API int ShlTreeUnlink(JsApplTopTable* tt, const JsShell* shl, int refShell, int shape, int refDepth,
                               int startDepth);
// Deletes a shape with its shells (a negative index does nothing).
TARVO_DB_API int JkShapeDel(JsApplTopTable* tt, int shape);
// Appends the shape's shells to *shells (an int32 list, made when null).
TARVO_DB_API int JkShpGetShls(JsApplTopTable* tt, int shape, JsListObj** shells);
