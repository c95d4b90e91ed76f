#pragma once
// Deleting entities of a topology table. Deletion never removes a record: it
// sets DELETED, releases what the record held (database index use, geometry
// use, per-record lists, attributes) and repairs the links others hold.
#include "DbApi.h"
#include "table/TopTable.h"

// Every deleter gives 1 (logged) for a null table or a null record
// reference, and passes up the status of a record that cannot be read. A
// failing step ends the deleter with its status: what it deleted before stays
// deleted (each says where it reads everything it needs first).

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
// One loop and all its pre-edges (the loop's lp_nxt, lp_in and face_indx
// stay as they are).
TARVO_DB_API int JkLpDel(JsApplTopTable* tt, int loop, JsLoop** loopPtr, int deleteUnusedEdge);
// The loop, every loop reached through lp_nxt and lp_in (DELETED ones too),
// and their pre-edges, in the order loop, its followers' trees, its nested
// tree. The whole tree is read first: a loop that cannot be read, a loop met
// twice (1, TOPO_ERR_LOOP_TREE logged) or marks that cannot be allocated (1)
// leave the table unchanged. JkLoopDel passes deleteUnusedEdge 1.
TARVO_DB_API int JkLoopDel(JsApplTopTable* tt, int loop);
TARVO_DB_API int JkLoopDel2(JsApplTopTable* tt, int loop, int deleteUnusedEdge);
// A face {shell, index} with its loop tree; shellPtr (may be null) caches the
// shell record. Its kind-17 application data is freed (kind 0), its
// attributes removed, its database index and surface released (surf -1).
// When the shell holds nested shells they move to the end of the shape's
// top-level chain and the shell's shl_in becomes -1 (the shell touched). A
// face already DELETED gives 0 and changes nothing. The loop tree is read
// before anything changes, so a damaged tree or a failed allocation leaves
// the face as it was; a later failure (the nested shells' move) leaves the
// face and its loops deleted.
TARVO_DB_API int JkFaceDel(JsApplTopTable* tt, const JsXRef2* face, JsShell** shellPtr);
// Every live face of the shell, then the shell through JkShlDelChk.
TARVO_DB_API int JkShlDel(JsApplTopTable* tt, int shell);
// Deletes the shell when all its faces are DELETED, unlinking it from its
// shape's tree; a shape left without shells is deleted and its index written
// to deletedShape (-1 otherwise; may be null). Nested shells take the shell's
// place at the end of its sibling chain. A shell that no shape's tree holds
// is marked DELETED all the same. A damaged tree (a cyclic sibling chain, a
// tree too deep) gives 1 with nothing changed.
TARVO_DB_API int JkShlDelChk(JsApplTopTable* tt, int shell, int* deletedShape);
// Answer of JkShlGetInfo when no shape's tree holds the shell.
constexpr int JK_SHL_NOT_IN_TREE = 10;

// Locates the shell in the shape trees: the shell that links to it (-1 when
// the shape does), the shape, and the depths of the link (each output may be
// null). JK_SHL_NOT_IN_TREE, without a log entry, when no shape's tree holds
// it (refShell -1, the other outputs untouched); 1 on a damaged tree.
TARVO_DB_API int JkShlGetInfo(JsApplTopTable* tt, int shell, int* refShell, int* shape, int* refDepth, int* startDepth);
// The search of JkShlGetInfo in one tree, from shell start at depth: fills
// the three outputs when a shell of the tree links to target (refShell stays
// as it was otherwise); 1 (logged) for a null table or output; 1 for a tree
// deeper than two levels or with a sibling chain over 100000 shells, which
// also raises the escape flag JgEscapeFlag (Topo alert 3 logged).
TARVO_DB_API int ShlTreeFindRef(JsApplTopTable* tt, int start, int depth, int target, int* refShell, int* refDepth,
                                int* startDepth);
// Makes what links to shell shl (shape when refShell is -1, else refShell as
// its previous sibling when the depths of JkShlGetInfo are equal, as its
// parent otherwise) link to the shell's shl_nxt; the changed record is
// marked. shl itself is left as it is.
TARVO_DB_API int ShlTreeUnlink(JsApplTopTable* tt, const JsShell* shl, int refShell, int shape, int refDepth,
                               int startDepth);
// Deletes a shape with its shells (a negative index does nothing). A failing
// step gives the table back as it was (JkTopTabTxn), the shells deleted
// before it included.
TARVO_DB_API int JkShapeDel(JsApplTopTable* tt, int shape);
// Appends the shape's shells to *shells (an int32 list, made when null,
// capacity 10); a DELETED shape or one without shells adds nothing. 1 when
// the list cannot be made or the shape cannot be read.
TARVO_DB_API int JkShpGetShls(JsApplTopTable* tt, int shape, JsListObj** shells);
// The shape's first shell and, when dbIdx is not null, that shell's database
// object index; both -1 first, and -1 with 0 for a DELETED shape or one
// without shells. 1 (both -1) when the shape cannot be read or the shell has
// no database index; 1 (logged) for a null table or shell output.
TARVO_DB_API int JkShpGetShl(JsApplTopTable* tt, int shape, int* shell, int* dbIdx);
// Removes a degenerate loop: exactly two pre-edges in its chain (from its
// pre-edge 0), on edges with the same two vertices, the face's first and
// only loop. Both pre-edges are deleted (their unused edges with them from
// feature version 2100), the loop becomes DELETED, its two edges, when they
// differ and both remain, are merged into the first at tolerance 0
// (JkEdgMerge), and the face is deleted. 1 (logged, nothing changed) when
// the loop breaks a condition or its face is DELETED; 1 for any failing
// step after that, the merge included, what was deleted staying deleted.
TARVO_DB_API int JkLoopDelDegen(JsApplTopTable* tt, int loop);
