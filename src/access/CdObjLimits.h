#pragma once
// Limit boxes of objects as their classes answer them (method 62 the
// object's limits, 109 its geometry's, 120 a shell's), each answer checked
// to lie within +-1e20, and the cache of parts' display limits, kept per bin
// name and part index. A box is x min, x max, y min, y max, z min, z max.
// Every failure leaves a zeroed box and logs nothing (a refused answer is a
// class's business).
#include "DbApi.h"
#include "om/OmTypes.h"

// Mode of method 62 that asks for display limits.
constexpr int kCdLimModeDisplay = 2;

// Method 62; a non-zero mode goes in argument word 5. The delivery's status,
// or 1 when a value lies beyond +-1e20.
TARVO_DB_API int CdObjInqLim(JsObjHandle* h, int mode, double box[6]);
// CdObjInqLim with the message's flag byte 1 (the limits of everything the
// object holds).
TARVO_DB_API int CdObjInqLimAll(JsObjHandle* h, int mode, double box[6]);
// Method 120 into a box first made empty; 0 or 1.
TARVO_DB_API int CdObjInqShlLim(JsObjHandle* h, double box[6]);
// Method 109; as CdObjInqLim.
TARVO_DB_API int CdObjInqGeomLim(JsObjHandle* h, double box[6]);
// A part's display limits: from the cache of the active bin's name when it
// holds the part, else computed (method 62, mode 2, flag 1) and stored. 1
// for an object that is not a part (the cache untouched) or a failed answer.
TARVO_DB_API int CdObjInqDispLim(JsObjHandle* part, double box[6]);
// Forgets the cached box of part index in the active bin: 0 when there was
// one, 1 when not or while a display limit is being computed.
TARVO_DB_API int CdObjDispLimClear(int index);
// Forgets every cached box; 1 while a display limit is being computed.
TARVO_DB_API int CdObjDispLimClearAll();
