// Pick paths and switches of picking.
#include "pick/CdPickState.h"

JsCdAlignState JgCdAlignState;
JsPickPath JgCdStdDispPpath;
JsPickPath JgCdEntity;
JsPickPath JgFlexPath;
JsObjMsg JgCdUpdPathMsg;
int JgAsAlnColorCode = 0;
int JgPickBlanked = 0;
