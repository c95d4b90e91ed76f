#pragma once
// Start-up and shut-down of the dimension module.
#include "DbApi.h"

// Loads "Dimen.ALERT" and "Dimen.MSG" (1 when either fails), registers the
// debug command "dmEvalDimInit" and creates the module's blocks in the
// global document; 0 or 1.
TARVO_DB_API int JkDimenInit(int a, int b);
// Clears variables 10 and 11 of the global document; 0.
TARVO_DB_API int JkDimenExit();
// The module's message and error bases (0 before start-up).
TARVO_DB_API int JkDimenMsgID();
TARVO_DB_API int JkDimenErrID();
// Sets the global document's two blocks (zero, then the private defaults);
// 0, or 1 (logged) when a block cannot be stored. Arguments unused.
TARVO_DB_API int JkDimenGlobal(int a, int b);
// Resets the chain state of the active document's private block: members
// 0, the work record released (the second text bundle's lines, then its
// lists), the chain output released. 0, or 1 (logged) when the document
// has no such block.
TARVO_DB_API int dmEvalDimInit();
