#pragma once
// Reading a line of comma-ended fields with a cursor (internal): each read
// takes the field up to the next comma and moves the cursor past it; with no
// comma left the rest of the text is the last field and the cursor ends at
// the text's end. A field past the end reads as 0 or empty.
#include <cstdint>

namespace Halvern::Tarvo::Db {

// True when fields are left.
bool TextCursorMore(const char* cursor);
int32_t TextCursorInt(const char** cursor);
double TextCursorDbl(const char** cursor);
// The same reads that tell a malformed field: false when the field holds
// text that is not a whole number of the type (a sign and digits, leading
// blanks allowed) or lies outside its range; *out is then 0. An empty field,
// or one past the end, reads as 0 and is no fault. The cursor moves past the
// field either way.
bool TextCursorIntChecked(const char** cursor, int32_t* out);
bool TextCursorShort(const char** cursor, int16_t* out);
// The field copied into out (size bytes, cut to fit).
void TextCursorStr(const char** cursor, char* out, int size);

}  // namespace Halvern::Tarvo::Db
