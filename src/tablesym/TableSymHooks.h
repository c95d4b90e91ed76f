#pragma once
// The hooks the drawing tables and symbols call: operations not built yet
// or not yet reached directly, and the evaluators of the symbol kinds not
// built yet (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsGeomEnt;

struct JsBOMRefData;
struct JsCdSym;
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

// The evaluators of the quadrant mark (kind 4), the weld bead (kind 5) and
// the end treatment (kind 6), not built yet: while one is null CdSymEval
// of its kind fails, logged kDbErrNoService, 1, and no element list is
// made.
struct JsCdSymCalls {
  int (*quadEval)(JsCdSym* sym);
  int (*beadEval)(JsCdSym* sym);
  int (*endTtEval)(JsCdSym* sym);
};
TARVO_DB_API extern JsCdSymCalls JgCdSymCalls;

// CdDrawingFormatRegen (the texts of the active sheet's format sketches
// sent the zero-display message; the sheets lie above and have not built
// it): while null CdTextUpdate logs kDbErrNoService and goes on.
struct JsCdTextUpdCalls {
  int (*formatRegen)();
};
TARVO_DB_API extern JsCdTextUpdCalls JgCdTextUpdCalls;

// The geometry curve of a dimension (its index; *curve filled, released
// with CdNrbFree without an object), which no operation yet gives: while
// null the surface orientation of a point on a dimension of a sheet logs
// kDbErrNoService and answers 1 with the angle 0.
struct JsCdSymOriCalls {
  int (*dimCurve)(int dim, JsGeomEnt* curve);
};
TARVO_DB_API extern JsCdSymOriCalls JgCdSymOriCalls;
