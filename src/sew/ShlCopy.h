#pragma once
// Deep copies of topology out of a table into the same or another table: a
// shape with its shell tree, a shell with its nesting, chosen faces of a
// shell, one face with its loop tree; the sharing of edges and vertices
// among the copied faces is kept.
#include <map>

#include "DbApi.h"
#include "table/TopTable.h"

// Source surface record -> destination surface record, so that faces that
// share a surface in the source share its copy.
struct JsGeomMap {
  std::map<int, int> to;
};

// Every copy below writes its records straight into the destination (state
// ADDED, a new database index each, DELETED sources never copied); a failure
// part way of ShlCpy, FaceCpy, LoopCpy, PedCpy or VtxCpy leaves what was
// appended in place (their callers hold the guard), while JkShpCpy and
// SelShlCpy give both tables back as they were (JkTopTabTxn). While a copy runs, the source
// edges and vertices it reached are marked as copied (the marks are held by
// the copy, beside the table: the records' application data is not touched)
// so that an edge or vertex met again is shared, not copied twice. The marks
// live only as long as the outermost copy that made them (a copy called from
// inside another shares the outer one's): when it returns, whatever it
// answered, they are gone, so a later copy of the same table, or a table made
// later at the same address, starts afresh; CleanAppData clears them part
// way through a copy and does nothing outside one. Marks left for another
// destination table are never followed.

// Copies the shape (and, unless it is DELETED, its whole shell tree) to a new
// shape of dst; *newShape its index. 1 (logged) for a null table, output or a
// source without shapes, or when the guard's copy cannot be made.
TARVO_DB_API int JkShpCpy(int shape, int lblOffset, int* newShape, JsApplTopTable* src, JsApplTopTable* dst);
// Copies the shell into dst for the shape: with copyInner its nested chain
// (one level), with copySiblings the following siblings, keeping the
// nesting; *newShell the copy of the shell itself (unchanged for a DELETED
// shell, 0). A cyclic or overlong sibling chain gives 1.
TARVO_DB_API int ShlCpy(int shape, int shell, int lblOffset, JsApplTopTable* src, int copyInner, int copySiblings,
                        int* newShell, JsApplTopTable* dst);
// Copies the chosen faces ({shell, face}, only the face index read) of the
// shell into one new open-or-closed shell of dst (box and open flag
// recomputed; DELETED chosen faces are left out); into the source table the
// new shell becomes the source shell's last sibling, so there the shape must
// be the one whose tree holds the shell: 1 (logged TOPO_ERR_SHELL_OWNED,
// nothing changed) for another. A chosen face that is not a face of the
// shell, or chosen faces all DELETED: 1 (logged TOPO_ERR_BAD_ARG), nothing
// changed, so that no copy makes a shell without faces. DELETED source
// shell: 0, *newShell untouched.
TARVO_DB_API int SelShlCpy(int shape, int shell, int count, const JsXRef2* faces, JsApplTopTable* src, int* newShell,
                           JsApplTopTable* dst);
// Appends a copy of face srcFace of srcShl to dstShl's face list (its loops
// naming {newShell, its position}); sameShell (only with one table and one
// shell record) reuses the source edges instead of copying them. map (may be
// null) shares copied surfaces from feature version 830 on. A DELETED face:
// 0, nothing added.
TARVO_DB_API int FaceCpy(int shape, int newShell, int srcFace, int sameShell, JsShell* srcShl, JsShell* dstShl,
                         JsApplTopTable* src, JsApplTopTable* dst, JsGeomMap* map);
// Copies the loop (recursive: its whole tree through lp_in and lp_nxt, what
// it links copied first) for face {newShell, newFace}; *newLoop its index.
// A DELETED loop: 0, *newLoop untouched. 1 for an empty pre-edge list, a
// ring that does not close within the list's count or a cyclic tree.
TARVO_DB_API int LoopCpy(int loop, int recursive, int shape, int newShell, int newFace, JsApplTopTable* src,
                         int* newLoop, JsApplTopTable* dst);
// Appends to newLoopRec's pre-edge list the copies of the ring of srcLoopRec
// from pre-edge pe up to (not including) first, in ring order; DELETED
// pre-edges are left out and the copies form a ring numbered from 0.
TARVO_DB_API int PedCpy(int pe, int first, JsLoop* srcLoopRec, JsLoop* newLoopRec, int newLoop, int shape,
                        JsApplTopTable* src, JsApplTopTable* dst);
// The copy of the source vertex for the new edge: an existing live copy gets
// the edge added, else a new vertex of the shape is made; *newVtx its index.
TARVO_DB_API int VtxCpy(int vtx, int shape, int newEdge, JsApplTopTable* src, int* newVtx, JsApplTopTable* dst);
// Clears the running copy's marks of the table: with a shell (0 or more) and
// at least four shells, those reached from its live faces' loop trees (and,
// by the flags, from its nested and following shells); else all of them.
// Outside a copy there are none: 0.
TARVO_DB_API int CleanAppData(JsApplTopTable* tt, int shell, int followInner, int followSiblings);

// Puts the shell tree into shape *shape (-1: a new shape, its index passed
// back): with copy set a copy of the shell and its nested chain is attached
// to the shape and *result is the copy; else the shell with its subtree is
// moved there and *result is the shell. *result is -1 first. A failure gives
// the table back as it was (JkTopTabTxn), a shape made here included, with
// *shape as given.
TARVO_DB_API int JkShlXferShp(JsApplTopTable* tt, int shell, int copy, int* shape, int* result, int lblOffset);
// The shape of the first live face of the shell whose outer loop leads to
// one; *shape -1 first. 1 for a missing or DELETED shell, a shell without
// faces, or when no face gives a shape.
TARVO_DB_API int JkShellGetShape(JsApplTopTable* tt, int shell, int* shape);

struct JsTtfFilter;
// The entities of kind toKind associated with the entity ref of kind
// fromKind (JkTopTabGetAsoc2) as a JkMemAlloc array the caller frees, with
// its count; *count 0 and *out null when there are none or on failure. The
// second form passes the entity test filter (may be null) to the walk.
TARVO_DB_API int JkTopTabGetDat(JsApplTopTable* tt, int fromKind, const JsXRef2* ref, int toKind, int* count,
                                JsXRef2** out);
TARVO_DB_API int JkTopTabGetDat2(JsApplTopTable* tt, int fromKind, const JsXRef2* ref, int toKind, JsTtfFilter* filter,
                                 int* count, JsXRef2** out);
