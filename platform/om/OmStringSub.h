#pragma once
// Substitution of one text for another inside a string, as the rename of a
// file or object carries a new name into texts that quote the old one.
#include "om/OmApi.h"

// Replaces every occurrence of oldText in text (size bytes) by newText;
// *count (optional) := the number of replacements. 0; 1 with text unchanged
// when the result would not fit, or for a null argument, an empty old text
// or a size below 1 (logged).
TARVO_OM_API int OmStringSub(char* text, int size, const char* oldText, const char* newText, int* count);
