// Settings of drawing sheets.
#include "sheet/CdSheetState.h"

// Defines the shared settings of drawing sheets with their starting values.
int JgCdTextLayer = -1;
int JgCdHatLayer = -1;
int JgCdDrawBorder = 0;
double JgDwgGridSpc = 0.0;
char JgCdTemplates[256];
int JgDwgAutoType = 0;
char JgDwgV3SectionLabel[kCdDwgLabelBytes];
