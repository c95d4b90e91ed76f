// The call table of the services the part's accessors wait for.
#include "part/CdPartAccSlots.h"

JsCdPartAccCalls JgCdPartAccCalls{};
