#pragma once
// The text forms of the dimension attribute record: the comma-separated
// form environment texts store it in, and the conversion of the control
// codes of early texts.
#include "DbApi.h"
#include "dimeval/JsDimAttr.h"

// Appends the record's text form to the text in buf (size bytes, the
// terminator included): the seven texts (prefix, suffix, alternate suffix,
// the four tolerance texts), each followed by ","; the integers from the
// extension line colour to the text style word, from the alternate unit to
// the balloon size type and from the balloon words to the two object-flag
// words, each as "%d,"; the reals from the alternate factor to the second
// terminator size and from the centre-mark size to the hatch angle, each as
// "%.4f,". The texts are written as they stand, unquoted (a comma in one
// shifts the fields after it), and never past their own field, so a damaged
// record without a terminator does not run into the next field. 0 when the
// whole form fitted; 1 when it was cut to the buffer (the text stays
// terminated; not logged); 1 (logged) for a null argument or a size below 1.
TARVO_DB_API int dmAttrEncode(char* buf, int size, const JsDimAttr* attr);

// The control-code byte of early texts and the prefix it stands for.
constexpr char kDmAttrOldCode = 0x18;
constexpr const char* kDmAttrCodePrefix = "[JkX]";

// Converts the control codes of a 32-byte text field in place: each byte
// 0x18 becomes "[JkX]", the rest of the text moving on, while the prefix and
// the terminator fit in the field (the byte at position 26 or before); a
// later one becomes "*". The result is cut at 31 characters and always
// terminated, an unterminated field included. 0; 1 (logged) for null.
TARVO_DB_API int dmAttrStrConvert(char* text);
