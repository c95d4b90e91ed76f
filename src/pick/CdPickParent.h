#pragma once
// The parent of a picked path: which object holds the picked entity, kept in
// the picking globals (JgParentOfPick, JgChildOfTarg) for the pick module.
#include "DbApi.h"

// Clears the parent-is-target flag and sets the parent to -1, then by the
// path's kind (its first word): -1 with 2 words sets the flag, with more
// the parent is the word before the last; -3 and -2 with more than 2 words
// the parent is the word before the last; other kinds set nothing. 0 (also
// for a null path or a count below 1).
TARVO_DB_API int CdPickParent(int count, const int* words);
