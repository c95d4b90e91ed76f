#pragma once
// Font names and numbers over the font table: a number's name, TrueType
// fonts told apart, the names of a kind listed, a font's preview image,
// and numeric font codes of stored texts rewritten with names.
#include "DbApi.h"

// The name of font number num (its place in the table, from 1) into name
// (size bytes). The default font name is written first; 0 when the number
// names a record (its name then in place), 1 when it does not (the default
// name left) or name is null.
TARVO_DB_API int fnNum2Name(int num, char* name, int size);
// 1 when a TrueType record (kind 4) has this name (case counts); else 0.
TARVO_DB_API int fnIsTTFont(const char* name);
// The names of the records of a kind, in table order, into *names: rows of
// 37 characters (JkMemAllocA2; the caller frees it with JkMemFree), *count
// of them. A record passes when kind is -1, equals its kind, is 0 and its
// kind is 2, or its kind is 3 or 4. 0; 1 (alert 111, *count 0) when the
// rows cannot be had.
TARVO_DB_API int fnNameList(int kind, int* count, char*** names);
// The preview of a font: 1 for a stroke font, its image "font<nn>.png"
// (nn its number, 00 above 34) into buf when given; -2 for a TrueType font
// (type "TTF", case counts), its name into buf; 0 for a name not in the
// table (buf left).
TARVO_DB_API int fnPreview(const char* name, char* buf, int size);
// A copy of text in which every font code "[JkC<n>]" and "[JkF<n>]" (one to
// three digits) holds the name of font n instead (fnNum2Name; an empty name
// leaves the code). The copy (JkMemAlloc; the caller frees it) when a code
// was rewritten; null when none was, for a null text, or when memory runs
// out. The text itself is never changed.
TARVO_DB_API char* fnStringNum2Name(const char* text);
