#pragma once
// The document's highlight list: the pick paths drawn highlighted, kept so
// they can be drawn again after a redraw.
#include <cstdint>

#include "DbApi.h"
#include "pick/JsPickPath.h"

struct JsPickHiliteList {
  int32_t step;       // paths added when the array is full (8)
  int32_t capacity;   // paths the array holds
  int32_t count;      // paths in use
  JsPickPath* paths;  // the array (JkMem), null while the capacity is 0
  int32_t spare[2];   // cleared at start; kept for the stored form
};

TARVO_DB_API extern JsPickHiliteList gsPickHiliteList;

// Clears the list (its array forgotten, not freed) and sets its step to 8.
TARVO_DB_API void CdPickHiListInit();
// Frees the list's array when it has one; the list is empty then.
TARVO_DB_API void CdPickHiListExit();
// 1 when an entry ends with obj and starts with -5 (rootFlag non-zero) or
// -1 (rootFlag 0); else 0.
TARVO_DB_API int CdPickHiListFind(int rootFlag, int obj);
