#pragma once
// Printing a topological label into a text.
#include "DbApi.h"

// Prints the label's words (0-terminated; the terminator not shown) into a
// new JkMemAlloc text that the caller frees with JkMemFree: the words in
// their raw printed form, separated by blanks. *len receives the text's
// length. The three words after len select the form; (1, 0, 0) is the one
// in use. 0 on success; 1 (nothing allocated) for a null label or output,
// a label of no words, or when memory runs out.
TARVO_DB_API int CdLblPrintBuf2(const int* label, int* len, int style, int r1, int r2, char** text);
