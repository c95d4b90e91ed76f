#pragma once
// Isoline crossings of the older face triangulator: every boundary point
// that lies on an isoline joins the isoline's node list, every crossing of a
// boundary segment with an isoline between two boundary points becomes a
// crossing node, and the crossings that coincide with boundary nodes along a
// pre-edge are merged afterwards.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"
#include "tess/FaceRep.h"
#include "tess/FaceTriPre1910.h"

// The version from which a crossing's space point may be a boundary node's.
constexpr int kOldCrossSnapVersion = 1020;
// One live pre-edge of a loop in walk order.
struct JsLoopSeg {
  int32_t pe;    // pre-edge index in the loop
  int32_t edge;  // its edge
};

// The crossings of the loop chain from first (inner loops too unless
// noInner); mode 0 puts a long chord's crossing on the edge curve. 0, or the
// first non-zero status (1 for a loop that cannot be fetched).
TARVO_DB_API int OldLoopChainCrossings(int noInner, int mode, double tolU, double tolV, JsFace* faceRec, int first,
                                       const JsNurbSurf* srf, JsApplTopTable* tt, const TrimLoopList* loops);
// One loop (nothing for -1), then its inner chain unless noInner.
TARVO_DB_API int OldLoopCrossings(int noInner, int mode, double tolU, double tolV, JsFace* faceRec, int loop,
                                  const JsNurbSurf* srf, JsApplTopTable* tt, const TrimLoopList* loops);
// The live pre-edges of a loop with their edges, in walk order. 0.
TARVO_DB_API int LoopPEdgeList(JsApplTopTable* tt, const JsLoop* loop, std::vector<JsLoopSeg>* out);
// Room for one more entry in iso's list and in rep's node and boundary point
// arrays: each full one grows by exactly 100. 0, or 1 (logged, the arrays
// as they were).
TARVO_DB_API int OldRoomForOne(JsIsoline* iso, FaceRep* rep);
// Sorts a pre-edge's boundary list by parameter and merges crossing nodes
// that coincide with their neighbours; mode 1 also appends the boundary
// segments between consecutive live nodes. 0, or 1 when the segment array
// cannot grow.
TARVO_DB_API int OldCrossingsMerge(int mode, double tolU, double tolV, JsBndPntList* list, FaceRep* rep);
