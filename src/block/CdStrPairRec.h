#pragma once
// The text form of a view entry of a document's private variable block: its
// three numbers and its two names as comma-ended fields, written and read
// back in one order; the reader of a named record with an index list.
#include <cstddef>
#include <cstdint>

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
// for a null argument (nothing read), or (logged as error 9005) for a number
// field that is not a whole 32-bit number: the cursor is still past the five
// fields and the entry left cleared.
TARVO_DB_API int CdStrPairRecDecode(const char** cursor, JsCdVuRec* rec);

// A named record with an index list (1544 bytes).
constexpr int kCdNamePairNameBytes = 32;  // the characters a name keeps
constexpr int kCdNamePairListMax = 255;   // the integers the list has room for
struct JsCdNamePairList {
  char name[256];                    // the name: kCdNamePairNameBytes characters at most, terminated
  char name2[256];                   // the second name, as the first
  int16_t value;                     // the 16-bit value
  uint8_t pad514[2];                 // zero
  int32_t number;                    // the integer
  int32_t count;                     // integers in list, 0 to kCdNamePairListMax
  int32_t list[kCdNamePairListMax];  // the integers; those past count are 0
};
static_assert(offsetof(JsCdNamePairList, name2) == 256 && offsetof(JsCdNamePairList, value) == 512 &&
                  offsetof(JsCdNamePairList, number) == 516 && offsetof(JsCdNamePairList, count) == 520 &&
                  offsetof(JsCdNamePairList, list) == 524,
              "named record fields at their places");
static_assert(sizeof(JsCdNamePairList) == 1544, "the named record is 1544 bytes");

// Clears the record, then reads from the comma cursor the name and the
// second name (each cut to 32 characters and terminated), the 16-bit value,
// the integer, the count and that many integers, moving the cursor past
// what it read. Fields past the text's end read as 0 or empty. 0; 1 for a
// null argument (nothing read); 1 (logged as error 9005) with the record
// cleared for a number field that is malformed or out of its range, or a
// count below 0 or above kCdNamePairListMax (no integer is then read).
TARVO_DB_API int CdNamePairListDecode(const char** cursor, JsCdNamePairList* rec);
