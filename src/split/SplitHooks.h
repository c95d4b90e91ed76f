#pragma once
// The hooks the face splits call: the fillet mark of a database surface
// (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The fillet mark of a surface the geometry database holds ((its entry
// index, 1 to mark) -> status), offered to other libraries too. Null until
// start-up fills it.
TARVO_DB_API extern int (*JkDbSetFlltFlg)(int* entry, int flag);
