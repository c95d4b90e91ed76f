#pragma once
// Unique ids: two id words drawn once per process and a sequence word.
#include "om/OmTypes.h"

// Draws a new unique id into *uid.
TARVO_OM_API int OmUid(JsUid* uid);
// newObj takes old's unique id (the header's, and the record's through
// message 15 when the class keeps one there and newObj has none yet).
TARVO_OM_API int OmObjCpUid(JsObjHandle* old, JsObjHandle* newObj);
