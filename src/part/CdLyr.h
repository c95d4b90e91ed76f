#pragma once
// The layer object (class 67): the stored form of one layer (number, name,
// description, wire and surface attributes, visible and frozen states), its
// upgrade of older records and its class set-up.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdLyrRevision = 2;
constexpr int kCdLyrSizeRev0 = 44;  // stored size at revision 0
constexpr int kCdLyrSizeRev1 = 92;  // stored size at revision 1

// The stored record (revision 2, 120 bytes).
struct JsCdLyr {
  char name[32];     // layer name
  int32_t desc;      // description text: a string object, -1 when none
  JsWireAt wire;     // colour, line type, line width, display state (0 shown, 255 hidden)
  uint8_t number;    // layer number
  uint8_t surf[49];  // surface attribute: a 32-character text and 17 bytes
  uint8_t pad0[2];   // reserved
  JsUid uid;         // unique id: two words, then a serial number
  int32_t strGrp;    // group of string objects with further texts, -1 when none
  uint8_t pad1[8];   // reserved
  uint8_t visible;   // 1 shown, 0 not
  uint8_t frozen;    // 1 frozen
  uint8_t flag;      // object variable 195 (the value of an assembly representation)
  uint8_t pad2;      // reserved, 0
};
static_assert(sizeof(JsCdLyr) == 120, "a layer record is 120 bytes");
static_assert(offsetof(JsCdLyr, wire) == 36 && offsetof(JsCdLyr, number) == 40, "layer fields");
static_assert(offsetof(JsCdLyr, uid) == 92 && offsetof(JsCdLyr, strGrp) == 104, "layer ids");
static_assert(offsetof(JsCdLyr, visible) == 116 && offsetof(JsCdLyr, flag) == 118, "layer bytes");

// The revise handler: a record at revision 0 (44 bytes) or 1 (92 bytes)
// grows to revision 2 keeping name, description and number (and from
// revision 1 the wire and surface attributes; zeros from revision 0), with
// a new unique id, no string group (-1) and visible 1. Revision 2 or later
// is left as it is (0). 1 when the record is short or cannot be grown, and
// then the old record stays.
TARVO_DB_API int CdLyrRevise(intptr_t ignored, JsOmObj* head);
// Method 0: 44, 92 or 120 bytes by the stored revision.
TARVO_DB_API int CdLyrSize(JsObjHandle* h, int* size);

// The registrar: the revise handler at revision 2 of 120 bytes, then the
// handlers of methods 9, 71, 35, 32, 2, 40, 1, 91, 0, 5, 15 and 27 in that
// order; no reader or writer.
TARVO_DB_API int CdLyrClassSetup();
