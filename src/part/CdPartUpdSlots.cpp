// The call table of the operations the data-level update waits for; empty
// until their owners fill it.
#include "part/CdPartUpdSlots.h"

JsCdPartUpdCalls JgCdPartUpdCalls{};
