#pragma once
// Attribute items (class 302): one property of a part or shell - one of the
// 44 standard properties or a custom one with its own name - holding text, a
// yes/no flag, an integer, a number with a unit or a date, optionally shown
// from a linked equation and kept per configuration.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"
#include "part/CdPartAt.h"

constexpr int kCdAtItemClass = kCdClsAtItem;
constexpr int kCdAtItemRevision = 0;
constexpr int kCdAtItemSize = 136;
constexpr int kCdAtItemStdCount = 44;  // standard properties are numbered 1 to 44

// Value kinds (JsCdAtItemRec::kind, JsAtItemData's byte 372).
constexpr uint8_t kCdAtItemText = 0;
constexpr uint8_t kCdAtItemYesNo = 1;
constexpr uint8_t kCdAtItemInt = 2;
constexpr uint8_t kCdAtItemNumber = 3;
constexpr uint8_t kCdAtItemDate = 4;

// String-object versions of the item's text object.
constexpr int kCdAtItemTextPlain = 199;   // a plain text
constexpr int kCdAtItemTextEqName = 120;  // the name of a linked equation

// Bit 0 of JsCdAtItemRec::flags: the item keeps one value per configuration.
constexpr uint8_t kCdAtItemConfigured = 0x01;

// The property that also keeps its number with a text (the material: its
// density).
constexpr int kCdAtItemMaterial = 10;
// Unit category whose base unit is scaled by 1e9 on top of its factor.
constexpr int kCdAtItemCatScaled = 5;
// Object variables of the item (message 27).
constexpr int kCdAtItemVarNumber = 177;      // the standard property number
constexpr int kCdAtItemVarConfigured = 358;  // the configured flag, read only

// The stored record (revision 0, 136 bytes).
struct JsCdAtItemRec {
  char name[64];         // name of a custom property, NUL-terminated
  char unit[32];         // unit name (number kind) or date format (date kind)
  double number;         // number value, in the unit category's base unit
  int32_t text;          // text object (string, version 199 or 120), -1 none
  int32_t equation;      // linked equation object, -1 none
  int32_t cfgGroup;      // group of the configuration items, -1 none
  int32_t stdNumber;     // standard property number, 0 for a custom property
  uint8_t unused120[8];  // not used (0)
  uint8_t kind;          // value kind (kCdAtItemText ...)
  int8_t category;       // unit category
  uint8_t unused130;     // not used (0)
  int8_t unitNo;         // unit within the category
  uint8_t flags;         // kCdAtItemConfigured
  uint8_t unused133[3];  // not used (0)
};
static_assert(sizeof(JsCdAtItemRec) == kCdAtItemSize, "an attribute item is 136 bytes");
static_assert(offsetof(JsCdAtItemRec, number) == 96 && offsetof(JsCdAtItemRec, stdNumber) == 116 &&
                  offsetof(JsCdAtItemRec, kind) == 128 && offsetof(JsCdAtItemRec, flags) == 132,
              "attribute item fields");

// The caller's description of one property is the part attribute's item
// record (376 bytes): key = name, value = text, rsv320 = unit or format
// text, number, itemNo = standard property number, idx364 = the linked
// equation (below 1 none), idxItem = the item (filled by reads), and the
// bytes of rsv372: value kind, unit category, unit, unused.
using JsAtItemData = JsCdAtItem;
// The fields of JsAtItemData that the part record calls reserved.
TARVO_DB_API char* CdAtItemDataUnit(JsAtItemData* d);
TARVO_DB_API uint8_t* CdAtItemDataBytes(JsAtItemData* d);  // kind, category, unit

// Copies the name of standard property number (1 to 44) into buf (at most
// size - 1 characters and a NUL). 1 for another number, a null buffer or a
// size below 1 (nothing written).
TARVO_DB_API int CdAtItemNameGet(int number, char* buf, int size);
// The defaults of standard item number (1 to 44) of a part attribute: the
// record cleared, its key the property's name, its number, no item object
// and no linked object (-1), the value kind yes/no for items 14 to 17 (the
// part's flags), else text; the flag word is kept for callers (0). 1
// (logged) for another number or a null record, the record untouched.
TARVO_DB_API int CdPartAtStandardItemInit(int number, int flag, JsCdAtItem* item);

// Adds an item of data to the active bin. *out {-1, null, 0} first. 1 for a
// null data or out, a null or blank name, or the first failing step: a text
// object made before a refused add is deleted again, nothing stays.
TARVO_DB_API int CdAtItemCreate(const JsAtItemData* data, JsObjHandle* out);

// Changes the item (configuration id below 0) or stores its value for one
// configuration (id 0 or more). 1 for a wrong class, a refused change mark
// (nothing written) or the first failing step.
TARVO_DB_API int CdAtItemSet(JsObjHandle* item, int cfgId, const JsAtItemData* data);

// Fills *data from the item, for one configuration when cfgId is 0 or more.
// *data is cleared first. 1 for a wrong class or an unreadable text.
TARVO_DB_API int CdAtItemGet(JsObjHandle* item, int cfgId, JsAtItemData* data);

// Drops the item's per-configuration values: the configured flag is cleared
// and the configuration group deleted with its items. 0 (also when the item
// keeps none), 1 for a wrong class or a refused change mark.
TARVO_DB_API int CdAtItemUnCfg(JsObjHandle* item);

// Registers class 302 once, from the master registration.
TARVO_DB_API void CdAtItemClassSetup();
