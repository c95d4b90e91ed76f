#pragma once
// Whether the object being drawn is to be drawn highlighted: it is on the
// document's pick list under the current pick path.
#include "DbApi.h"

// 0 at once when the display's current object (hiObject) is 0 or this
// very object, when neither the highlight level (JgCdActHighLightLvl) is
// above 0 nor the document's pick list holds anything, or when the current
// traversal path (JgPickStd's) followed by index gives no key
// (CdPickListKeyCur). From level 2 on the key is recorded in the
// drawn-highlight set and the answer stays 0; below, the key is recorded
// and 1 answered when the pick list holds it, else 0. The document's list
// is read through JgDbPickListCalls (empty while unset).
TARVO_DB_API int CdPickListRecordObj(int index);
// 1 when the drawn-highlight set holds the key of the current traversal
// path followed by index (such objects are drawn by the pick-list draw, not
// the normal one), else 0.
// A failure (logged) reads as no: the answer is fixed as yes/no.
TARVO_DB_API int CdPickListHasObj(int index);
// Empties the drawn-highlight set (the pick-list draw does at its start
// and end, and clearing the list). 0.
TARVO_DB_API int CdPickListDrawnClear();
// The keys in the drawn-highlight set.
TARVO_DB_API int CdPickListDrawnCount();
