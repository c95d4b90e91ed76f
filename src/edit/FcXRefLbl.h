#pragma once
// Labels from the face history: the pieces of split faces, the targets of
// merges and the end-cap faces get their topological labels through the
// library's label slots before a table is written back.
#include "DbApi.h"
#include "table/TopTable.h"

// Where the end-cap relabelling raises its exception (caught inside).
inline constexpr const char* kJkFcXRefGenLblFile = "src/face/JkFcXRefGenLbl";
enum : int {
  JK_FCXREF_ENDCAP_LINE_CALLBACK = 832,
  JK_FCXREF_ENDCAP_LINE_FACES = 834,
  JK_FCXREF_ENDCAP_LINE_SHELLS = 836,
};

// Labels the pieces of split faces and the targets of merges from the face
// cross-reference table. 0 when done or when the table has none, otherwise
// the first failing status (labels moved so far stay moved).
TARVO_DB_API int JkFcXRefGenLbl(JsApplTopTable* tt);
// Labels an operation whose history is driven by merges: the splits of
// deleted roots, then the merge targets; then forgets the merge history.
// Results as JkFcXRefGenLbl.
TARVO_DB_API int JkFcXRefGenMrg(JsApplTopTable* tt);
// Relabels the end-cap faces (only when more than one shell holds end caps,
// from feature version 2100 and label method 3), then empties the end-cap
// lists in every case. 0, or 1 when a label call or a list walk failed.
TARVO_DB_API int JkFcXRefGenEndCapLbl(JsApplTopTable* tt);
