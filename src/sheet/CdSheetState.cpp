// Settings of drawing sheets.
#include "sheet/CdSheetState.h"

int JgCdTextLayer = -1;
