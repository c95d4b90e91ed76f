#pragma once
// The document's highlight list: the pick paths drawn highlighted, kept so
// they can be drawn again after a redraw.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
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

// Appends a copy of each of the n consecutive paths whose last word is 0
// or more (the array grown by its step when full; a path it cannot grow
// for, or of a count outside 1..200, is skipped) and draws it highlighted
// (CdPickDisp, mode 50). 0; 1 (logged) for null paths with n above 0.
TARVO_DB_API int CdPickHiListAdd(const JsPickPath* paths, int n);
// Takes the entry equal to path off the list (the last entry moves into its
// place) and then draws the path in mode 60 (CdPickDisp). A path not in
// the list changes nothing. 0; 1 (logged) for a null path.
TARVO_DB_API int CdPickHiListDel(const JsPickPath* path);
// Draws again, in mode 50, every entry whose count and last word are above
// 0. 0.
TARVO_DB_API int CdPickHiListDisp();
// Sends the object message 99 with a pointer to an int holding arg; the
// message's status (1, logged, for a null handle).
TARVO_DB_API int CdPickHiList(JsObjHandle* h, int arg);
