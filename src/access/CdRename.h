#pragma once
// Carrying a rename through texts: the link names a part keeps, texts that
// quote an old name, and variable references inside expressions.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The record of a rename message (argument word 1): mode 0 rewrites, any
// other value only counts; two pairs of old and new names, each with the
// count of texts it applied to. An empty old name disables its pair.
struct CdRenameRec {
  int32_t mode;
  char old1[256];
  char new1[256];
  int32_t count1;
  char old2[256];
  char new2[256];
  int32_t count2;
};
static_assert(sizeof(CdRenameRec) == 1036, "a rename record is 1036 bytes");
static_assert(offsetof(CdRenameRec, count1) == 516, "the first counter follows the first pair");
static_assert(offsetof(CdRenameRec, count2) == 1032, "the second counter ends the record");

// A growable text: growth step, capacity, length (terminator counted) and
// the text (JkMemAlloc memory the owner frees).
struct CdTextAcc {
  int32_t step;
  int32_t cap;
  int32_t len;
  char* text;
};

// The variable of a part that holds its link-names string object.
constexpr int kCdVarLinkNames = 86;

// Rewrites the name lines of the part's link-names text with both pairs
// (whatever the mode), counting the lines each pair changed. 0 when there
// is no such text, when nothing changed or when the text has fewer lines
// than its counts say (left as it is); else the status of the last step
// (string object made, variable set, old object deleted).
TARVO_DB_API int CdLinkModNames(JsObjHandle* part, CdRenameRec* rec);
// Replaces the second (Touch1) or first (Touch2) old name, followed by the
// suffix when one is given, in text (size bytes, 1 to 1024) and counts the
// text; the object is marked changed first. In counting mode only counts.
// 0, or 1 when the object cannot be marked changed or for a bad argument.
TARVO_DB_API int CdStrSubTouch1(JsObjHandle* h, char* text, int size, CdRenameRec* rec, const char* suffix);
TARVO_DB_API int CdStrSubTouch2(JsObjHandle* h, char* text, int size, CdRenameRec* rec, const char* suffix);
// Renames the variables of an expression qualified by the second old name
// and the suffix (one character, never null); names holding ":" are left.
// 0, or 1 when the object cannot be marked changed or for a bad argument.
TARVO_DB_API int CdParseVarReplaceObj(JsObjHandle* h, char* text, int size, CdRenameRec* rec, const char* suffix);
// Replaces oldText by newText in text, cut to size bytes. 0; 1 (text
// unchanged) when the work text cannot be had or for a bad argument.
TARVO_DB_API int CdStrSubTrunc(const char* oldText, const char* newText, char* text, int size);
// Appends text; 0, or 1 with the accumulator unchanged when memory runs out.
TARVO_DB_API int CdTextAccAppend(CdTextAcc* acc, const char* text);
