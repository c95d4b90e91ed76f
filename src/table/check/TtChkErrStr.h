#pragma once
// The one-line message texts of check error records.
#include "DbApi.h"

struct PuErrRec;

// Size of the text buffer TtChkErrStr fills, terminator included.
constexpr int kTtChkErrStrSize = 2560;

// How entities are shown in the texts: 1 (the default) by the database
// identifier of their records (the idx field of their list_idxs entry, -1
// when they have none), any other value by their table index or position.
TARVO_DB_API extern int JgTtShwIndxTyp;

// Writes the record's text into buf (kTtChkErrStrSize bytes). A code without
// a text gives "TtChkErrStr: wrong errnum"; a kind or flag the code does not
// know, and a fatal-stop text for a record not of type 3, give "". 1 (logged)
// for a null record or buffer, else 0.
TARVO_DB_API int TtChkErrStr(const PuErrRec* rec, char* buf);
