// The call table of the display operations the reference object waits for.
#include "part/CdErefSlots.h"

JsCdErefCalls JgCdErefCalls{};
