#pragma once
// The visible geometry of a part as world-space data for export and
// analysis: the facets of its visible faces, the polylines of its visible
// edges, or one merged, consistently oriented triangle mesh. The part and
// its shown components are walked as the display walks them.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"
#include "part/CdEdgeDisp.h"
#include "tess/StlFile.h"

// Detail levels: 1 the coarsest, 10 the finest; any other value counts as
// the finest.
constexpr int kCdVisuLevelMin = 1;
constexpr int kCdVisuLevelMax = 10;
// Tolerances at the finest level, each level below it multiplying by
// kCdVisuTolStep.
constexpr double kCdVisuFaceTol = 0.25;
constexpr double kCdVisuEdgeTol = 0.01;
constexpr double kCdVisuTolStep = 9.0;
// The growth of the result lists.
constexpr int kCdVisuListCap = 10;
constexpr int kCdVisuListGrow = 20;
// Bytes of a texture file name in a face item, terminator included.
constexpr int kCdVisuTexNameMax = 256;

// The level a query uses for level.
TARVO_DB_API int CdVisuLevel(int level);
// The facet tolerance of a face query: 0.25 x 9^(10 - level).
TARVO_DB_API double CdVisuFaceTolOf(int level);
// The chord tolerance of an edge query: 0.01 x 9^(10 - level).
TARVO_DB_API double CdVisuEdgeTolOf(int level);
// The share of the merged mesh's triangles a mesh query keeps:
// 0.5^(10 - level) (the finest level keeps them all).
TARVO_DB_API double CdVisuKeepOf(int level);

// The facets of one visible face in world space.
struct JsCdVisuFacets {
  int32_t strips;  // 1: idx holds strips (a length, negative for a fan, then the indices); 0: triples
  int32_t count;   // strips, or triangles of triples
  int32_t nIdx;    // index words in idx: the sum over strips of 1 + |length|, or 3 x count
  int32_t nVtx;    // points (and normals, texture pairs) the indices refer to
  int32_t* idx;    // nIdx words (JkMemAlloc, freed by CdPartVisuFacesFree)
  float* pts;      // nVtx x 3 world coordinates (JkMemAlloc)
  float* nrm;      // nVtx x 3 world unit normals, null when the face has none (JkMemAlloc)
  float* tex;      // nVtx x 2 texture coordinates, null when none (JkMemAlloc)
  uint8_t colour;  // the face's colour code (its display attribute)
  uint8_t rgb[3];  // the front colour of its surface attribute
};
// One item of a face query's list.
struct JsCdVisuFace {
  int32_t tmapIdx;                   // the texture index of the face's texture map; 0 without one
  char tmapFile[kCdVisuTexNameMax];  // the texture's file name; empty without one
  JsCdVisuFacets facets;             // the facets
};

// The visible faces of the part at the level: a new list (JkListMk kind 2,
// items JsCdVisuFace) into *faces, one item per face of the part and its
// shown components that has facets. The facet tolerance is
// CdVisuFaceTolOf(level); the refinement settings are set for each face and
// put back. 1 (logged) for a null argument or no target to walk from,
// nothing made; the list's creation status when it fails; else the walk's
// status: the items made before a failure stay in the list. Free it with
// CdPartVisuFacesFree.
TARVO_DB_API int CdPartInqVisuFaces(JsObjHandle* part, int level, JsListObj** faces);
// Frees every item's arrays and the list; *faces null. A null list is left.
TARVO_DB_API void CdPartVisuFacesFree(JsListObj** faces);

// The visible edges of the part at the level: a new list (items
// JsCdCopPline, their points in world space) into *edges, at the chord
// tolerance CdVisuEdgeTolOf(level). Failures as CdPartInqVisuFaces; an
// append that fails ends the walk with its status. Free it with
// CdPartVisuEdgesFree.
TARVO_DB_API int CdPartInqVisuEdges(JsObjHandle* part, int level, JsListObj** edges);
TARVO_DB_API void CdPartVisuEdgesFree(JsListObj** edges);

// The visible faces of the part as one mesh: their triangles in world
// space at the tolerance 0.25, vertices merged by exact coordinates,
// degenerate triangles dropped, the orientation made consistent over each
// connected piece (the first triangle of a piece keeps its own), then
// reduced to CdVisuKeepOf(level) of its triangles (at least one) and written
// into out as new facets (a JkMemAlloc block of the caller's). 1 (logged)
// for a null argument or no target; the walk's status; a reduction below
// the finest level while the mesh levels of detail are not installed:
// logged Db 9012, 1. On every failure out is untouched.
TARVO_DB_API int CdPartInqVisuStl(JsObjHandle* part, int level, JsStlFacetSet* out);

// ---- internal to the queries (CdPartVisu.cpp, CdPartVisuStl.cpp) --------------

namespace Halvern::Tarvo::Db::PartVisu {
// What each part reached is asked for: its faces or its edges (with the
// entity callback and its context).
enum class Entities { kFaces, kEdges };
// Walks the part and its shown components from the active target's path:
// for every part (or a reference object's entities) the entity traversal
// with cb (arg1 ctx) under the path's matrix. The path environment and the
// assembly context are put back. 1 (logged) without a target record.
int Walk(JsObjHandle* part, Entities what, JfOmTravCb cb, void* ctx);
// The class of the live object h names (0 when none).
int ClassOf(JsObjHandle* h);
// The display's current matrix when it is no identity: 1 and *m; else 0.
int PathMatrix(JsMat3* m);
// The face's facets at tol (the level chosen for it), copied and moved to
// world space by the current matrix: 0 and *out; 1 when it has none
// (nothing allocated); an allocation's status (nothing kept).
int FacetsOf(JsObjHandle* face, double tol, JsCdVisuFacets* out);
// Frees the facets' arrays (each pointer null afterwards).
void FreeFacets(JsCdVisuFacets* f);
// The refinement settings for one face: on with the tolerance, the
// application's decimation off; put back on every way out.
class RefineScope {
 public:
  explicit RefineScope(double tol);
  ~RefineScope();
  RefineScope(const RefineScope&) = delete;
  RefineScope& operator=(const RefineScope&) = delete;

 private:
  int on_;        // JgRefineTol before
  double tol_;    // JgRefineFacetTol before
  int decimate_;  // JgApplFacetDecimate before
};
}  // namespace Halvern::Tarvo::Db::PartVisu
