#pragma once
// Internal forms of the name text operations and name lists, for the
// library's own callers.
#include "om/OmTypes.h"

// CdNameParse into name records; local is always written.
int CdNameParseOm(const char* text, JsOmName* file, JsOmName* root, int* local);
// The entry count of name list 1 or 2 (0 for a missing list or another
// number).
int CdNameListCnt(int list);
