#pragma once
// Start-up and shut-down of the font module.
#include "DbApi.h"

// Loads "Font.ALERT" and "Font.MSG"; 1 when either fails, else 0.
// Arguments ignored.
TARVO_DB_API int fnSysInit(int a, int b);
// The alert base and the message base (0 before start-up).
TARVO_DB_API int fnErrBaseGet();
TARVO_DB_API int fnMsgBaseGet();
// Shut-down of the font module: empties the TrueType face registry; 0.
TARVO_DB_API int JkDbExitFonts();
