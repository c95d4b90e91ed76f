#pragma once
// The input data record (class 24): the head of the inputs of a command or
// feature — its name, version, visibility and automatic-recording flags —
// attached to the index list that holds the fields.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kInDataClass = kCdClsInData;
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
TARVO_DB_API int InDataInq4(JsObjHandle* h, char* name);
// The name and each automatic-recording flag whose pointer is not null.
TARVO_DB_API int InDataInq3(JsObjHandle* h, char* name, uint8_t* first, uint8_t* second, uint8_t* third);
// Stores the version in place, without marking the record changed; 1 when
// the record cannot be reached.
TARVO_DB_API int InDataSetVersion(JsObjHandle* h, int version);
// The setters mark the record changed first: 1 when there is no record; a
// record that cannot be marked is left as it was and the answer is 0.
TARVO_DB_API int InDataSetName(JsObjHandle* h, const char* name);
TARVO_DB_API int InDataSetVis(JsObjHandle* h, uint8_t visible);
// The visibility byte; 1 (output unwritten) when the record cannot be
// reached.
TARVO_DB_API int InDataGetVis(JsObjHandle* h, uint8_t* visible);
// set 0: each non-null pointer receives its flag (1 when the record cannot
// be reached). Otherwise each non-null value that differs from its flag is
// stored after marking the record changed (a failed mark skips that flag);
// 0, also when the record cannot be reached. 1 when there is no record.
TARVO_DB_API int InDataAutoRecordField(int set, JsObjHandle* h, uint8_t* first, uint8_t* second, uint8_t* third);
// The name of the input data at index of the bin of slot 0, in a buffer the
// library holds until the next call; empty when it cannot be read.
TARVO_DB_API const char* JkDataName(int index);
// The application's function that reports a data name to the user: it is
// given the name, the caller's buffer and the buffer's size.
constexpr int kApFnNotifyDataName = 100;
constexpr int kCdNotifyDataNameSize = 80;
// buffer (at least 80 bytes) := ""; the object's data object (method 38);
// when that answers with a data index above 0 and the application gives
// function 100, the function is called with the data's name (JkDataName),
// buffer and 80. The active slot and bin are as they were on return. The
// status of method 38; 1 (logged) for a null argument.
TARVO_DB_API int CdObjNotifyDataName(JsObjHandle* h, char* buffer);
// InDataSetName in the bin of slot 0 with undo recording off (both put
// back); its status.
TARVO_DB_API int JkDataSetName(JsObjHandle* h, const char* name);
TARVO_DB_API int JkDataSetNameIdx(int index, const char* name);

// The registrar: revision 1 of 24 bytes with InDataRevise, methods 0, 1 (the
// dump) and 9.
TARVO_DB_API void CdInDataClassSetup();
// A revision-0 record (20 bytes) grows to 24 with the new bytes 0.
TARVO_DB_API int InDataRevise(intptr_t unused, JsOmObj* head);
