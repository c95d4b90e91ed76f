// The switches the part's traversals set and put back around a walk.
#include "settings/DbTravSwitches.h"

int JgFtrMsgOff = 0;
int JgTraversingReplayList = 0;
int JgCdLayerSync = 0;
