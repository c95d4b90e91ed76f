// The documents of topology tables and the shared topology table.
#include "common/DbTtShared.h"

JsListObj* JgTtDb = nullptr;
JsApplTopTable* JgTt = nullptr;
int JgTtIdx = -1;
char JgTtBin[256];
JsApplTopTable* JgEchoTt = nullptr;
int JgTtToBrep = 0;
