// The hooks the break operations of the drawing views call
// (CdV3BrkHooks.h).
#include "drawview/CdV3BrkHooks.h"

JsCdV3BrkCalls JgCdV3BrkCalls = {};
