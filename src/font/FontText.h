#pragma once
// Text layout: a text laid out into a text buffer, and the box of its
// layout.
#include "DbApi.h"
#include "font/FontTextBuf.h"
#include "font/FontTextRec.h"

// Lays the text out into a new text buffer (font/FontTextBuf.h; the caller
// frees it with JkMemFree). The layout is fixed-pitch for now: each
// character but a blank is the closed polyline of its cell, height high and
// height x aspect wide, the cells height x (aspect + spacing) apart and the
// lines height x line spacing below one another from (0, 0). Field
// evaluation and the options are not read yet. 0; 1 for a null argument or
// when the buffer cannot be made (logged), *list null.
TARVO_DB_API int fnCreateTextA(const JsFnTextAttr* at, const char* text, int fieldEval, int opt, float** list);
// The box of the text's layout: x min, x max, y min, y max (all 0 for an
// empty text). 0; 1 for a null argument (logged).
TARVO_DB_API int fnTextBboxGetA(const JsFnTextAttr* at, const char* text, int opt, double box[4]);
