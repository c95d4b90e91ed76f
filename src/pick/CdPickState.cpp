// Pick paths and switches of picking.
#include "pick/CdPickState.h"

// Holds the one shared copy of the pick state; the integer switches are constant-initialised, so
// zero before any constructor runs.
JsCdAlignState JgCdAlignState;
JsPickPath JgCdStdDispPpath;
JsPickPath JgCdEntity;
JsPickPath JgFlexPath;
int JgAsAlnColorCode = 0;
int JgPickBlanked = 0;
int JgCdActHighLightLvl = 0;
int JgCdActHighLightFlag = 0;
int JgAsAlnDisp = 0;
int JgAsAlnDispForPick = 0;
int JgPickFlagOverride = 0;
int JgExactMatch = 0;
