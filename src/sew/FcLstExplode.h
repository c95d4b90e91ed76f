#pragma once
// Taking a list of faces out of their shells into new shells of their own,
// one new shell per group of faces, by moving or by copying them.
#include "DbApi.h"
#include "table/TopTable.h"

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
// null. 1 (logged) for a null table or output or a face that cannot be read,
// is DELETED or is named twice, or, copying, whose shell the shape copyArg
// does not hold (TOPO_ERR_SHELL_OWNED), before anything changes; else the first
// failing status with the table given back as it was (JkTopTabTxn: the
// groups done before are undone too) and nothing handed out. The cut, detach and open flag are ShlSpltAtEdge,
// ShlDtchAtVrtx and JkShlSetClsdFlg, the copy SelShlCpy.
TARVO_DB_API int JkFcLstExplode(int mode, int copy, int copyArg, int n, const JsXRef2* faces, JsApplTopTable* tt,
                                int* count, int** shells);
