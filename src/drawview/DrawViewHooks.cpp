// The hooks the drawing views call (DrawViewHooks.h).
#include "drawview/DrawViewHooks.h"

JsCdView3Calls JgCdView3Calls = {};
JsCdV3DpndCalls JgCdV3DpndCalls = {};
