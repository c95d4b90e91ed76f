// The call table of the operations the part's states, services and
// traversals wait for; empty until their owners fill it.
#include "part/CdPartSvcSlots.h"

JsCdPartSvcCalls JgCdPartSvcCalls{};
