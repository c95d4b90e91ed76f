// The display-delivery switch.
#include "common/DbDisplaySwitch.h"

int JgDisplayIsActive = 0;
