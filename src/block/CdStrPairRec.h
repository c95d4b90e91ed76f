#pragma once
// The text form of a view entry of a document's private variable block: its
// three numbers and its two names as comma-ended fields, written and read
// back in one order.
#include "DbApi.h"
#include "settings/YeDbVars.h"

// Appends to text (bounded by size) the entry's path level, path index and
// first object as "%d,%d,%d,", then its bin name, ",", its root name and
// ",". 0; 1 for a null argument, a cut text, or a name holding a comma (the
// reader could not split it off again; logged as error 9005). Nothing
// further is appended after a failure.
TARVO_DB_API int CdStrPairRecFormat(char* text, int size, const JsCdVuRec* rec);
// Clears the whole entry, then reads its path level, path index and first
// object and its two names (cut to their 256 bytes) from the comma cursor,
// moving it past them; fields past the text's end read as 0 or empty. 0; 1
// for a null argument (nothing read).
TARVO_DB_API int CdStrPairRecDecode(const char** cursor, JsCdVuRec* rec);
