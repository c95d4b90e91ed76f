#pragma once
// The bill-of-materials grouping text: the standard-parts and
// purchased-parts group numbers and the grouping entries of a table's
// format, kept as one comma-separated text in a text object of the table.
#include "DbApi.h"
#include "tablesym/CdTable.h"

// Limits of the text: the whole text and one entry's piece, in bytes.
constexpr int kCdTableGrpTextMax = 2048;
constexpr int kCdTableGrpPieceMax = 256;

// Writes the text of fmt ("1,", "standard parts,n," when the standard-parts
// number is not negative, "purchased parts,n," likewise, then
// "name,first,second,text," per entry) into a new text object (owner class
// 144) and *field := its index; *field := -1 when both numbers are
// negative and there are no entries. 1 (logged) when the text is longer
// than 2048 bytes, an entry's piece longer than 256, a name or text holds a
// comma (it would not read back) or the object cannot be made; *field is
// then left as it was.
TARVO_DB_API int CdTableGrpTextWrite(const JsCdTblFmt* fmt, int* field);
// Sets both numbers of fmt to -1, then, when index is 1 or more, reads the
// text of that text object into the numbers and appends its entries to
// fmt->groups (made on first use); an entry without its text at the end is
// dropped. 0; 1 (logged) when the text or the list cannot be read or made
// (the entries read before stay).
TARVO_DB_API int CdTableGrpTextRead(int index, JsCdTblFmt* fmt);
