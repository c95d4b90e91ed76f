#pragma once
// Helpers on unique identifiers (JsUid: three signed 32-bit words). The
// record itself belongs to the object manager (om/OmTypes.h); the core only
// needs its address, so it is declared here without its layout.
#include "core/CoreApi.h"

struct JsUid;

// Sets all three words to -1, the unset value.
TARVO_CORE_API int JkIdMinusOne(JsUid* id);
// Non-zero for an identifier that names nothing: a null pointer, the unset
// value (all -1) or all zero (a record not given an identifier yet).
TARVO_CORE_API int JkIdNull(const JsUid* id);
// Non-zero when both hold the same three words (two null pointers: same).
TARVO_CORE_API int JkIdSame(const JsUid* a, const JsUid* b);
