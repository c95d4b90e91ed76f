#pragma once
// Vertex tolerances: the largest distance from a vertex's point to the ends
// of the curves that meet there (the edges' 3D curves and the pre-edges'
// curves on their surfaces), cached in the vertex record (tol, not set below
// -1e-12) from feature version 1910 on, the application tolerance callers may
// raise, and the tolerance computed afresh for the imported-kernel form.
//
// A gap that cannot be measured (an edge whose curve cannot be had) is not
// taken for a small one: it is not cached and answers the basic tolerance.
#include "DbApi.h"
#include "table/TopTable.h"

// Kind of the application-data block of JkVtxSetAppTol.
constexpr int JK_VTX_APP_TOL = 40;
struct JsVtxAppTol {
  int32_t set;  // 1
  double tol;
};

// The cached gap; the first call from 1910 on computes it (the largest
// vertex-edge gap plus 1e-12), stores it and touches the vertex. Below 1910
// the stored value (the basic tolerance when not set). The basic tolerance
// when the vertex cannot be fetched or its gap measured.
TARVO_DB_API double JkVtxGetTol(JsApplTopTable* tt, int vertex);
// The gap computed now, without the cache; the basic tolerance when the
// vertex cannot be fetched or its gap measured.
TARVO_DB_API double JkVtxGetFreshGap(JsApplTopTable* tt, int vertex);
// From feature version 2000: raises the vertex's application tolerance
// (attaching its block on first use; the vertex is not touched); 1 when the
// vertex carries application data of another kind. Below 2000: 0, nothing.
TARVO_DB_API int JkVtxSetAppTol(JsApplTopTable* tt, double tol, int vertex);
// The larger of the application tolerance and the stored gap, -1e-12 when
// neither is set or the vertex cannot be fetched.
TARVO_DB_API double JkVtxGtTolIfSet(JsApplTopTable* tt, int vertex);
// Raises the stored gap to the edge's gap at its point nearest the vertex
// (without touching the vertex) and answers it; the current value when a
// step fails.
TARVO_DB_API double FreeVtxSetEdgGap(JsApplTopTable* tt, int edge, int vertex);
// The tolerance of the imported-kernel form, computed now and not stored.
TARVO_DB_API double JkVtxGetTolForKernel(JsApplTopTable* tt, int vertex);

// The contribution of one pre-edge end pair at a vertex: the near end's
// distance, or the far end's when the near one exceeds both the basic
// tolerance and the far one by more than it (the pre-edge runs the other
// way round).
TARVO_DB_API double JkVtxNearFarGap(double nearDist, double farDist, double basic);
