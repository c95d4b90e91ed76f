#pragma once
// Inputs and settings as one line of text: a run of fields each ended by a
// comma, the cursor readers over such a line, and the text form of a view's
// parameter block.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Readers take the address of a cursor into a NUL-terminated text and never
// change the text. A field runs from the cursor to the next comma; a reader
// that finds one converts the field, moves the cursor past the comma and
// returns the new cursor. Without a comma the output is 0 (or empty): the
// integer readers keep the cursor and return null, the number and text
// readers take the rest of the text as the last field and leave the cursor
// at its end. They never fail; a null cursor reads as a text without comma.
TARVO_DB_API char* InDecInt(char** cursor, int32_t* out);
TARVO_DB_API char* InDecUchar(char** cursor, uint8_t* out);
TARVO_DB_API void CdStrGetCommaShort(char** cursor, int16_t* out);
TARVO_DB_API void CdStrNextInt(char** cursor, uint8_t* out);
TARVO_DB_API char* CdStrNextDbl(char** cursor, double* out);
TARVO_DB_API char* CdStrNextFlt(char** cursor, float* out);
// The field copied into out of size bytes (cut at a character boundary).
TARVO_DB_API char* InDecStr(char** cursor, char* out, int size);
// Bits 0 to 7 in turn from eight integer fields: non-zero sets the bit; a
// bit with no field left is cleared and the cursor stays.
TARVO_DB_API void CdStrGetFlags8(char** cursor, uint8_t* flags);

// Decodes one view block from the text (codes, scalars, code, matrix; a
// missing field leaves 0) and hands it to the display library as view
// `view`; the display library's status. The document is not used.
TARVO_DB_API int InDecDview3(JsObjDoc* doc, char** cursor, int view);
// Appends the text form of view `view` of the document's display settings
// (-1 the active view; a null document the active document) to text of size
// bytes, stopping at the size even inside a number. The last append's
// status; a view outside 0..11 raises error 102, appends nothing and gives 1.
TARVO_DB_API int InEncDview3(JsObjDoc* doc, char* text, int view, int size);
// Appends the second group alone for a block tail: the code byte at tail[0]
// and the twelve matrix doubles from byte 8 on (a view block from byte 8).
TARVO_DB_API int InEncDview3Tail(char* text, const void* tail, int size);
// The core library's field splitter under this name.
TARVO_DB_API int InParse(const char* text, const char* seps, int maxFields, int fieldSize, char* fields, int* count);
