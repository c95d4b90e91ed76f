// The name prefixes of new objects by kind and the switch that holds the
// name counters still.
#include "settings/DbObjNames.h"

char JgCdObjName[kJgCdObjNameCnt][32];
int JgCdDisableNameInc = 0;
