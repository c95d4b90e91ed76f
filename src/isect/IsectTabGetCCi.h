#pragma once
// The crossings of a face's cut pre-images with the face's boundary: every
// crossing and coincident stretch of a pre-image's (u, v) curve with a
// boundary pre-edge curve, and the crossings that fall into the gaps between
// consecutive pre-edge curves, recorded as intersection records of the
// table.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// An entry of an edge's coincidence pair list: the place of the boundary
// pre-edge in its edge's list_img (-1 when not found) and a pre-image that
// runs along that pre-edge.
struct JsEdgCoinPair {
  int32_t position;  // index of the pre-edge's {loop, pre-edge} in the edge's list_img, -1 none
  int32_t preimg;    // the pre-image in the table's list_preimg
};
// Room and growth of a pair list, and of a pre-image's list_isect made here.
constexpr int JK_COIN_PAIR_ROOM = 5;
constexpr int JK_PREIMG_ISECT_ROOM = 10;

// For each face i of the count faces ({shell, face}) with a non-empty list
// lists[i] (int32 indices into list_preimg): the listed pre-images with a
// (u, v) curve (geom type 3) are intersected (JkNrbIsect within tol) with the
// refined curves of the face's pre-edges. A crossing gives one record
// (overlap 0) at the pre-image's parameter t, the pre-edge's s and the
// crossing's (u, v); a coincident stretch two (overlap 1, start then end)
// at the pre-image curve's own points; xref is the pre-edge {loop,
// pre-edge}. A pre-image lying on a boundary pre-edge (on_pedge 1 or more)
// takes part only with allPreImgs. From feature version 2300 a result
// inside a coincident stretch of the same pre-image along a neighbouring
// pre-edge is left out; from 1810 a stretch that ends on the surface's
// parameter boundary and matches at one end only may become the point where
// the pre-image, continued straight, meets the boundary curve. From 1910,
// with gapLines, a crossing of a gap between two pre-edge curves gives a
// record at the end of the pre-edge where the gap begins, unless the
// pre-image already has a record in the gap's box grown by the parametric
// tolerances. With coinLists (a list whose slot e, for an edge index e,
// holds a list of JsEdgCoinPair, made here when missing: a keyed list, or an
// array list with a slot per edge), every stretch adds {position of the
// pre-edge in its edge's list_img, pre-image} to its edge's pair list.
// Records are appended to list_isect, their indices to the pre-image's
// list_isect; nothing is changed or removed. Escape polling (100) runs over
// the faces; nothing is polled when list_preimg is empty (0 at once).
// 0; the first failing status of a called operation; the escape check's
// value; 1 (logged) when a pre-image's curve cannot be copied or any
// exception was raised inside. The records added before a failure stay;
// everything made for a face is released on every way out.
TARVO_DB_API int IsectTabGetCCi(JsApplTopTable* tt, double tol, int count, const JsXRef2* faces,
                                JsListObj* const* lists, int gapLines, int allPreImgs, JsShapeIsectTable* table,
                                JsListObj* coinLists);

// Appends one intersection record {t, s, uv, the surface at uv, pre-image,
// pair, overlap} (the other fields as CutUvIsectInit leaves them) to
// list_isect and its index to the pre-image's list_isect (made when missing,
// int32, room and growth JK_PREIMG_ISECT_ROOM). A failed surface evaluation
// returns its status and adds nothing; a failed append to the pre-image's
// list returns its status with the record kept. 1 (logged) for a null
// argument or a pre-image the table does not have (nothing added).
TARVO_DB_API int AddIntersection(const JsNurbSurf* srf, double t, int preImg, double s, const JsPoint2* uv,
                                 const JsXRef2* pair, int overlap, JsShapeIsectTable* table);
