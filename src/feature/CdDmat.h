#pragma once
// Named dimension attributes (class 109): a copy of a dimension attribute
// record under a name, as parts, sketches, sheets and datums keep them.
#include "DbApi.h"
#include "common/DbClasses.h"
#include "dimeval/JsDimAttr.h"
#include "om/OmTypes.h"

constexpr int kCdDmatClass = kCdClsDmat;
constexpr int kCdDmatNameMax = 32;  // the bytes of each stored name

// Which default set CdDmatCreateGlobal copies.
constexpr int kCdDmatPlain = 0;  // the dimension attributes ("@DMAT")
constexpr int kCdDmatPmi = 1;    // manufacturing information ("@PMIDMAT")
constexpr int kCdDmatTools = 2;  // measuring tools ("@TOOLSDMAT")

// The stored record, revision 0.
struct JsCdDmat {
  char name[kCdDmatNameMax];   // the attribute's name, 0-terminated
  char name2[kCdDmatNameMax];  // a second name (empty for datums), 0-terminated
  JsDimAttr at;                // the dimension attributes
};
static_assert(sizeof(JsCdDmat) == 64 + sizeof(JsDimAttr), "the names come before the record");

// Adds a dimension attribute object holding a copy of at under the names
// (each cut to 31 characters; null as empty) to the active bin; its index in
// *index (-1 on failure). 1 when the add fails (nothing is added).
TARVO_DB_API int CdDmatCreate(const char* name, const char* name2, const JsDimAttr* at, int* index);
// Adds the dimension attribute object of kind 0, 1 or 2 named after name
// with that kind's suffix ("@DMAT", "@PMIDMAT", "@TOOLSDMAT"; the name is
// cut so the suffix fits), holding the library's current attributes of that
// kind (JgCdDimAttr, JgCdPMIDimAttr, JgCdToolsDimAttr). 1 for another kind
// (logged) or a failed add, with *index -1.
TARVO_DB_API int CdDmatCreateGlobal(int kind, const char* name, int* index);
// The attributes; 1 for another class (the record untouched).
TARVO_DB_API int CdDmatGet(JsObjHandle* h, JsDimAttr* at);
// Marks the object changed and stores the attributes; 1 for another class
// or a failed mark (the record untouched).
TARVO_DB_API int CdDmatSet(JsObjHandle* h, const JsDimAttr* at);
// The registrar of class 109.
TARVO_DB_API void CdDmatClassSetup();
