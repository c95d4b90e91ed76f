#pragma once
// Questions over the cut edges of an intersection table: whether two are
// the same intersection, where an end of one lies on a topology edge it
// runs along, whether its two pre-images meet in space at both ends, and
// whether it lies on a face boundary. They change nothing.
//
// They are the library's C++ helpers: a record, curve or surface that
// cannot be read or evaluated throws JK::JkException (the file and line
// each names), after the surfaces and curves they hold are released.
#include "DbApi.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// The answer of CutEdgeEndTOnCoinEdge when no face of the edge carries a
// pre-image of the cut edge, or the pre-image is no (u, v) curve.
constexpr double JK_CUT_END_NO_T = -1e20;

// True when cut edges a and b are one intersection: each has two
// pre-images, both of a's lie on faces of b's, the two 3D curves are the
// same within tol (JkCrvSame3; a cut edge that is a point is no curve and
// is never coincident), and every end of a's pre-images meets an end of a
// pre-image of b on its face at one surface point (JkSameSrfPtNoPole).
// Throws "src/isect_tab/CutEdgesCoincident" 39 (the comparison fails) and
// 51 (a pre-image's ends cannot be evaluated).
TARVO_DB_API bool CutEdgesCoincident(JsApplTopTable* tt, const YeShapeIsectWrapper& w, double tol, int a, int b);

// The parameter on edge of end `end` (0 start, 1 end) of cut edge k: the
// pre-image of k on the first face of edge's uses (in use order) that
// carries one gives the (u, v) at that end (its t_range start or end, taken
// the other way round when it runs against the cut edge), brought onto the
// use's pre-edge curve (near a seam of a closed pre-edge curve taken at the
// bound the pre-image comes from), mapped to the edge and refined by
// projecting the cut edge's end point onto the edge curve within tol.
// JK_CUT_END_NO_T when no face matches or the pre-image is no (u, v) curve.
// Throws "src/isect_tab/CutEdgeEndTOnCoinEdge" 31, 39, 41, 56 (reads), 69,
// 102 (evaluations), 78, 104 (nearest points), 123 (the edge parameter) and
// 132 (the projection).
TARVO_DB_API double CutEdgeEndTOnCoinEdge(JsApplTopTable* tt, double tol, int edge, JsShapeIsectTable* itab, int k,
                                          int end);

// True when the first two pre-images of cut edge k give 3D points closer
// than tol (strictly) at the starts and at the ends of their t_range.
// Throws "src/isect_tab/CutEdgeIsTight" 28, 31 (the pre-images), 35, 36,
// 47, 48 (their curves) and 43, 44, 50, 51 (their surfaces).
TARVO_DB_API bool CutEdgeIsTight(JsApplTopTable* tt, const YeShapeIsectWrapper& w, double tol, int k);

// True when a pre-image of cut edge k lies on its face's boundary
// (on_bound). Throws "tools/inc/YeListWrapper" 159 when the cut edge has no
// pre-image list, 191 when a pre-image cannot be read.
TARVO_DB_API bool CutEdgeOnBoundary(const YeShapeIsectWrapper& w, int k);
