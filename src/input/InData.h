#pragma once
// The input data record (class 24): the head of the inputs of a command or
// feature — its name, version, visibility and automatic-recording flags —
// attached to the index list that holds the fields.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kInDataClass = 24;
constexpr int kInDataRevision = 1;

// The stored record (revision 1, 24 bytes; revision 0 stored the first 20).
struct JsInData {
  char name[16];  // up to 15 characters and a terminating zero
  int32_t version;
  uint8_t visible;
  uint8_t autoRec1;
  int8_t autoRec2;
  uint8_t autoRec3;
};
static_assert(sizeof(JsInData) == 24, "an input data record is 24 bytes");
static_assert(offsetof(JsInData, version) == 16 && offsetof(JsInData, visible) == 20, "input data fields");

// Creates the index list of an input data (list argument entries) in the
// active bin with a class-24 record attached; *index names the list.
TARVO_DB_API int InDataCreate(const char* name, int version, int entries, int* index);
// The same record standing alone.
TARVO_DB_API int InDataCreate2(const char* name, int version, int* index);
// The name (16 bytes, the last one always 0), version and visibility of the
// record h names or carries attached. 1 when there is none.
TARVO_DB_API int InDataInq(JsObjHandle* h, char* name, int* version);
TARVO_DB_API int InDataInq2(JsObjHandle* h, char* name, int* version, uint8_t* visible);
// The name of the input data at index of the bin of slot 0, in a buffer the
// library holds until the next call; empty when it cannot be read.
TARVO_DB_API const char* JkDataName(int index);

// The registrar: revision 1 of 24 bytes with InDataRevise.
TARVO_DB_API void CdInDataClassSetup();
// A revision-0 record (20 bytes) grows to 24 with the new bytes 0.
TARVO_DB_API int InDataRevise(intptr_t unused, JsOmObj* head);
