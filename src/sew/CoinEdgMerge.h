#pragma once
// Coincident open edges: faces assembled one by one into a table first hold
// each shared edge twice, as two open edges between the same vertices along
// the same curve. These find such pairs, merge each into one edge used by
// both faces and report the shells the merged edges now join.
#include "DbApi.h"
#include "table/TopTable.h"

// Every open edge of candidates (int32 edge indices; null for every edge of
// the table) that finds exactly one coincident partner is merged with it
// (JkEdgMerge within tol, the first edge kept; then its exactness is settled
// by SewSetEdgExact with exactMode and the merged edge). *shellPairs: a new
// list (kind 2) of {shell, shell} for every merged edge whose first two
// pre-images lie in different shells, null when nothing was paired. *unmatched: open edges that searched and found no
// single partner (an edge whose partner another edge chose counts 2).
// *maxDev: the largest deviation of rejected curves of edges without a
// partner. From feature version 1230 an UN_MODIFIED edge does not search.
// 1 on escape or a deleted start vertex; a failed access or merge ends the
// run with its status; merges already done stay.
TARVO_DB_API int JkCoinEdgMerge(JsApplTopTable* tt, JsListObj* candidates, double tol, int opt, int exactMode,
                                JsListObj** shellPairs, int* unmatched, double* maxDev);
// The single coincident partner of edge among openSet (a keyed int32 list,
// kind 0, with an entry under the index of each open edge): *mate -1 for
// none or for two. *maxDev is raised to the largest
// rejected deviation only when no partner is found. 1 for a deleted start
// vertex or on escape.
TARVO_DB_API int JkCoinEdgFindMate(JsApplTopTable* tt, int edge, double tol, int opt, JsListObj* openSet, int* mate,
                                   double* maxDev);
// Merges the shells of each pair (kind 2 list of {shell, shell}) and aligns
// the faces of every resulting shell; the first failing status.
TARVO_DB_API int ShellMerge(JsApplTopTable* tt, JsListObj* shellPairs);
// Points the loop tree from loop at shell newShell, adds faceOffset to its
// face index and marks each loop MODIFIED (a DELETED one keeps its state).
// 1 for a negative index or a loop that cannot be read.
TARVO_DB_API int JkLoopTreeSetFace(JsApplTopTable* tt, int loop, int newShell, int faceOffset);
// The same under the name the shell merge calls it by.
TARVO_DB_API int LpTreeShiftFace(JsApplTopTable* tt, int loop, int shell, int faceOffset);

// The step of the merge not built yet: the face alignment
// ShellMrgAlignFaces (shell, its face count), null until it is built; while
// it is null the shell merge fails with status 1 and a log entry. The edge
// merge JkEdgMerge, the exactness SewSetEdgExact and the shell merge
// JkShlMerge are called directly.
struct JsCoinEdgOps {
  int (*alignFaces)(JsApplTopTable* tt, int shell, int nFaces);
};
extern TARVO_DB_API JsCoinEdgOps JgCoinEdgOps;
