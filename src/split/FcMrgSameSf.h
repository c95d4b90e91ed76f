#pragma once
// Faces of a list that lie on one surface merged: each group of faces of
// one shell on the same surface put on one surface record, their seams
// joined and the edges between them deleted.
#include "DbApi.h"
#include "table/TopTable.h"

// Scans the *count faces {shell, face} of faces in order. Each position's
// face (the leader) gathers the later live faces of its shell whose surf
// index equals its own or whose surface JkGeomSame finds the same as its own
// within tolerance (each compared with the leader only, the surfaces over
// their whole domains). A group of more than one face is put on the leader's
// surface record, and every edge two of its faces share is deleted when
// internal (JkEdgeDeleteIfInternal), a seam first merged (JkMergeSeam);
// from feature version 1800 a seam whose two sides lie in one loop is kept.
// The faces that were absorbed leave the list (from feature version 1710 the
// two faces of each deleted edge but the survivor; below, every member but
// the last survivor of the call), the others keep their order and *count
// drops. *endedOnMerge is 1 when the last position scanned merged a group,
// else 0. A count of 0 or less answers 0 and reads nothing.
// 1 (logged) for a null table, count or output, or a null list with a
// positive count; 1 when a face cannot be read or a sub-operation fails:
// the groups before are merged, the failing group is as far as its edges
// went (each deletion and seam merge leaves the table linked, see their
// headers), and the list is compacted as after a merge, a DELETED face
// leaving it too (no entry names an absorbed face).
TARVO_DB_API int FcMrgSameSf(double tolerance, JsApplTopTable* tt, int* count, JsXRef2* faces, int* endedOnMerge);
