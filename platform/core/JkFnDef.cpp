// The default font name.
#include "core/JkFnDef.h"

char JgFnDefName[kJgFnDefNameSize] = "Tarvo Simplex Roman";
