#pragma once
// Start-up of the font module.
#include "DbApi.h"

// The module start-up, in this order, the first failing step ending it
// with 1: "Font.ALERT" and "Font.MSG" loaded; the code-page tables filled;
// the system folder, the same cut before its first "32", the Windows
// folder and its "Fonts" and "System" folders added to the search path;
// the font table loaded (a failure logs alert 110 and start-up goes on
// with an empty table). 0. The arguments are not used.
TARVO_DB_API int fnSysInit(int a, int b);
// The alert base and the message base (0 before start-up).
TARVO_DB_API int fnErrBaseGet();
TARVO_DB_API int fnMsgBaseGet();
