#pragma once
// The hooks the drawing tables call: operations not built yet or not yet
// reached directly (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsBOMRefData;
struct JsCdTblFmt;
struct JsDimInfo;

// CdBTAtValPartGet (the value of an attribute for a bill-of-materials row:
// the index text, the reference, the row's quantity and shell id, the
// attribute name; *text a new text the caller frees, *kind 0 text, 1 count,
// 2 number): while null a column reference that no column answers reads
// the component's attributes as empty.
// CdV3RefGetShellId (the shell of a referenced component in a drawing
// view, from the view value, the second and the first name; -1 none; the
// drawing views lie above): while null the shell id is -1.
// CdObj137DataGet (an old table attribute object, class 137, read into a
// format, its format-text and column-format-group indices handed back (0
// as -1) and cleared in it; 1 for another class; the sheets lie above):
// while null the sheet upgrade's fold of that object fails, logged
// kDbErrNoService, 1, the table unchanged.
struct JsCdTblCalls {
  int (*btAtValPartGet)(const char* index, const JsBOMRefData* ref, int quantity, int shellId, const char* name,
                        char** text, int* kind);
  int (*v3RefShellId)(int viewValue, const char* second, const char* first);
  int (*obj137DataGet)(int index, JsCdTblFmt* out, int* text1, int* colFmtGroup);
};
TARVO_DB_API extern JsCdTblCalls JgCdTblCalls;
