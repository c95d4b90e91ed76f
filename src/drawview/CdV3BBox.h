#pragma once
// The extent of a drawing view on its sheet: its box from the geometry it
// shows (with and without its breaks' section views), the boxes of a part's
// sketches and points, of a list of curve objects and of a label text, and
// the test of a view's box against the display window.
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdTextAt;
struct JsCdTextLoc;

constexpr float kCdV3WinMargin = 6.0f;  // sheet units a view's box grows by in the window test

// The box (six doubles, emptied first) of the curves the view shows: its
// plain geometry; unless the view is of type 19, also its 3D curves (when it
// shows them), 3D points, associated entities and 3D point lists. Each curve
// object grows the box by its own box message. The target's bin is current
// meanwhile and put back on every exit. 1 without a target or for another
// class; else the first non-zero answer of a curve's conversion.
TARVO_DB_API int CdV3CalcVuBBox(JsObjHandle* view, double box[6]);
// The box the view's limits use: 3D curves (when shown), 3D points,
// associated entities, 3D point lists and plain geometry of the view, then
// the same of each section view of its breaks; a box still empty is the
// view's origin (x and y, z max 0). Status as CdV3CalcVuBBox.
TARVO_DB_API int CdV3CalcVuBBox2(JsObjHandle* view, double box[6]);
// The box of the curves of every sketch and 3D sketch of the part's history
// (emptied first). 0; 1 for a null argument (logged).
TARVO_DB_API int CdV3CalcProfBBox(JsObjHandle* part, double box[6]);
// The box of the 3D points of the part's history objects (emptied first).
// 0; 1 for a null argument (logged).
TARVO_DB_API int CdV3CalcPointBBox(JsObjHandle* part, double box[6]);
// The box of the curves among the count objects of the active bin (emptied
// first): the status of the last conversion (0 for an empty list); 1 for a
// null argument (logged).
TARVO_DB_API int CdV3CrvListBBox(int count, const int* objs, double box[6]);
// Measures the text with the attributes' font names, alignment and sizes
// and the placement: on success the frame box of the placement (bytes 44
// to 59) := x min, x max, y min, y max of the text. 0; 1 when the layout
// fails or an argument is null (the placement unchanged).
TARVO_DB_API int CdV3TxtBBoxGet(const char* text, const JsCdTextAt* at, JsCdTextLoc* placement);
// The display's rectangle test (diTestRect2: 0 apart, 1 overlapping, 2
// holding the region) of the view's box grown by 6.0 and mapped to the
// window: the stored limits, computed (CdV3CalcVuBBox) when they are empty
// or degenerate, the view origin as a point box when still empty. 0 when
// the view cannot be read.
TARVO_DB_API int CdV3TestLimPickPnt(JsObjHandle* view);
// Whether the view passes the display's view-limit filter: with t the
// window test, mode 0 t non-zero, 1 t 1, 2 t 0, 3 t above 1, 4 t 0 or above
// 1; any other mode passes nothing. 0/1.
TARVO_DB_API int CdV3VuLimFilter(JsObjHandle* view);
