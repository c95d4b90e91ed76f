#pragma once
// The persistent pick path (class 82): the address of a picked entity kept
// so that a selection survives editing, either as a pick path or as a
// topological label. The record is the words of the path or label and a
// terminating 0; the header's revision byte holds the kind given at
// creation (252 and 253 mark paths that show themselves highlighted).
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

constexpr int kCdPpathClass = kCdClsPpath;
// The host's own conversion of a pick path into a label (an application
// function): (the path's words without the terminator, the words) ->
// non-zero when the host has made the label and the library does nothing.
constexpr int kCdAppFnPathToLbl = 205;

// A cursor over points of three doubles: the next point is pts[pos] while
// pos is below count.
struct JsPpathPntCursor {
  int32_t pos;
  int32_t count;
  const JsPoint* pts;
};

// Adds a pick path of count words (a 0 appended when the last is not 0) to
// the active bin with the kind as its revision byte and flag byte 0; the
// object manager's status. 1 and Db 56 for a count below 1 or no words; 1
// (logged) for a null output.
TARVO_DB_API int CdPpathCreate(uint8_t kind, int count, const int* words, JsObjHandle* out);
// Copies the path of a class-82 object of the active bin into *out. 1 and
// Db 56 when it is a label or longer than 200 words; 1 (logged) for another
// class or a null output. *out is written only on success.
TARVO_DB_API int CdPpathInqPpath(int index, JsPickPath* out);
// 1 for more than 200 words, 0 for fewer than 2, else whether the second
// word starts a valid label.
TARVO_DB_API int CdPpathIsPersistent(int count, const int* words);
// The path length and the record's words in place (valid until the object
// changes); the status of the class check (1, logged, outputs untouched).
TARVO_DB_API int CdPpathInqLbl(int index, int* count, int** words);
TARVO_DB_API int CdPpathInqLblBin(JsObjBin* bin, int index, int* count, int** words);
// The path's name (256 bytes): the name of its prefix block (first word
// -12, or a negative first word and -12 second), else, and when that is
// empty, the text of the string attached to the object ("" without one).
// 0; 1 (logged) for another class or a null output.
TARVO_DB_API int CdPpathInqName(int index, char* name);
// The placement of the entity the path names: the path (or, with asLabel,
// the path its label converts to) is activated and the display's current
// matrix copied out. The display matrix, slot 1, the active bin and the
// object's lock are restored on every way out. 1 and Db 55 when any step
// fails (*mat untouched).
TARVO_DB_API int CdPpathEvalXform(JsObjHandle* h, int asLabel, JsMat3* mat);
// Takes the cursor's next point (the cursor advances) and stores it in the
// path as -78 and three floats: in place of the ones it has, else before
// the terminator. 0 with nothing done for another class or a spent cursor;
// 1 when the object cannot be marked changed or the record cannot grow (the
// old record kept).
TARVO_DB_API int CdPpathUpdPnt(JsObjHandle* h, JsPpathPntCursor* cursor);
// With the path but its last word activated, the process index of the
// object its last word names: read (0 when the object is not a pick path or
// the path cannot be activated) or set from *value (0, or 1 when that
// fails). Slot 1 and the active bin are restored.
TARVO_DB_API int CdPpathGetProcIdx(JsObjHandle* h);
TARVO_DB_API int CdPpathSetProcIdx(JsObjHandle* h, const int* value);
// A path whose first word is above -2 gets the prefix -2, -12 and the name
// block of rootName before its words (the record replaced); a path that
// has a prefix is left (0). 1 when the new record cannot be made or the
// object cannot be marked changed (the old record kept); 1 (logged) for
// another class or a null name.
TARVO_DB_API int CdPpathToRoot(JsObjHandle* h, const char* rootName);
// Takes the highlight off the entity the path names (the pick display in
// mode 3, unhighlighting), the target's bin and the active bin kept. 0
// with nothing done for another class; the pick display's status; without
// the display data installed: 1 (Db 9012).
TARVO_DB_API int CdPpathUnHi(JsObjHandle* h);
// Over a class-82 record of at least five words: each -16 followed by the
// three words of oldUid is counted into *count (when count is given,
// changing nothing) or gets newUid (the object marked changed once; 1 when
// that fails). 0 with nothing done for another class or a shorter record.
TARVO_DB_API int CdPpathUpdUid(JsObjHandle* h, const JsUid* oldUid, const JsUid* newUid, int* count);

// The registrar: the shared integer-array reader and writer, no revision,
// and the handlers of class 82.
TARVO_DB_API void CdPpathClassSetup();
