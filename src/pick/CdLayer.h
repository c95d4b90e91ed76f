#pragma once
// The layer table: a per-document copy of every layer's settings by layer
// number, read by the display and pick traversals, and the active layer.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

constexpr int kCdLayerMax = 256;

// The settings of one layer (the value of variable 236 of a layer object).
struct JsLyrInfo {
  int32_t mask;       // fields a set writes: bit 0 name, 1 desc, 3 visible, 4 frozen, 5 flag, 6 colour, 7 line type, 8 width, 9 extra
  char name[32];      // layer name
  char desc[512];     // description
  uint8_t id;         // the layer number
  uint8_t visible;    // 1 shown
  uint8_t frozen;     // 1 frozen
  uint8_t flag;       // the layer's flag byte, stored and returned as set
  uint8_t color;      // colour code of the layer's objects
  uint8_t lineType;   // line type of the layer's objects
  uint8_t lineWidth;  // line width of the layer's objects
  int32_t extra;      // an extra word, stored and returned as set
  JsListObj* objs;    // a list the reader releases
};

// The active layer, on which new objects are made.
extern TARVO_DB_API uint8_t JgCdLayer;

// Resets the table (every entry cleared and shown). With a root object the
// layer objects under it would then be copied in; reading layer objects
// comes with the layer objects, so a root is refused (1, logged) after the
// reset. 0 without a root.
TARVO_DB_API int CdObjLayerTable(JsObjHandle* root);
TARVO_DB_API int CdObjLayerTableInit(JsObjHandle* root);
// The active layer number.
TARVO_DB_API int CdLayerActiveGet();
// The visible byte of the table entry; 0 for an id outside 0..255.
TARVO_DB_API int CdLayerIsVisible(int id);
// Copies table entry id into info, keeping info's mask; 1 (logged) for an
// id outside 0..255 or a null record.
TARVO_DB_API int CdLayerInforGet(int id, JsLyrInfo* info);
// Copies the entry's name (32 bytes); 1 (logged) as CdLayerInforGet.
TARVO_DB_API int CdLayerNameGet(int id, char* name);

// Writes the fields info's mask names into table entry id (name and
// description cut to their fields and ended): bit 0 name, 1 description,
// 3 visible, 4 frozen, 5 flag, 6 colour, 7 line type, 8 width, 9 the extra
// word. 1 (logged) for a null record or an id outside 0..255.
TARVO_DB_API int CdLyrFieldsSet(int id, const JsLyrInfo* info);

// The layer object of a layer number in the target: *out := {-1, 0, 0},
// then, walking the target's layers (CdTargTravLyr), the index of the first
// whose layer byte (method 35) is the number. 0 whether found or not; 1 only
// when the target's bin cannot be reached. out may be null (the walk still
// runs). The active bin is restored.
TARVO_DB_API int CdLyrGetById(int layer, JsObjHandle* out);
