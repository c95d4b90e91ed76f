#pragma once
// The core's "tools" error set ("Tools.ALERT"): the errors of the shared
// text and object tools (name checks, object replacement) that callers
// raise by number relative to its own base, apart from the core's alerts.
#include "core/CoreApi.h"

enum JkToolsAlertNum {
  kJkToolsWrongClass = 54,    // the object is not of a class the tool takes
  kJkToolsNameChar = 63,      // position %d of "%s": not a letter, digit, '_' or ' '
  kJkToolsNameReserved = 82,  // "%s": a reserved word
};

// Module base of Tools.ALERT, loaded on first use; 0 when the file is missing
// (its errors are then logged by number alone).
TARVO_CORE_API int JkToolsErrID();
