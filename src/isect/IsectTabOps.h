#pragma once
// The intersection table's life cycle: made, released, its records purged,
// initialised and copied; cut curves appended.
#include "DbApi.h"
#include "core/JkList.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// List kind and room of the table's three lists.
constexpr int JK_ISECT_LIST_KIND = 3;
constexpr int JK_ISECT_ROOM_CUT_EDGE = 20;
constexpr int JK_ISECT_ROOM_PREIMG = 40;
constexpr int JK_ISECT_ROOM_ISECT = 40;

// Clears the three slots of *tab (what they held is not released), then
// makes the three empty lists in order: cut edges (room and growth 20),
// pre-images and intersection records (40 each). 0, or the first failing
// status of the list maker (1 for a null table): the lists made before it
// stay, for IsectTabDelete to release.
TARVO_DB_API int IsectTabInit(JsShapeIsectTable* tab);
// Sets the three slots to null and makes nothing: a table IsectTabDelete may
// release before anything fills it. 1 for a null table.
TARVO_DB_API int IsectTabInit2(JsShapeIsectTable* tab);
// Purges every cut edge and every pre-image (each loop stops at the first
// record that cannot be read), then deletes the three lists (a null slot is
// skipped); the slots are left null. A null table, or one of null slots,
// does nothing. 0, or the status of the record that could not be read (the
// lists are deleted all the same).
TARVO_DB_API int IsectTabDelete(JsShapeIsectTable* tab);
// Deletes the cut edge's list_preimg and, for a curve (geom type 1),
// releases the curve's arrays: none when they are borrowed (flag bit 0), the
// first, then the second when it was allocated apart (bit 1); both array
// pointers are cleared. A null record is ignored.
TARVO_DB_API void IsectTabCutEdgePurge(JsCutEdge* rec);
// The same for a pre-image: its list_isect, and a (u, v) curve (type 3).
TARVO_DB_API void IsectTabCutPreImgPurge(JsCutPreImg* rec);
// Zeroes geom and sets the other fields to their empty values (lists null,
// indices -1, flags 0); t_range and end_pnt are left as they are, so a
// caller zeroes the whole record first. A null record is ignored.
TARVO_DB_API void CutEdgeInit(JsCutEdge* rec);
// Deep copies: the record with its own index list and, for a curve (type 1,
// a pre-image's type 3), arrays of its own. They throw JK::JkException
// ("src/isect_tab/IsectTabCopy" 57 and 64; a pre-image 86 and 94) when the
// list or the curve cannot be copied; nothing is left made then.
TARVO_DB_API JsCutEdge IsectTabCutEdgeCopy(const JsCutEdge& rec);
TARVO_DB_API JsCutPreImg IsectTabCutPreImgCopy(const JsCutPreImg& rec);
// Makes dst's lists (IsectTabInit: what dst held is not released) and fills
// them with deep copies of src's cut edges, pre-images and intersection
// records, each at its index, so that the copy's indices name its own
// records. 1 on any failure: dst keeps what was copied so far, for
// IsectTabDelete. A null list of src copies as an empty one.
TARVO_DB_API int IsectTabCopy(const JsShapeIsectTable* src, JsShapeIsectTable* dst);

// Appends a cut edge over crv (geom type 1, a deep copy, with its range and
// end points; edges and vertices -1) and, when uv is given, its cut
// pre-image on face over uv (geom type 3, a deep copy with its range and
// end points); *edgeIdx and *preIdx (may be null) get their indices. 0, or
// 1 (logged) for a null argument or missing lists, a curve that cannot be
// copied or evaluated, or a failed append (the table as before).
TARVO_DB_API int IsectTabAddCut(JsShapeIsectTable* tab, const JsNurbCurv* crv, const JsNurbCurv* uv,
                                const JsXRef2* face, int* edgeIdx, int* preIdx);
