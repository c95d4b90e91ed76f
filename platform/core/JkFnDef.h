#pragma once
// The default font name of texts (at most 36 characters).
#include "core/CoreApi.h"

constexpr int kJgFnDefNameSize = 37;
// "Tarvo Simplex Roman" at load; the font module sets it for the language.
extern TARVO_CORE_API char JgFnDefName[kJgFnDefNameSize];
