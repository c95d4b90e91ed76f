// The hooks the drawing views call (ViewHooks.h).
#include "view/ViewHooks.h"

JsDbClipCalls JgDbClipCalls = {};
