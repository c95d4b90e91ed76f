#pragma once
// Printing a topological label: its words plainly, and its readable form.
#include "DbApi.h"
#include "om/OmTypes.h"

// Prints the label's words (0-terminated; the terminator not shown) into a
// new JkMemAlloc text that the caller frees with JkMemFree: the words in
// their raw printed form, separated by blanks. *len receives the text's
// length. The three words after len select the form; (1, 0, 0) is the one
// in use. 0 on success; 1 (nothing allocated) for a null label or output,
// a label of no words, or when memory runs out.
TARVO_DB_API int CdLblPrintBuf2(const int* label, int* len, int style, int r1, int r2, char** text);
// The readable form of a label (this folder's README gives it) as a new
// JkMemAlloc text the caller frees: 0; 1 for a null argument (logged) or
// when memory runs out (*text null). An empty or null label reads
// "(no label)"; a malformed one "(unreadable)" and its words.
TARVO_DB_API int CdLblNiceText(const int* label, char** text);
// The label printed on the dump stream of ctx (method 1's arg1, a FILE*;
// standard output when null), indented to the dump's depth, then a new
// line: CdLblPrint its words as CdLblPrintBuf2 gives them, CdLblPrint_Nice
// its readable form. 0; 1 when the text cannot be made.
TARVO_DB_API int CdLblPrint(JsObjMsg* ctx, const int* label);
TARVO_DB_API int CdLblPrint_Nice(JsObjMsg* ctx, const int* label);
