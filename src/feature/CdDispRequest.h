#pragma once
// The display-upkeep requests (method 101 with a request code) that every
// drawn object keeping one display index answers alike: processing marks,
// the index cleared, a placeholder, the display object deleted, its net
// marked.
#include <cstddef>

#include "DbApi.h"
#include "om/OmTypes.h"

// The request codes.
enum : int {
  kCdDispReqMarkA = -1,        // mark the owner and its display object for processing
  kCdDispReqClear = -2,        // the display index cleared, the object kept
  kCdDispReqPlaceholder = -3,  // a placeholder for a cleared index
  kCdDispReqMarkB = -5,        // as kCdDispReqMarkA
  kCdDispReqDelete = -6,       // the display object deleted, the index cleared
  kCdDispReqNetMark = -7,      // the display object's net marked
};

// Answers a request code for an owner whose display index is the 32-bit
// field at byte offset `at` of its record. The index is checked first (one
// that names no display object becomes -1, the owner marked changed); a
// placeholder is made of the given display kind (CdDispPlaceholder). The
// index is written back to the owner's record found again after each step
// that may move it. 0, also for an unknown code or when there is no display
// object to act on; 1 on a failure (the index as the failing step left it).
TARVO_DB_API int CdDispRequest(JsObjHandle* owner, int code, size_t at, int placeholderKind);
