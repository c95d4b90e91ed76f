#pragma once
// Component paths of assemblies: the part files used under the target and
// the re-resolution of the stored part paths of components, under the
// target or under the root parts and sheets of a file. The components are
// visited by the assembly classes' component visit (message 86), which
// calls back for each visited object with the visit record.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The visit record (zeroed before use): the visited object, set by the
// visit; the caller's options and what it hands each component; the names
// the listing collects.
struct JsCompVisitRec {
  JsObjHandle visited;
  int32_t visitedValid;
  int32_t option;  // -1 listing and the current file, 1 a file's roots
  uint8_t optBytes[2];
  uint8_t pad[2];
  const char* text;    // handed to each component (null: none)
  int32_t* value;      // handed to each component
  char (*names)[256];  // the listing's file names, sorted
  int32_t count;
  int32_t capacity;
  int32_t growth;
};

// Callback of the visit: (visit record, visited object's handle).
using JfCompVisitCb = int (*)(JsCompVisitRec* rec, JsObjHandle* visited);

// The distinct part files used under the target (under a sketch target's
// parent part), sorted byte-wise: *count and a JkMemAlloc block of *count
// names of 256 characters (null when none) the caller frees. 0; 1 when the
// block cannot be had.
TARVO_DB_API int CdInqComps2(int* count, char** names);
// Re-resolves the stored paths of the components under the root parts and
// sheets of a file (null: the active bin's; blank or not loaded: bound to
// slot 2 first; else the roots stored in the file) with the given fallback
// text and flag. The target file and the active slot are restored. 0, or 1
// when the roots cannot be listed or a root cannot be made the target.
TARVO_DB_API int CdSetCompsPath(const char* file, const char* text, int* value);
// Re-resolves the component paths under the target (for a part target,
// under the display object of the current view, and only for an assembly).
// 0, or 1 when the displayed object cannot be found.
TARVO_DB_API int CdSetCurFileCompsPath();
