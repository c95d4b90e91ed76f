#pragma once
// Drawing and erasing single objects and groups in the current view, the
// display message handed to an object, the whole-display redraw and the
// limits frame of a 2D target.
#include <cstdint>

#include "DbApi.h"
#include "om/OmMethods.h"
#include "om/OmTypes.h"

struct JsWireAt;

// The display methods an object answers; 6 is the plain drawing pass.
constexpr uint32_t kCdDispMethod = kOmMethodDisp;

// Prepares a display message: cleared, depth 250, closing word -1, word 1
// the output pointer, method 6.
TARVO_DB_API void CdDispObjInitMsg(JsObjMsg* msg, void* out);

// Draws (pass 1) or erases (pass 2) one object: the display message goes to
// the object with the display's draw operation set to the pass for the
// call, then the display log is flushed. An index below 1 or a display
// whose updates are off (JgDispUpdOff) does nothing (0). The status.
TARVO_DB_API int CdDraw(JsObjHandle* h);
TARVO_DB_API int CdDraw(int index);
TARVO_DB_API int CdErase(JsObjHandle* h);
// Erases every member of the group whose first member is group; nothing
// below 1. The first failure.
TARVO_DB_API int CdEraseGrpIdx(int group);

// Redraws the whole display through the application's redraw (its function
// 107, skipped when absent); the display's redraw word is 1 for the call.
TARVO_DB_API int CdDispRedraw();

// Draws the rectangle xmin, xmax, ymin, ymax as a closed 2D polyline through
// the display's polyline entry with the line attribute (null: the default
// wire attribute); 1 when the entry drew, else 0.
TARVO_DB_API int CdDispLim2(const double lim[4], const JsWireAt* at);
