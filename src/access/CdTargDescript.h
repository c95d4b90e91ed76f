#pragma once
// The target's description list: long texts carried beside names while the
// names are shortened, so the text a name stood for can be found again.
#include <cstdint>

#include "DbApi.h"

// One entry: the (shortened) name and the text it stood for.
struct JsTargDescript {
  char name[32];
  char text[96];
};
static_assert(sizeof(JsTargDescript) == 128, "a description entry is 128 bytes");

// name is a text of up to 32 bytes, text a buffer of 96.
// mode 0: deletes the list, the counter of texts taken back becomes 0.
// mode 1: makes a new (empty) list, the counter 0; a failed creation leaves
//         no list (1).
// mode 2: writes the counter as a decimal text into text.
// other:  with a list, a text that is not blank is cut to 95 bytes (in the
//         caller's buffer) and appended with the name (cut to 31); a blank
//         text with a name holding "~" takes back the first entry of that
//         name (JkStrSame): its text is copied into text, the entry removed
//         and the counter raised. Without a list nothing happens.
// 0, or 1 (logged) for a null argument, a failed list operation or an
// entry of the wrong size.
TARVO_DB_API int CdTargDescriptList(char* name, char* text, int mode);
