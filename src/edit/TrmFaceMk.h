#pragma once
// Making one face of a shell from a surface that may carry trimming
// boundaries, and merging the duplicate edges that face making leaves along
// the seams of closed surfaces.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Adds a face on srf to the shell (its index in *face when face is not null):
// the loops of its trimming boundaries, or the loop of its own boundary when
// it has none; a face whose surface is closed in a direction then has its
// seams merged (FaceMkSeamChk from the first edge it made). The face makers
// are not built yet: every surface gives 1 (Topo alert 913), the table
// unchanged.
TARVO_DB_API int JkTrmFaceMk(JsApplTopTable* tt, int shell, JsNurbSurf* srf, int* face);
// Two passes over the edges from firstEdge to the end of the table. Pass 0
// merges each single-use edge whose 2D curve lies on a seam of its face's
// surface with the single-use edge of the same face on the opposite seam
// side that joins the same two vertices and has the same curve (the one of
// least deviation); pass 1 merges the remaining such pairs without the seam
// test. DELETED and degenerate edges are skipped. 0 when nothing is to be
// merged; the status of a fetch of an edge, its curve or its bounds; the
// edge merge is not built yet, so a pair to merge gives 1 (Topo alert 913).
TARVO_DB_API int FaceMkSeamChk(JsApplTopTable* tt, int firstEdge);
