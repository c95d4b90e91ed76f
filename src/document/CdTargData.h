#pragma once
// The target data of a document (class 97, object 2 of the slot-0 bin): the
// record JgTargObj points at, its stored forms, fetching and creating it,
// and keeping the global document's copy in step.
#include <cstdint>

#include "DbApi.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdTargDataClass = kCdClsTargData;
constexpr int kCdTargDataRevision = 1;
constexpr int kCdTargDataIdx = 2;
// Bytes of the stored record at revision 1; the older stored forms.
constexpr int kCdTargDataStored = 1544;
constexpr int kCdTargDataStoredWide = 1552;  // revision 1, matrices 8 bytes further on
constexpr int kCdTargDataRev0 = 1104;
constexpr int kCdTargDataRev0Short = 1096;

// The record of a stored form (revision, bytes) as the record in memory, the
// two fetch-cleared words zero; 1 for a form this library never wrote.
TARVO_DB_API int CdTargDataFromStored(const uint8_t* bytes, int size, int revision, JsTargObj* out);
// The stored form of revision 1 (kCdTargDataStored bytes).
TARVO_DB_API void CdTargDataToStored(const JsTargObj* rec, uint8_t* out);

// Object idx of bin as target data: 0 and *out the record; 1 when the object
// is missing, or (with *out still the record) of another class or a stored
// form that could not be converted.
TARVO_DB_API int CdTargDataGet(JsObjBin* bin, int idx, JsTargObj** out);
// CdTargDataGet of object 2; on success the two fetch-cleared words of the
// record (its handle's header and closing word) are cleared.
TARVO_DB_API int CdTargDataPtr(JsObjBin* bin, JsTargObj** out);
// Object 2 of doc's slot-0 bin, created (zeroed, identity matrices) when it
// is not target data yet; undo recording and escape polling off meanwhile,
// the active slot and bin restored.
TARVO_DB_API int CdTargDataFetch(JsObjDoc* doc, JsTargObj** out);
// CdTargDataCreate: the target data was fetched but its target not restored.
constexpr int kCdTargDataNotRestored = 2;
// Fetches or creates the current document's target data into JgTargObj
// (error 37 when it cannot) and restores the target it names: 0, 1 when it
// cannot be fetched, kCdTargDataNotRestored when its target cannot be
// restored (the record is then cleared).
TARVO_DB_API int CdTargDataCreate();
// The bin name of the target data at index idx of the slot-0 bin (out: 256
// bytes); 1 when it cannot be read.
TARVO_DB_API int CdTargDataBin(int idx, char* out);
// Keeps the global document's target data in step (see the README); 1 when
// there is no global document, or neither a target nor byName.
TARVO_DB_API int CdTargDataSync(int byName, const char* name, const char* newName);
// After an undo or redo: JgTargObj := the target data again, its matrix the
// display's active one (the change counted), the display told the active
// bin's name.
TARVO_DB_API int CdUrTargDataTouch();
// Clears the target data (both matrices the identity) after marking it
// changed; nothing without target data or when the mark fails.
TARVO_DB_API int CdTargDataZero();

// The registrar of class 97 and its revise handler.
TARVO_DB_API void CdTargDataClassSetup();
TARVO_DB_API int CdTargDataRevise(intptr_t unused, JsOmObj* head);
