#pragma once
// The drawing-document object (class 91): the name of a drawing document
// and the group of its sheets, with its creation and modification times, an
// active flag, the counter of default object names and a text.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdDwgDocClass = 91;
constexpr int kCdDwgDocRevision = 1;
constexpr int kCdDwgDocSizeRev0 = 128;  // revision 0: the first 128 bytes
constexpr int kCdDwgDocTextBytes = 96;
// Default-name kinds CdDwgObjName takes.
constexpr int kCdDwgNameKind300 = 300;
constexpr int kCdDwgNameKind10 = 10;
// Object variables (message 27).
constexpr int kCdDwgDocVarActive = 37;  // the active flag (u8)
constexpr int kCdDwgDocVarText = 55;    // the text (96 characters)

// The record (revision 1, 224 bytes, stored raw).
struct JsCdDwgDoc {
  JsOmName name;                  // 0: the document name
  uint8_t zero32[48];             // 32: zero
  uint32_t created;               // 80: creation time (JkTime; message 58)
  uint32_t modified;              // 84: modification time (message 52)
  int32_t sheets;                 // 88: the group of the document's sheets, -1 none
  int32_t placeholder;            // 92: the placeholder made at creation
  int32_t nameCount;              // 96: the counter of default names
  uint8_t zero100[20];            // 100: zero
  uint8_t active;                 // 120: the active flag (variable 37)
  uint8_t setting;                // 121: the setting byte (message 88)
  uint8_t zero122[6];             // 122: zero
  char text[kCdDwgDocTextBytes];  // 128: the text (variable 55)
};
static_assert(sizeof(JsCdDwgDoc) == 224, "a drawing-document record is 224 bytes");
static_assert(offsetof(JsCdDwgDoc, created) == 80 && offsetof(JsCdDwgDoc, sheets) == 88 &&
                  offsetof(JsCdDwgDoc, nameCount) == 96 && offsetof(JsCdDwgDoc, active) == 120 &&
                  offsetof(JsCdDwgDoc, text) == 128,
              "drawing-document fields");

// Makes a drawing document named name in the active bin: both times now,
// no sheets, a placeholder; *handle the new document. 1 when the name or the
// placeholder cannot be made or the record not added (nothing left behind).
TARVO_DB_API int CdDwgCreate(const char* name, JsObjHandle* handle);
// A default object name (kinds 300 and 10): text := message 265 and the
// document's counter, which moves on. Another kind: error 81, 1; another
// class or a failed touch: 1, text and counter unchanged. text holds 32.
TARVO_DB_API int CdDwgObjName(JsObjHandle* document, int kind, char* text);
// Sends the caller's traversal to the sheet group; 1 for another class.
TARVO_DB_API int CdDwgTravSheet(JsObjHandle* document, JsObjMsg* traversal);
// 1 (error 84 with the name) when a sheet of the document carries the
// object's name, else 0.
TARVO_DB_API int CdDwgNameInUse(JsObjHandle* document, JsObjHandle* object);
// The traversal callback of CdDwgNameInUse: arg1 a JsDwgNameFind.
struct JsDwgNameFind {
  const char* name;  // the name looked for
  int32_t found;     // set to 1 when an object carries it
};
TARVO_DB_API int CdDwgCheckName(JsObjHandle* object, JsObjMsg* traversal);

// Revision 0 (128 bytes) grown to 224, the text empty.
TARVO_DB_API int CdDwgRevise(intptr_t unused, JsOmObj* head);
// The registrar: revise, messages 0, 1, 2, 5, 9, 16, 27, 32, 34, 40, 51, 52,
// 58, 86 and 88.
TARVO_DB_API void CdDwgClassSetup();
