#pragma once
// The operations on a brep container: queries of its groups and counters,
// the traversals of its members, its outer shells, the edits of its shell
// chains and groups (moves, appends, merges), the sizing of a topology table
// for it and its shell ids and labels. Each takes the brep's handle in the
// active bin (refreshed by the call) unless it says otherwise; a handle that
// is no brep is a class error (logged) and answers 1, or 0 for the
// has-queries and counts.
#include "DbApi.h"
#include "om/OmTypes.h"
#include "part/CdBrep.h"

struct JsApplTopTable;

// ---- queries (CdBrepQuery.cpp) ------------------------------------------------
// *part := the parent when it is a part; else, when the active target is a
// part whose bin is the active bin and whose brep (variable 59) is this one,
// that part; else -1. 1 only when the handle cannot be refreshed.
TARVO_DB_API int CdBrepGetPart(JsObjHandle* brep, int* part);
// The owning part's modification count (its variable 231); 0 without a part.
TARVO_DB_API int CdBrepModCount(JsObjHandle* brep);
// The first member of the shape or shell group; -1 when it is empty.
TARVO_DB_API int CdBrepFirstShape(JsObjHandle* brep, int* shape);
TARVO_DB_API int CdBrepFirstShell(JsObjHandle* brep, int* shell);
TARVO_DB_API int CdBrepFirstShellIdx(int brep, int* shell);
// *group := the shell group (-1 none).
TARVO_DB_API int CdBrepShells(JsObjHandle* brep, int* group);
// 1 when the shape or edge group has a member, else 0.
TARVO_DB_API int CdBrepHasShape(JsObjHandle* brep);
TARVO_DB_API int CdBrepHasEdges(JsObjHandle* brep);
// 1 when the first shape has a shell, else 0 (also when the shape cannot
// be asked).
TARVO_DB_API int CdBrepHasShell(JsObjHandle* brep);
// 1 when the shell group has a member; 0, without a class error, for an
// index that is no brep.
TARVO_DB_API int CdBrepHasShell2(int brep);
// 1 when the shape group's first object is active, else 0.
TARVO_DB_API int CdBrepHasObj(JsObjHandle* brep);
// The last shell of the chain, found by the shell class's last-shell
// callback over the shell group; 0 when none (or when it cannot be asked).
TARVO_DB_API int CdBrepLastShell(JsObjHandle* brep);
// The shell whose id (variable 176) is id; 0 when none.
TARVO_DB_API int CdBrepShellById(JsObjHandle* brep, int id);
// *number := the next edge or face number, which counts up; the brep is
// marked changed (1 when it cannot be, nothing counted).
TARVO_DB_API int CdBrepNextEdgeNum(JsObjHandle* brep, int* number);
TARVO_DB_API int CdBrepNextFaceNum(JsObjHandle* brep, int* number);

// ---- traversals (CdBrepQuery.cpp): the first non-zero answer stops them ------
// The request to every member of the shell, loop, vertex, edge or shape
// group. CdBrepMsgShells answers 1 without a class error for a non-brep.
TARVO_DB_API int CdBrepTravShells(JsObjHandle* brep, JsObjMsg* request);
TARVO_DB_API int CdBrepMsgShells(JsObjHandle* brep, JsObjMsg* request);
TARVO_DB_API int CdBrepTravLoops(JsObjHandle* brep, JsObjMsg* request);
TARVO_DB_API int CdBrepTravVrtxs(JsObjHandle* brep, JsObjMsg* request);
TARVO_DB_API int CdBrepMsgGrp(JsObjHandle* brep, JsObjMsg* request);
TARVO_DB_API int CdBrepTravShapes(JsObjHandle* brep, JsObjMsg* request);
// The faces of every shell, shell by shell along the shell group, polling
// for escape before each shell: an escape answers 1.
TARVO_DB_API int CdBrepTravFaces(JsObjHandle* brep, JsObjMsg* request);
// The outer shells of the first shape; 0 without a shape.
TARVO_DB_API int CdBrepMsgOuterShells(JsObjHandle* brep, JsObjMsg* request);
// Message 118 (the shaded-edge vertex buffers) to every edge.
TARVO_DB_API int CdBrepVBOGetEdges(JsObjHandle* brep);
// Replace the class's network handler (method 5) by one that passes network
// messages to the edge group only, or restore the one that passes them to
// all six groups.
TARVO_DB_API void CdBrepTravOnlyEdges();
TARVO_DB_API void CdBrepTravReset();

// ---- outer shells and counts (CdBrepOuter.cpp) --------------------------------
// Over the shell group: the processing marks cleared, three tagging passes
// of the shell class's callback (passes 1 to 3), then a collecting pass: a
// shell left untagged (mark 0) counts, the first such is the outer shell,
// and it is appended to list; a shell of mark 3 is appended to list too.
// With neither count nor list the pass stops at the first untagged shell.
// The marks are cleared again on every path. *shell := the outer shell (-1
// none); *count when asked. 1 for a non-brep; a failing tagging pass passes
// its status up (the list keeps nothing of that call).
TARVO_DB_API int CdBrepOuterShell(JsObjHandle* brep, int* shell, int* count, JsOmList* list);
// The number of untagged shells; 0 when the brep has no shape.
TARVO_DB_API int CdBrepDanglingShells(JsObjHandle* brep);
// 1 when the first shape has fewer than two outer shells (counting stops at
// two) or when the brep or its shape is missing; else 0.
TARVO_DB_API int CdBrepOneShell(JsObjHandle* brep);
// The number of outer shells of the first shape (0 when none or unknown).
TARVO_DB_API int CdBrepOuterShellCnt(JsObjHandle* brep);
// Appends the outer shells of the first shape to list.
TARVO_DB_API int CdBrepGetOuterShells(JsObjHandle* brep, JsOmList* list);

// ---- shell chains (CdBrepChain.cpp) --------------------------------------------
// Unlinks the shell from the first shape's chain (variable 347): the first
// shell gives the shape its next shell as first; another has its
// predecessor relinked. A shell not in the chain: 0, nothing changed. A
// chain that does not end within 1,000,000 steps: 1, nothing changed.
TARVO_DB_API int CdBrepRemShell(JsObjHandle* brep, int shell);
// Unlinks the shell, then lowers the use count (variable 369) of each of its
// live entities that has one above 1 and takes the others out of their group
// and out of the object network; inactive entities and backup copies are
// passed over. 1 at the first failure (entities before it stay changed);
// the entity list is released on every path.
TARVO_DB_API int CdBrepDelShell(JsObjHandle* brep, int shell);
// Deletes every shell the outer-shell walk lists whose object mode is 253.
TARVO_DB_API int CdBrepDelPerma(JsObjHandle* brep);
// Rebuilds the shell chain of a shape (below 0: the first shape, made
// without a shell when the brep has none) from the outer shells: one
// untagged shell that is alone on the list or has a next shell becomes the
// first shell; otherwise the listed shells become the chain in list order.
// Last every other shape is deleted. No outer shell: database error 716, 1,
// nothing changed.
TARVO_DB_API int CdBrepRelinkShells(JsObjHandle* brep, int shape);

// ---- groups, moves, appends and merges (CdBrepMerge.cpp) ----------------------
// When the brep has a shell but no shape, a shape is made for it.
TARVO_DB_API int CdBrepAddShape(JsObjHandle* brep);
// Adds the object to the brep's group of its class: shape, shell (whose
// brep, variable 59, is set first), loop, edge, vertex, any other class to
// the other group. Faces, coedges and class 8 are refused: database error
// 145, 1, nothing changed. The brep is marked changed when a group word
// changes.
TARVO_DB_API int CdBrepAddObj(JsObjHandle* brep, JsObjHandle* object);
// Moves a shell and its entities to the target brep: the target gets a shape
// when it has shells, the shell leaves the chain of its brep, joins the
// target's first shape (or a new shape), each entity leaves its group for
// the target's, and last the shell's brep becomes the target. The first
// failure answers (what moved before it stays moved); the entity list is
// released on every path.
TARVO_DB_API int CdBrepMoveShell(int shell, JsObjHandle* target);
// Appends the shells and members of source to target: target's last shell
// is linked to source's outer shell, every member of source gets target as
// brep, and source's groups 1 to 5 (shells to other members) join target's;
// the shape group is not moved. Source without an outer shell: 0 (or the
// failing status), nothing done; target without a last shell: 1, nothing
// done; target == source: 0, nothing done.
TARVO_DB_API int CdBrepAppendBrep(JsObjHandle* target, JsObjHandle* source);
// Adds the shells of source to the part: when the part's brep (*brep) has
// shells, source is flagged for backup and appended to it; otherwise source
// becomes the part's brep (a shape made when needed, its members pointed at
// it, its parent the part, the part's variable 59 and *brep set). *first :=
// source's first shell before the call (-1 none).
TARVO_DB_API int CdBrepAddShell(JsObjHandle* part, int* brep, JsObjHandle* source, int* first);
// Sets variable 59 of every shell, edge and face of the brep to newBrep.
TARVO_DB_API int CdBrepSetBrep(JsObjHandle* brep, int newBrep);
// Merges every shape into the first: each further shape's chain is linked
// after the end of the first shape's chain (or becomes its chain), the
// further shape is deleted, and every vertex gets the first shape (variable
// 57). Fewer than two shapes: 0, nothing done. A chain that does not end
// within the brep's shell count: 1.
TARVO_DB_API int CdBrepMergeShapes(JsObjHandle* brep);
// Deletes every shape but the kept one (below 0: the first).
TARVO_DB_API int CdBrepOneShape(JsObjHandle* brep, int kept);
// Mends groups 1 to 5 (shells to other members) and swaps out the loop,
// vertex and other groups.
TARVO_DB_API int CdBrepRepair(JsObjHandle* brep);
TARVO_DB_API int CdBrepSwapOut(JsObjHandle* brep);

// ---- table sizes (CdBrepTtSize.cpp) ---------------------------------------------
// Sizes a topology table for the brep: with n the member count of each of
// the shape, shell, loop, edge and vertex groups (at least 1), the table is
// emptied first unless keep is set and then resized to n shapes, shells, 0
// faces, loops, edges, vertices, loops + 2 edges pre-edges (the geometry
// slot) and 3 loops + 5 edges + vertices + shells + shapes database
// indices. The status of the resize; 1 (logged) for a null table.
TARVO_DB_API int CdBrepTtSize(JsObjHandle* brep, int keep, JsApplTopTable* table);

// ---- shell ids and labels (CdBrepLbl.cpp) ---------------------------------------
// Makes the shell ids unique: along the shell group a shell keeps an id not
// yet used; another gets the next free number from the brep's next shell id
// (skipping used ones); a shell that kept its id has its shape feature
// refreshed. When the next shell id moved, the brep is marked changed and
// the new value stored; otherwise the brep is not touched. A failure answers
// its status: shells renumbered before it keep their new ids and the next
// shell id is not moved.
TARVO_DB_API int CdBrepShellIdsRenum(JsObjHandle* brep);
// Makes the topological labels of the listed shells. With label method
// (JgLblMethod) below 2, or in documents of version 1900 or later, the brep
// starts a label batch (outside patterns: generation the current feature,
// the counter counting up within it; in patterns: generation the pattern
// index, the counter restarting when the index or the pattern code
// changed), orders the shells by label point (from version 1900 by point
// and size), refreshes each shell's shape feature and, when that succeeds,
// sets its feature to the generation, and gives it, without undo recording,
// the label {-42, -16 and the generation's three unique-id words (label
// method 0: the current feature, in patterns the pattern index), position,
// counter, 0}: outside patterns the place in the order from 1 and the
// brep's counter (-1 for 1), in patterns the pattern code and the brep's
// counter plus the place less one. With label method 2 or more each shell
// also makes its own labels. An empty list: 0, nothing done; a failure
// answers at once (shells labelled before it keep their labels).
TARVO_DB_API int CdBrepLblMk(JsObjHandle* brep, const JsOmList* shells);

// ---- shapes, transforms and tolerances (CdBrepShapes.cpp) -----------------------
// The shape class's enclosing operation with the request, or its shell-chain
// update (after a table became objects), on every shape (class 41) of the
// shape group, stopping at the first failure.
TARVO_DB_API int CdBrepEnclosing(JsObjHandle* brep, JsObjMsg* request);
TARVO_DB_API int CdBrepShapesShellUpd(JsObjHandle* brep);
// For each shell: the shell transform, then the face transform on each of
// its faces, polling for escape before each shell (an escape answers 1).
TARVO_DB_API int CdBrepTransShells(JsObjHandle* brep);
// Resets the tolerance of every vertex (CdVertexEdgeResetParam), then of
// every edge; the first failure answers.
TARVO_DB_API int CdBrepTolReset(JsObjHandle* brep);
