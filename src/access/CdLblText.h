#pragma once
// A topological label as errors and messages show it. Internal to the
// library.

// 0 and *text, a JkMemAlloc text the caller frees: the label printed by the
// label printer (common/DbCallbacks.h), a text of more than 60 characters
// cut to its first 55 followed by " ...". Non-zero (nothing allocated) when
// there is no label printer or it cannot print the label.
int CdLblPrintText(const int* label, char** text);
