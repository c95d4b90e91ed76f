// The standard view layout.
#include "view/CdV3Method.h"

JsV3Method JgCdV3Method[kV3MethodSlots];
