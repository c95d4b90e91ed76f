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
  int32_t mask;       // fields a set writes: bit 0 name, 1 desc, 3 visible, 4 frozen, 5 flag, 6 colour, 7 line type, 8
                      // width, 9 extra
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

// Bits of JsLyrInfo::mask as variable 236 reads and writes them.
enum CdLyrInfoBit : int32_t {
  kCdLyrInfoName = 1,
  kCdLyrInfoDesc = 2,
  kCdLyrInfoNumber = 4,  // read only
  kCdLyrInfoVisible = 8,
  kCdLyrInfoFrozen = 16,
  kCdLyrInfoFlag = 32,
  kCdLyrInfoColor = 64,
  kCdLyrInfoLineType = 128,
  kCdLyrInfoWidth = 256,
  kCdLyrInfoCount = 512,   // read only: the objects on the layer (into extra)
  kCdLyrInfoTexts = 1024,  // the further texts (objs: a list of 256-character texts)
};

// The active layer, on which new objects are made.
extern TARVO_DB_API uint8_t JgCdLayer;

// The layer object's description: the variable of a layer object that
// holds its JsLyrInfo.
constexpr int kCdLyrInfoVar = 236;
// "By layer" values of an object's attributes: the layer's value applies.
constexpr uint8_t kCdByLayerColor = 253;
constexpr uint8_t kCdByLayerType = 254;
constexpr uint8_t kCdByLayerWidth = 255;

// Resets the table (every entry cleared and shown). With a root object (a
// part, sheet or animation) the description of each of its layer objects
// (CdObjTravLyr) is then copied into the entry of its number. 0; non-zero
// when the walk fails (the entries copied before stay).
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

// Modes of CdLayerFrozenVisible and CdLyrFrozenVisible.
enum CdLyrFvMode : int {
  kCdLyrFvTableSet = -1,  // the table entry takes the given bytes (layer visibility only)
  kCdLyrFvRead = 0,       // read
  kCdLyrFvSet = 1,        // the layer object's record takes the given values
  kCdLyrFvSetBlank = 2,   // as 1, and the layer's objects are blanked or shown with it
};
// The frozen and visible states of layer id (either pointer may be null).
// Mode -1 writes the table entry's bytes from *frozen and *visible (their
// low bytes) and then calls the host's function 162 with (0, 0) when it has
// one; mode 0 reads the entry's bytes into them; modes 1 and 2 pass on to
// CdLyrFrozenVisible on the layer object of the number (1 when there is
// none). Another mode does nothing (0). 1 (logged) for an id outside
// 0..255, whatever the mode.
TARVO_DB_API int CdLayerFrozenVisible(int id, int mode, int* frozen, int* visible);
// The same on a layer object. Mode 0 reads its description's frozen and
// visible bytes. Another mode writes what is given (0 or 1: any non-zero
// value is 1). With mode 2 and a visible state given, the layer's objects
// follow: showing stores the description first and then shows them
// (CdBlankAll(-2, id, 1)); hiding first blanks them (CdBlankAll(0, id, 1))
// and then stores it. The blanking belongs to the blocks subsystem
// (JgCdLayerCalls.blankAll): while it is not installed mode 2 logs the
// missing service and answers 1, after the description was stored when
// showing and before anything changed when hiding. A failed read or write
// of the description: 1, and a failed blank before hiding leaves the
// description as it was.
TARVO_DB_API int CdLyrFrozenVisible(JsObjHandle* layerObj, int mode, int* frozen, int* visible);

// Stores info (its masked fields) as the description of the layer object of
// number id; 1 when there is no such layer or the store fails.
TARVO_DB_API int CdLayerInforSet(int id, JsLyrInfo* info);
// The description of layer id as seen from obj: 1 (logged) for a null or
// dead handle, a null record or no target. When obj is the active target's
// own object the table entry is copied (keeping info's mask); otherwise the
// layer object of that number below obj is read (the fields of info's mask)
// and the list its read made released (info->objs null). 1 when no layer of
// the number is found below obj or the read fails.
TARVO_DB_API int CdObjLayerInforGet(JsObjHandle* obj, int id, JsLyrInfo* info);
// Resolves the "by layer" values of an attribute from layer id: *color
// when it is 253, *lineType when 254, *lineWidth when 255 (null pointers
// are not looked at). When none is, nothing happens (0). obj null: the
// root is the active target's object (no target object: 1). The values come from CdObjLayerInforGet; a failed
// lookup answers 1 and leaves them.
TARVO_DB_API int CdLayerWireAtGet(JsObjHandle* obj, int id, uint8_t* color, uint8_t* lineType, uint8_t* lineWidth);
