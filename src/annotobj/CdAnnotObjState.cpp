// Switches of the dimension and annotation objects.
#include "annotobj/CdAnnotObjState.h"

int JgCdAutoScaleDim = 0;
int JgVarSolveReq = 0;
int JgShowDimNames = 0;
int JgGroup2AddToBlk2 = 0;
int JgCdFlltAtFlat = 0;
int JgCdAtFlat = 0;
int JgCdScaleAxis = 0;
