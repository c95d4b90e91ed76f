#pragma once
// Grid nodes and cells of the older face triangulator: the interior grid
// nodes with the older band and node lookup, and the cell walk with the older
// cell-polygon check.
#include <cstdint>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"
#include "tess/CellPoly.h"
#include "tess/CellTri.h"
#include "tess/FaceRep.h"

// From this version the grid band is 1e-9 (1e-12 below) and grid samples
// outside the boundary nodes of a v-isoline make no node.
constexpr int kOldGridVersion = 1900;
// The band half-width of the grid step at the current feature version.
TARVO_DB_API double OldGridBand();

// The older FaceRepAddGridNodes (its rules with the band OldGridBand(), the
// lookup OldIsoNodeFind and growth by exactly 100), ending with the v
// crossing codes. 0, or a status as FaceRepAddGridNodes.
TARVO_DB_API int OldAddGridNodes(JsFace* faceRec, JsApplTopTable* tt, const JsNurbSurf* srf);
// The node of v-isoline j at u = w among its first bndCount entries (the
// first within band e of w): a boundary node; a crossing node unless the
// trimming curve through it is steep there (both |du| and |dv| of its unit
// tangent at least 0.01: -1 and *steep set). -1 when none.
TARVO_DB_API int OldIsoNodeFind(FaceRep* rep, JsApplTopTable* tt, const JsNurbSurf* srf, int j, double w, double e,
                                bool* steep);
// The older TriCellsDrive over the face {shell, face}: OldCellPolyCheck in
// place of the newer check; results as TriCellsDrive's.
TARVO_DB_API int OldTriCellsDrive(const JsXRef2* face, JsApplTopTable* tt, const JsNurbSurf* srf,
                                  JsTriCellsParams* params);
// The older cell-polygon check: CellPolyPrepare's steps with PolyIsFlat and
// the crossing evaluated on the trimmed surface.
TARVO_DB_API int OldCellPolyCheck(int mode, JsCellPoly* poly, const JsNurbSurf* srf, JsPreEdgEvent* nodes,
                                  JsBndPnt* bnd, double tol, int* a, int* b);
// CellPolyIsFlat without its (u, v) box test.
TARVO_DB_API int PolyIsFlat(int count, const JsCellPnt* points, double tol);
