#pragma once
// Loop rebuilding after a face split: the face's pre-edge walks cut into
// loops, dangling chains dropped, outer loops and holes told apart and the
// holes hung under the outer loop holding them; and the fixed order of the
// outer loops that the faces made from them follow.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// The newer rebuild. Every closed walk of the face's live pre-edges (in the
// order JkFaceGetPEdgs lists them) that does not run up a seam edge and
// straight back becomes a new loop of its pre-edges (JkLoopMvPEdgs, moved);
// an open chain or a seam spike is deleted with its emptied loops. The outer
// loops are ordered so that a loop holding another comes after it, every
// hole is hung under its outer loop (JkLoopInsInners), and the outer loops
// are appended to out (an int32 list). 1 (logged) for a null table, face or
// list, or a list of another element size; 1 when a walk takes more than
// twice as many steps as the table has edges or reaches a DELETED pre-edge;
// else the failing call's status. A failure leaves the loops already made
// or deleted as they are and out as it was.
TARVO_DB_API int FaceRebuildLpsII(JsApplTopTable* tt, const JsXRef2* face, JsListObj* out);

// The older rebuild, by feature version (JgFtrVersion). firstLoop is the
// face's first loop as it was before the split (-1 none); tol is the
// containment tolerance of the loop tree. A walk that reaches a DELETED
// pre-edge ends there (from 1900 the chain is opened there and walked
// backward); a dangling ADDED pre-edge alone is deleted (from 1900); a walk
// that is exactly one old loop's pre-edges keeps that loop. The walks that
// start in firstLoop head the loop tree, every other new loop is placed by
// its group's hole loop, the unchanged loops under the tree head, and the
// tree is flattened so that each top-level loop is appended to out with its
// holes below it (holes of holes becoming outer loops of their own). A hole
// that cannot be placed is deleted. 1 (logged) for a null table, face or
// list; 1 for a walk longer than twice the table's edges; else the failing
// call's status, what was already changed staying so.
TARVO_DB_API int FaceRebuildLps(JsApplTopTable* tt, const JsXRef2* face, int firstLoop, double tol, JsListObj* out);

// Orders the loop indices of loops (an int32 list) in place by the middle of
// each loop's uv box (v weighted by pi/2, then u), from feature version 1270
// near keys by the larger box first; a box of zero width sorts with a
// negative size. With the labelling method JgLblMethod 3 or more the
// intersection tables' order by position (LoopOrderByPosition) orders them
// instead. Fewer than two loops are left. 1 (logged) for a null table or
// list or a list of another element size; 1 when a loop cannot be read; the
// list is written only once every key is made.
TARVO_DB_API int SortLoops(JsApplTopTable* tt, JsListObj* loops);
