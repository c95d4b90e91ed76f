#pragma once
// The coincident-edge merge of sewing: open edges that run between the same
// two vertices along the same curve are paired (an edge with no partner,
// several partners or a partner already taken is settled unpaired), each
// pair merged into one edge with two pre-images, the survivor's exactness
// set, and the pairs of shells the merges join reported.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Merges the coincident open edges (not DELETED, not EDG_DEGEN, at most one
// pre-image) of edges (int32 list; null: every edge of the table). crvFlag
// goes unchanged to the curve comparison of older documents; exactMode to
// SewSetEdgExact; a non-zero twoSample makes every comparison take 2
// samples. *shellPairs: null, or (when a pair was recorded) a new list (kind
// 2) of {shell, shell} for every merged edge whose first two pre-images lie
// in different shells; the caller deletes it. *unmatched grows by 1 for an
// edge without a partner, by k + 1 for k partners, by 3 for a third edge on
// a pair (which withdraws it), by 1 for an edge whose only partner is in
// conflict, and drops by 1 when an unresolved edge finds its partner.
// *maxDev: the largest deviation of an edge that found no partner. The
// outputs are null, 0 and 0.0 for a table without edges or fewer than two
// edges. 0 success; 1 on an escape; else the failing call's status; merges
// made before a failure stay (and their pairs are handed out). Below
// feature version 1910 the degenerate closed edges are merged too
// (CoinDegenEdgMerge) and their shell pairs appended.
TARVO_DB_API int JkCoinEdgMerge2(JsApplTopTable* tt, JsListObj* edges, double tol, int crvFlag, int exactMode,
                                 int twoSample, JsListObj** shellPairs, int* unmatched, double* maxDev);

// The coincident partners of edge e (int32 edges appended to matches, which
// is emptied first) among the edges at e's first vertex with e's two end
// vertices that openSet (a keyed list with an entry under each open edge)
// holds. When none is found, *maxDev is raised to the largest deviation
// measured. 0 also for a DELETED first vertex (no match); 1 on an escape;
// else the failing read's status.
TARVO_DB_API int FindCoinMates(JsApplTopTable* tt, int e, double tol, int crvFlag, JsListObj* openSet, int twoSample,
                               JsListObj* matches, double* maxDev);

// Exactness of an edge merged from keep and other: mode >= 0 sets keep's
// exact byte to mode, -2 copies other's, -1 leaves it; from feature version
// 2110 keep's exactness is then cleared (-1) whatever the mode. An
// UN_MODIFIED keep becomes MODIFIED on each write. 1 when an edge that is
// needed cannot be read (nothing written).
TARVO_DB_API int SewSetEdgExact(JsApplTopTable* tt, int mode, int keep, int other);

// Sides of a surface's parameter rectangle a uv curve can lie on.
enum : int {
  kUvSideUMin = 0,
  kUvSideUMax = 1,
  kUvSideVMin = 2,
  kUvSideVMax = 3,
};
// 1 when the uv curve's control box lies on a side of the surface's
// parameter rectangle within 1e-9 (*side one of kUvSide*: u sides first),
// else 0 (side untouched). 0 for null arguments or a surface without a
// knot vector.
TARVO_DB_API int JkUvCvOnSfEdg(const JsNurbSurf* srf, const JsNurbCurv* uv, int* side);
