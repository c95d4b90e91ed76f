// Switches of the number object and the dimension-display state flag.
#include "annot/CdAnnotState.h"

int JgDataHasDim = 0;
int JgCdDimDispFlag = 0;
