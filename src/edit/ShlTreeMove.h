#pragma once
// Moving shells within the shape and shell trees: detaching a shell with its
// subtree, moving it to another shape or position, and nesting one shell
// under another that contains it.
#include "DbApi.h"
#include "table/TopTable.h"

// Takes the shell (with its nested shells) out of its tree: the shell or
// shape that linked to it now links to its shl_nxt, and its shl_nxt becomes
// -1. *shape (may be null) gets the shape it hung in, *depth (may be null)
// its depth there (0 at the top level). 0, JK_SHL_NOT_IN_TREE when no
// shape's tree holds it, or a lookup status; nothing is changed on failure.
TARVO_DB_API int JkShlDtch(JsApplTopTable* tt, int shell, int* shape, int* depth);
// Moves the shell with its subtree into shape *shape (-1: a new shape, whose
// index is passed back) at the head of its top-level chain (after -1) or
// behind the shell after. The vertices of the subtree's faces take the
// target shape (and, below feature version 2000, UN_MODIFIED ones become
// MODIFIED, as the vertex shape update of the editing layer does). A shape
// left without shells is DELETED and releases its database index, unless it
// is the target. 0 (also for a DELETED shell, nothing done) or 1: every
// argument and record is checked before the tree is changed, so a refused
// move changes nothing.
TARVO_DB_API int ShlTreeMoveShp(JsApplTopTable* tt, int shell, int after, int* shape);
// Relates shells a and b (*relation: 1 b lies in a, 0 a lies in b, 2
// neither; JkShlInShlChk) and, unless 2, hangs the inner one at the end of
// the outer one's nested chain, then nests the outer one's other nested
// shells that lie inside the moved one below it. 0 or the first failure.
TARVO_DB_API int JkShlClsfy(JsApplTopTable* tt, int a, int b, int* relation);
