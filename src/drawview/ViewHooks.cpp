// The hooks the drawing views call (ViewHooks.h).
#include "drawview/ViewHooks.h"

JsDbClipCalls JgDbClipCalls = {};
