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
// Lays a text out into the text buffer *list (null for a text of blanks;
// JkMemFree frees it) with fnCreateTextA on a copy of the record, so that
// codes in the text leave the caller's record as it was: a copy of the
// text goes first to the application's entry 149, which may replace it.
// The field switch's rule (CdTxtFieldEvalOn: on a sheet while
// JgCdTxtFieldEval is set, on a 2D sketch while JgEchoIsActive is set) is
// the layout's flag, which fills TrueType characters. Image items are then
// replaced (CdTxtEmbedImage). Entry 149 is called as void(char** text, int,
// int) and may put a new JkMemAlloc text in place of the copy (freeing the
// copy). opt is not read. 0; 1 when the layout (a record the layout
// refuses, a font that cannot be loaded, no font table) or the image step
// fails (*list then null).
TARVO_DB_API int CdTxtCreateCopData(const JsFnTextAttr* at, const char* text, int opt, float** list);
// Whether a layout now evaluates fields (the rule of CdTxtCreateCopData).
TARVO_DB_API int CdTxtFieldEvalOn();
// The layout's box (fnTextBboxGetA, on a copy of the record) of the text
// as entry 149 leaves it, as x min, x max, y min, y max (all 0 for blanks
// and on failure). 0; 1 when the layout fails.
TARVO_DB_API int CdTxtBboxGet(const JsFnTextAttr* at, const char* text, int opt, double box[4]);
