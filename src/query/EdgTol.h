#pragma once
// Edge tolerances: the gap between an edge's 3D curve and its pre-edges'
// curves on their surfaces, cached in the edge record (tol, not set below
// -1e-12) from feature version 1910 on, the tolerance derived from it, and
// the gap tests of a face.
//
// A gap that cannot be measured (missing geometry, a failed fetch) is never
// taken for a small one: it is not cached, flags nothing exact, and answers
// the basic point tolerance (a face test counts such an edge as too big).
#include "DbApi.h"
#include "table/TopTable.h"

// max(1.1 x the cached gap, TolPointBasic()); the first call from 1910 on
// computes and stores the gap, touches the edge and, for a gap below
// TolPointExactMin(), marks the edge and its pre-edges exact. Below 1910 the
// stored value as it is (the basic tolerance when not set), nothing stored.
// The basic tolerance when the edge cannot be fetched or its gap measured.
TARVO_DB_API double JkEdgGetTol(JsApplTopTable* tt, int edge);
// The stored gap after JkEdgGetTol (so -1.0 below 1910 when not set); the
// basic tolerance when the edge cannot be fetched.
TARVO_DB_API double JkEdgGetGap(JsApplTopTable* tt, int edge);
// The gap computed now, by the number of pre-images (one, two, or any other
// number); the cache is neither read nor written. 0.0 when the edge cannot
// be fetched, the basic tolerance without a pre-image list or when the gap
// cannot be measured.
TARVO_DB_API double JkEdgGetFreshGap(JsApplTopTable* tt, int edge);
// The gap against every pre-image at once, computed now and not cached.
TARVO_DB_API double JkEdgGetTolForKernel(JsApplTopTable* tt, int edge);
// The largest such gap over the face's edges (degenerate edges and edges
// without pre-images passed over); 0.0 when the edges cannot be listed.
TARVO_DB_API double JkFaceEdgeGap(JsApplTopTable* tt, int shell, int face);
// 1 at the first edge of the face whose gap exceeds limit (an edge of two
// pre-images is first healed, JkEdgHeal, when heal is set), else 0. Defined
// with the repairs it calls (repair/FaceEdgeGapTooBig.cpp).
TARVO_DB_API int JkFaceEdgeGapTooBig(JsApplTopTable* tt, int shell, int face, int heal, double limit);
// The edge's database object (JkDbIdxGet of its db_idx); 1 when the edge
// cannot be fetched.
TARVO_DB_API int JkEdgGetDbIdx(JsApplTopTable* tt, int edge, int* out);
