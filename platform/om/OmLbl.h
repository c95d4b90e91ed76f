#pragma once
// Topological labels: words stored per object, 0-terminated; negative words
// are markers (-1 as the first word: no label). Lengths count the
// terminating 0.
#include <cstdint>

#include "om/OmTypes.h"

// A JkMemAlloc copy of the label (null and 0 when the object has none).
TARVO_OM_API int OmLblGet(JsObjHandle* h, int** words, int* len);
// Replaces the label by a copy of the 0-terminated label (null clears).
TARVO_OM_API int OmLblSet(JsObjHandle* h, const int* label);
// Appends count words (a 0 among them ends them) to the object's label.
TARVO_OM_API int OmLblAppend(JsObjHandle* h, int count, const int* words);
TARVO_OM_API int OmLblDel(JsObjHandle* h);
TARVO_OM_API int OmLblExists(JsObjHandle* h);
// The words in place (null when none).
TARVO_OM_API int* OmLblPtr(JsObjHandle* h);
TARVO_OM_API const int* OmLblPtr(const int* label);
TARVO_OM_API int* OmLblPtrIdx(int index);
// Words of a 0-terminated label, the terminator counted (0 for null).
TARVO_OM_API int OmLblLen(const int* label);
// Appends the words of the 0-terminated label src to the 0-terminated label
// in dst, a buffer of capacity words; 1 (logged, dst unchanged) when the
// result and its terminator do not fit or an argument is null.
TARVO_OM_API int OmLblCat(int* dst, int capacity, const int* src);
// Non-zero when both labels hold the same words.
TARVO_OM_API int OmLblSame(const int* a, const int* b);
// 0 equal, else the sign of the first differing word (shorter first).
TARVO_OM_API int OmLblCmp(const int* a, const int* b);
// What the word at position pos (from 0) of a 0-terminated label is: 0 a
// plain word (an entity or counter word, not negative), kOmLblCheckMarker a
// marker word (negative), kOmLblCheckOutside no word there (pos negative
// or at or past the terminator, or a null label). A question, not a
// failure: nothing is logged.
constexpr int kOmLblCheckMarker = 1;
constexpr int kOmLblCheckOutside = 2;
TARVO_OM_API int OmLblCheck(const int* label, int pos);
