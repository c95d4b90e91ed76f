#pragma once
// The hooks the small object classes call upward: the hole services of the
// features and the reporters of the table check (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The reporters of the consistency check between a topology table and its
// document objects, kept by the part subsystem: an object whose table index
// is not the expected one (report, expected, stored, object); an object
// whose reference does not name a table entity (report, object index, -1,
// table index, kind word, owner); an object with the wrong number of
// entities of a kind (report, object, kind word). The report is the
// check's own context. Null until that subsystem installs them: the checks
// that report through them then fail with 1.
struct JsTtChkCalls {
  void (*reportIdx)(void* report, int expected, int stored, JsObjHandle* h);
  void (*reportRef)(void* report, int object, int unused, int tableIdx, const char* kind, JsObjHandle* h);
  void (*countErr)(void* report, JsObjHandle* h, const char* kind);
};
TARVO_DB_API extern JsTtChkCalls JgTtChkCalls;
