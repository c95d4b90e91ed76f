#pragma once
// The class set-up of the component objects (class 88): the record reader
// and writer, the upgrade of older revisions and the message table.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The link record of method 13: the file name, the root name and byte 200.
struct JsCdCompLink {
  char file[256];  // file name
  char root[256];  // root object name
  uint8_t b200;    // attribute byte 200
  uint8_t pad[3];  // unused
};

// Object error of method 14: a re-entry counter found not zero.
constexpr int kDbErrCompReentry = 378;
// Method 68: the component moves from one live feature to another.
constexpr int kDbErrCompFtrMoved = 66;

// The stored form (stream version 2): names, version text and uid, the
// integers, the root class, the bytes, the wire attribute, the surface
// block, the label. Reading sets 128 to -1 first, reads the fields of
// version 2 only when stored, terminates the version text and runs the
// fix-up of the stored revision. 1 (logged) for a stored revision above 5
// or a record shorter than 352 bytes to write.
TARVO_DB_API int CdCompIo(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
// Upgrades a record of revision 0 to 3 (208 bytes) or 4 (332 bytes) to
// revision 5, moving the revision-4 fields behind offset 220 to their
// places; a record the reader already made 352 bytes only gets the stamp.
// 1 (logged, nothing changed) for a revision above 5 or a size that is not
// its revision's; 1 when the new record cannot be made (the old one kept).
TARVO_DB_API int CdCompRevise(intptr_t unused, JsOmObj* head);
// The registrar: revision 5 of 352 bytes, CdCompIo, CdCompRevise and the
// message table.
TARVO_DB_API void CdCompClassSetup();
