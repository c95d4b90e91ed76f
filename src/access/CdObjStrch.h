#pragma once
// The stretch points and the end points of an object: the points a stretch
// moves (the class's point list, reached by class) and the two ends of its
// wire summary.
#include "DbApi.h"
#include "om/OmTypes.h"

// *count := 0, *points := null; the handle is refreshed (1, reported, when it
// names no live object); then method 11 at depth 1 with a callback that asks
// each object reached for its point list of dimension 2 or 3 through
// JkDbObjPntList (nothing while it is unset). The points are JkMemAlloc'd
// for the caller to free. 1 when the message fails (nothing handed out) or
// an argument is null or the dimension is not 2 or 3 (logged).
TARVO_DB_API int CdObjStrchPnt(JsObjHandle* h, int dimension, int* count, double** points);

// CdObjEndPnt's answer when the wire summary cannot be read.
constexpr int kCdObjEndPntNoWire = -1;
// The end points of an object's wire summary (method 64), through the curve
// subsystem's wire end routine (JkDbWireEndPnt): mode 1 the start (three
// doubles), 2 the end, 3 the start and then the end (six doubles).
// kCdObjEndPntNoWire when the summary cannot be read; else the routine's
// status (1, logged, while it is not installed); 1 (logged) for a null
// argument or another mode.
TARVO_DB_API int CdObjEndPnt(JsObjHandle* h, int mode, double* points);
