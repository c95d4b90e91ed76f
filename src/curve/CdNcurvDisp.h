#pragma once
// Drawing, tessellating, vertex-buffering and picking the NURBS curve object
// (class 54): the draw, pick, snap, display-index and batched-display
// handlers, and the key-point answer of arc-shaped curves.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The tolerance an empty placeholder (or a display object whose contents
// the draw cannot read) counts as: always too coarse.
constexpr double kCdNcurvTolUnknown = 1e20;
// Display objects of this record size or more are never tessellated again
// by a draw.
constexpr int kCdNcurvDispMaxBytes = 100000;

// The tessellation of the curve at tolerance: a 2D curve approximated by a
// polyline (JkCrvAproxPoly) as the float stream {2, 11, tolerance, 3, n,
// x0, y0, ...} (2n + 5 floats, *cls 74); a 3D curve as a point-list stream
// of class 75 (CrvGetCopData), the object manager's memory count raised by
// 4 bytes a float. The curve's vertex buffer is dropped afterwards. *stream
// is a JkMemAlloc array the caller frees. 0; 1 (logged) for a null
// argument, a tolerance not above 0 or not finite, or a failed
// approximation; 1 and Db error 6 (logged) when the curve cannot be had.
// The outputs are cleared first.
TARVO_DB_API int CdNcurvTessellate(JsObjHandle* h, double tolerance, int16_t* cls, int* count, float** stream);
// A vertex buffer for the curve under its object name: tessellated at
// CdTolCrvDsp(), the points as x, y, z float triples (z 0 in 2D; a 3D
// stream through JkCop3InqPline, at least 2 points). 0; 1 for another class,
// a failed tessellation or fewer than 2 points. Every temporary is freed.
TARVO_DB_API int CdNcurvVboBuild(JsObjHandle* h);
// The closest key point of an arc-shaped curve object (msg->arg1 a
// JsCdPickCtx, msg->method the snap message 28, 90, 92 or 102): arcs offer
// centre, start, end and the midpoint of start and end (90 and 102 only the
// start and end, answered as 1 and 2; a win of the midpoint answers the
// centre, 0); circles offer the point at angle 0 (index 1.0) for 90 and
// 102, the centre (index 0) else. 0, or 1 (logged) for a null argument; a
// curve that cannot be had answers nothing (0, the context unchanged).
TARVO_DB_API int CdNcurvArcToObj(JsObjHandle* h, JsObjMsg* msg);

// The handlers (registered by CdNcurvClassSetup): draw (methods 6 and
// 117), batched display (118), display-index maintenance (101), pick
// drawing (25) and closest key point (28, 90, 92, 102).
TARVO_DB_API int CdNcurvDraw(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdNcurvVboSet(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdNcurvDispIdx(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdNcurvPick(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdNcurvSnap(JsObjHandle* h, JsObjMsg* msg);
// Registers the handlers above on class 54.
void CdNcurvDispSetup();
