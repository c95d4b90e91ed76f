// The call table of the display-data and curve-object services the face and
// edge display share: empty until their owners fill it.
#include "part/CdDispSvcSlots.h"

JsCdDispSvcCalls JgCdDispSvcCalls{};
