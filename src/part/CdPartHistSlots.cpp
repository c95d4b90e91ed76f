// The call table of the services the part's history, component and
// explicit-data operations wait for; empty until their owners fill it.
#include "part/CdPartHistSlots.h"

JsCdPartHistCalls JgCdPartHistCalls{};
