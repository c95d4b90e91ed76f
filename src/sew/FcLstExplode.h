#pragma once
// Taking a list of faces out of their shells into new shells of their own,
// one new shell per group of faces, by moving or by copying them.
#include "DbApi.h"
#include "table/TopTable.h"

// The shell operations the explode builds on that live with the shell
// cutting, flags and copying: the cut of a shell at an edge, the detach of
// a shell at its vertices (edge selector), the open flag of a shell, and
// the copy of chosen faces of a shell into a new shell (destination shape,
// source shell, face count, faces, source table, out new shell,
// destination table). They start on this folder's ShlSpltAtEdge,
// ShlDtchAtVrtx, JkShlSetClsdFlg and SelShlCpy, and a caller may put others
// in their place. An explode
// that needs one that is null fails with TOPO_ERR_NO_HOOK before it changes
// anything.
struct JsFcLstExplodeCalls {
  int (*shlSpltAtEdge)(JsApplTopTable* tt, int shell, int edge);
  int (*shlDtchAtVrtx)(JsApplTopTable* tt, int shell, int edgeSel);
  int (*shlSetClsdFlg)(JsApplTopTable* tt, int shell);
  int (*selShlCpy)(int shape, int shell, int n, const JsXRef2* faces, JsApplTopTable* src, int* newShell,
                   JsApplTopTable* dst);
};
TARVO_DB_API extern JsFcLstExplodeCalls JgFcLstExplodeCalls;

// Groups the n faces {shell, face} (modes 1 and 3: adjacent faces together,
// mode 3 only across smooth edges; any other mode: each face alone) and
// puts each group into a new shell. Moving (copy 0): the group's shell S is
// first cut at the group edges that lie in it (seams only from feature
// version 1900 where their two pre-images lie in different loops), the new
// ADDED shell follows S in its sibling chain with S's second index word and
// blanking, takes the faces, its box, open flag and own vertices. Copying:
// the faces are copied into a new shell (copyArg the destination shape),
// the sources stay. Then each S left without live faces is deleted. On
// success *count and *shells (a JkMemAlloc array of new shell indices the
// caller frees). 0 with *count 0 and *shells null when n is 0 or faces is
// null. 1 (logged) for a null table or output or a face that cannot be read
// or is DELETED, and TOPO_ERR_NO_HOOK for a missing shell operation, both
// before anything changes; else the first failing status, the groups done
// before staying moved or copied, and nothing handed out.
TARVO_DB_API int JkFcLstExplode(int mode, int copy, int copyArg, int n, const JsXRef2* faces, JsApplTopTable* tt,
                                int* count, int** shells);
