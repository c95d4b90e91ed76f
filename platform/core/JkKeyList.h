#pragma once
// The keys of a keyed list as a plain list, for walks that visit a keyed
// list's entries by key.
#include "core/CoreApi.h"
#include "core/JkList.h"

// Appends the keys of the keyed list (ascending) to out, a list of int32.
// 0; 1 (logged) when keyed is not a keyed list or out is null or not of
// 4-byte elements, or an append fails (keys appended before stay). A null
// keyed list has no keys.
TARVO_CORE_API int JkKeyListCnvrt(const JsListObj* keyed, JsListObj* out);
