// Switches of the number object.
#include "annot/CdAnnotState.h"

int JgDataHasDim = 0;
