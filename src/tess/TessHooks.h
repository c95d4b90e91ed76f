#pragma once
// The hooks triangulation's facetting calls, offered to other libraries
// too: the model name and prompt (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The name of a database object ((the object, an 80-byte buffer) ->
// status; start-up's answers an empty name) and the model prompt ((0, text)
// -> status; start-up's shows nothing). Null until start-up fills them.
TARVO_DB_API extern int (*JkDbMdlInqName)(int object, char* name);
TARVO_DB_API extern int (*JkDbMdlPrompt)(int zero, const char* text);
