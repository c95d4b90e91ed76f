#pragma once
// The geometry of a cut pre-edge: its curve entity with the description of
// the reference it is refined against (the cut edge's 3D curve or the other
// pre-image's curve on its face), and the initial state of uv intersection
// records.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// Words of a cut pre-edge's refinement description beyond the common ones:
// set to 1 once an entity owns the description, and the cut edge's forcing
// field.
constexpr int JK_CUTREF_OWNED = 0;
constexpr int JK_CUTREF_FORCE = 1;
inline int32_t& JkCutRefWord(JsRefineGeom* ref, int which) { return ref->spare0[which]; }

// *out is null first. For cut pre-image i: no description (0) when its
// geom.sub word is set; kind 1 (a copy of the cut edge's 3D curve, this
// pre-image's and the edge's ranges, this pre-image's same_dir) when the cut
// edge's geom.sub word or isect_type is set; otherwise kind 0 against the other
// pre-image Q of the cut edge (a copy of the surface of Q's face and of Q's uv
// curve, both ranges, the product of the same_dir words), or no description
// (0) when Q is a (u, v) point (geom type 2). The caller releases the description with
// JkRefineGeomPurge and JkMemFree. A failed fetch releases what was made and
// answers its status.
TARVO_DB_API int CutPreEdgeGetCrv(JsApplTopTable* tt, JsShapeIsectTable* table, int cutPreImg, JsRefineGeom** out);

// The entity {curve, a copy of the pre-image's uv curve, srf (the caller's),
// the description (owned), -1, -1}. Throws JK::JkException: the typed list's
// for a missing pre-image, "src/isect_tab/CutCrvMkRefine" 162 when the curve
// cannot be copied, 165 when the description cannot be made (the entity
// made so far is released).
TARVO_DB_API JsGeomEnt CutPreEdgeRefinedGeom(JsApplTopTable* tt, const YeShapeIsectWrapper& table, int cutPreImg,
                                             JsNurbSurf* srf);

// preimg_indx and both xref entries -1, overlap, no_proj, located and single
// 0, src_isect -1; the parameters and points stay. A null record is ignored.
TARVO_DB_API void CutUvIsectInit(JsCutUvIsect* rec);
