#pragma once
// Edge checks and settings of the healing: the tolerance at which two open
// edges may be joined, the pre-edge directions against their edges, the
// continuity flag, thread seams, loop uses and edge counts.
#include <cstdint>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"
#include "table/TtAttr.h"

// Owner of the thread attribute a thread face carries: the two halves of a
// thread face meet along a seam edge.
constexpr int kTtAttrThread = 7;
// The thread attribute (JsTtAttr owner kTtAttrThread).
struct JsTtAttrThread : JsTtAttr {
  uint8_t side;   // which half of the thread face: 1 or 2
  double value;   // the thread's real parameter, equal on both halves
  int32_t count;  // the thread's integer parameter, equal on both halves
};
// Surface kinds of the two halves of a thread face without the attribute.
constexpr int kThreadSrfKindA = 29;
constexpr int kThreadSrfKindB = 30;

// The tolerance at which open edges A and B (each used by exactly one face
// through one pre-edge) may be joined, from each edge's 3D curve and its
// pre-edge's uv curve (cut to its interval first where its knots run beyond
// it) on its face's surface: the geometry layer's Ye2EdgGmsGetTol. *tol := 0
// and *flag (may be null) := 0 first; gapCrv (may be null) receives the
// curve halfway between the edges (the caller frees it). 1 for an edge of
// other than one face or one pre-edge; else the failing status.
TARVO_DB_API int Ye2EdgGetTol(JsApplTopTable* tt, int edgeA, int edgeB, int* flag, double* tol,
                              JsNurbCurv** gapCrv = nullptr);

// Corrects the edge_dir of every pre-edge of a live, not degenerate edge:
// from feature version 1100 the table works it out (JkPEdgSetEdgDir); below
// it, from the pre-edge's uv curve at its start (nearer the edge's start or
// end vertex; a closed edge by the sign of the two derivatives), a changed
// direction clearing the edge's tolerance and marking the pre-edge. A step
// that fails leaves that pre-edge. 1 (logged) for a null table only.
TARVO_DB_API int JkEdgDirHeal(JsApplTopTable* tt);

// The edge's continuity flag: the low byte of cont, the edge marked
// MODIFIED when UN_MODIFIED. 1 when the edge cannot be read (nothing
// changed).
TARVO_DB_API int JkEdgSetCont(JsApplTopTable* tt, int edge, int cont);
// The same on a record in hand (1 for a null record).
TARVO_DB_API int JkEdgSetCont2(JsEdge* edge, int cont);
// The flag from the tangency of the edge's faces (JkEdgChkTanTol at level
// samples within angTol).
TARVO_DB_API int JkEdgCalcCont(JsApplTopTable* tt, int edge, int level, double angTol);

// isBnd 1 when the edge of exactly two pre-images is the seam between the
// two halves of a thread face: both faces carry the thread attribute with
// sides 1 and 2 and equal values, or neither does and their surfaces are of
// kinds 29 and 30. The status of the reads.
TARVO_DB_API int JkEdgIsThreadBnd(JsApplTopTable* tt, int edge, int* isBnd);
// count := the entries of the edge's pre-image list in the loop.
TARVO_DB_API int JkEdgCntLpUse(JsApplTopTable* tt, int edge, int loop, int* count);
// total := the length of the edge list (0 without one), live := its edges
// not DELETED.
TARVO_DB_API int JkGetEdgCnt(JsApplTopTable* tt, int* total, int* live);
