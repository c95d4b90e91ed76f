#pragma once
// The 8-bit forms of text creation and of the box of a text: the text
// converted to UTF-16 and laid out by the wide forms (font/FontTextCreate.h).
#include "DbApi.h"
#include "font/FontTextBuf.h"
#include "font/FontTextCreate.h"
#include "font/FontTextRec.h"

// fnCreateTextW of the text's UTF-16 units (bytes that start no UTF-8
// character become U+FFFD), without cell boxes: the record is checked and
// changed as there, *buf is the new text buffer (null for blanks), *kind
// (or null) 1 empty, 2 blanks, else 0. 0; 1 with *buf null.
TARVO_DB_API int fnCreateTextA(JsFnTextAttr* at, const char* text, int fill, int* kind, float** buf);
// fnTextBboxGetW of the text's UTF-16 units: box x min, y min, x max, y max
// (all 0 for blanks). 0; 1 for a null argument or a failed layout.
TARVO_DB_API int fnTextBboxGetA(JsFnTextAttr* at, const char* text, int unused, float box[4]);
