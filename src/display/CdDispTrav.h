#pragma once
// The view display traversal the display library calls back to repaint a
// window, and the redraw state it keeps.
#include <cstdint>

#include "DbApi.h"

// Viewport redraws entered (counted before any check).
extern TARVO_DB_API int JgRedrawAttempted;
// 1 after a viewport was drawn.
extern TARVO_DB_API int JgCdRedraw;
// Log draw and erase operations into the object manager's transaction.
extern TARVO_DB_API int JgCdLogDispOp;
// Display updates off: draw and erase only log.
extern TARVO_DB_API int JgDispUpdOff;
// The rotation centre is shown (in the active viewport only).
extern TARVO_DB_API int Jg3DRotationCenterDisp;
// Time (JkTime) of the last report of a traversal entered inside a
// low-level escape.
extern TARVO_DB_API int JgEscapeErrorTime;

// The display callback of slot 0; 0. Inside a low-level escape of the core
// it draws nothing and, when host variable 9 holds 0 and more than 5 time
// units passed since the last report, calls host function 35 and reports
// through host function 113.
TARVO_DB_API int CdDispTravVu();
