#pragma once
// Making one face of a shell from a surface that may carry trimming
// boundaries, and merging the duplicate edges that face making leaves along
// the seams of closed surfaces.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Adds a face on srf to the shell (its index in *face when face is not null).
// A trimmed surface: the loops of its trimming boundaries (JkTrmBndToLp, in
// the shell's shape; its failure is returned with no loop left), the face on
// them with its box from the loops and the shell box grown (JkSrfToFace) and
// the loop directions (JkLoopSetLpDirs); a failure of either of the last two
// deletes the face (or, when none was appended, the loops) and gives 1. An
// untrimmed surface: the face with an empty loop (JkFaceMk) and the loop of
// the surface's own boundary (JkUnTrmSrfToLp); their status is returned, a
// face already appended being deleted. A face whose surface is closed in a
// direction then has its seams merged (FaceMkSeamChk from the first edge
// the call made). 1 (logged) for a null table or surface.
TARVO_DB_API int JkTrmFaceMk(JsApplTopTable* tt, int shell, JsNurbSurf* srf, int* face);
// Two passes over the edges from firstEdge to the end of the table. Pass 0
// merges each single-use edge whose 2D curve lies on a seam of its face's
// surface with the single-use edge of the same face on the opposite seam
// side that joins the same two vertices and has the same curve (the one of
// least deviation); pass 1 merges the remaining such pairs without the seam
// test. DELETED and degenerate edges are skipped. 0 when nothing is to be
// merged; the status of a fetch of an edge, its curve or its bounds, or of
// the merge (JkEdgMerge, the earlier edge of the pair kept).
TARVO_DB_API int FaceMkSeamChk(JsApplTopTable* tt, int firstEdge);
