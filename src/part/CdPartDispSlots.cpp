// The call table of the label-manager operations the part's record chores
// wait for.
#include "part/CdPartDispSlots.h"

JsCdPartDispCalls JgCdPartDispCalls{};
