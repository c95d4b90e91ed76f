// The call table of the configuration operations the part's states and
// configurations wait for; empty until their owner fills it.
#include "part/CdPartCfgSlots.h"

JsCdPartCfgCalls JgCdPartCfgCalls{};
