#pragma once
// Texts of annotations, dimensions, symbols, tables and text objects: the
// layout attribute record, the layout into a display list after the
// application may rewrite the text, and the layout's box.
#include "DbApi.h"
#include "font/FontText.h"

// Field evaluation in layouts; 1 at load. The text object's display handler
// clears it while it zeroes a text's display.
extern TARVO_DB_API int JgCdTxtFieldEval;

// Clears the record and fills it: alignment references and alignments 1,
// 0, 1, 0, the pitch mode 1, font names JgFnDefName, direction 0, aspect
// 1, spacing 0.25, height, character rotation 0, line spacing 1.25, slant
// 0, taper 1, scale 1 and the two floats as the first placement point. A
// null record is logged and left.
TARVO_DB_API void CdTxtAtInit(float height, float f1, float f2, JsFnTextAttr* at);
// Lays a text out into the text buffer *list (JkMemFree frees it): a copy of the text goes
// first to the application's entry 149, which may replace it; fields are
// evaluated when JgCdTxtFieldEval is set and the target is a sheet, or
// when the target is a 2D sketch while JgEchoIsActive is set. Image items
// are then replaced (CdTxtEmbedImage). Entry 149 is called as
// void(char** text, int, int) and may put a new JkMemAlloc text in place of
// the copy (freeing the copy). 0; 1 when the layout or the image step fails
// (*list then null).
TARVO_DB_API int CdTxtCreateCopData(const JsFnTextAttr* at, const char* text, int opt, float** list);
// Whether a layout now evaluates fields (the rule of CdTxtCreateCopData).
TARVO_DB_API int CdTxtFieldEvalOn();
// The layout's box (fnTextBboxGetA) of the text as entry 149 leaves it.
TARVO_DB_API int CdTxtBboxGet(const JsFnTextAttr* at, const char* text, int opt, double box[4]);
