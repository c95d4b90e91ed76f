#pragma once
// The line pen in force: the wire attribute lines are drawn in, read whole so
// that a caller can put it back, and its colour number and width set one at
// a time by drawings that use a pen of their own (debug displays).
#include "disp/DispApi.h"
#include "disp/DispTypes.h"

// The wire attribute in force (flag, colour, line style, width).
TARVO_DISP_API int diGetLineAttr(DiWireAttr* out);
// Puts a wire attribute in force (a saved one back, as a rule).
TARVO_DISP_API int diSetLineAttr(const DiWireAttr* at);
// The colour of palette entry colour (0 to 255) in force; 1, logged, and the
// pen unchanged for another number.
TARVO_DISP_API int diSetLineColor(int colour);
// The width rounded to a whole one of 0 to 255 in force (held at 255 above);
// 1, logged, and the pen unchanged for a negative width or one that is not a
// number.
TARVO_DISP_API int diSetLineWidth(double width);
