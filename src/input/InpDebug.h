#pragma once
// Debugging feature inputs: the debug switches and the host's debug records,
// the dump of an input record, and the regeneration root a point creation
// sees.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"

extern TARVO_DB_API int JgDataDebugIsActive;
extern TARVO_DB_API int JgDataDebugInexact;
// The host's debug records (JsDataBug), null until CdDataDebugInit.
extern TARVO_DB_API JsListObj* JgDataBugList;
// The record index a point creation may see.
extern TARVO_DB_API int JgRegenRootDataIdx;

// A debug record: two JkMemAlloc buffers the host fills, then the host's own
// words.
struct JsDataBug {
  void* first;
  void* second;
  uint8_t rest[56];
};
static_assert(sizeof(JsDataBug) == 72, "a debug record is 72 bytes");

TARVO_DB_API int CdDataDebugInit();     // makes JgDataBugList (an array list)
TARVO_DB_API int CdDataDebugInexact();  // JgDataDebugInexact := 1
TARVO_DB_API int CdDataDebugIsActive();
TARVO_DB_API int CdDataDebugSetActive(int value);
// Frees the two buffers of every debug record; the list's count := 0.
TARVO_DB_API int CdDataDebugClear();
// CdDataDebugClear, deletes the list, and frees the evaluation list and the
// explicit pairs of the projection (counts and capacities 0).
TARVO_DB_API int CdDataDebugExit();
// Hands the three words to application function 92 when there is one; 0.
TARVO_DB_API int DbDataDebug(intptr_t a, intptr_t b, intptr_t c);
// Prints the record's fields (slot 0, restored) to standard output, lines
// beginning "VDATA"; each field's object and the further members of its
// group ring with their class names.
TARVO_DB_API int CdDataDump(int record);

// Saves JgRegenRootDataIdx and turns -1 into -2; Restore puts the saved
// value back. One value is kept: a second save overwrites the first.
TARVO_DB_API int CdPnt3IdSave();
TARVO_DB_API int CdPnt3IdRestore();
TARVO_DB_API int CdDataRegenRootGet();
