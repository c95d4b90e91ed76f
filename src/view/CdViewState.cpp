// Switches of drawing views.
#include "view/CdViewState.h"

int JgV3RgnTbl = 0;
int JgCdTblRegen = 0;
int JgView3ForceRegen[2];
int JgNoDetailBound = 0;
int JgCdV3RegenAtFlag = 0;
double JgCdV3RegenAtVal = 0.0;
JsPickPath JgViewCurvPPath;
