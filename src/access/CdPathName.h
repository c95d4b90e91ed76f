#pragma once
// The name block of a pick path: a name packed three bytes to a word in
// base 1000 (c0 + 1000 c1 + 1000000 c2, bytes unsigned, in text order), the
// word count N first. The block follows a -12 marker, which the caller
// writes.
#include "DbApi.h"

// Words a name takes: ceil(length / 3); 0 for a null or empty name.
TARVO_DB_API int CdPathNameLen(const char* name);
// Writes N and the N packed words of name at words[*count] and advances
// *count past them. 1 (logged, nothing written) for a null argument or a
// name longer than 255 bytes.
TARVO_DB_API int CdPathAddName(int* count, int* words, const char* name);
// Reads N at words[*pos] and the N words after it into text (256 bytes),
// stopping at the first zero byte, and advances *pos past the block. 1
// (logged, *pos and text as they were) for a null argument or an N outside
// 0 to 85 or a word outside 0 to 999999999.
TARVO_DB_API int CdPathGetName(int* pos, const int* words, char* text);
// The same within a path of count words: a block that starts outside them
// or whose N words run past them is refused as well (1, logged, *pos and
// text as they were).
TARVO_DB_API int CdPathGetName(int* pos, const int* words, char* text, int count);
