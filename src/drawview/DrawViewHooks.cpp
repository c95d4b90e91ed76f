// The hooks the drawing views call (DrawViewHooks.h).
#include "drawview/DrawViewHooks.h"

JsCdV3DpndCalls JgCdV3DpndCalls = {};
