// The call tables of DbCallbacks.h. Start-up fills the members whose
// operations are built.
#include "common/DbCallbacks.h"

JsDbPartCalls JgDbPartCalls = {};
JsDbClipCalls JgDbClipCalls = {};
