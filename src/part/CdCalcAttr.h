#pragma once
// The calculation attribute (class 199): the calculated physical properties
// of a part or shell (a 232-byte block), its calculated and user flags, an
// optional text, and which of the six calculated items are configured.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdCalcAttrClass = kCdClsCalcAttr;
constexpr int kCdCalcAttrRev = 2;            // current revision
constexpr int kCdCalcAttrRecBytes = 296;     // the record of revisions 1 and 2
constexpr int kCdCalcAttrRec0Bytes = 280;    // the record of revision 0
constexpr int kCdCalcAttrTextVersion = 199;  // version of the text's string object
// Status of CdCalcAttrGetData when neither flag is set (the block not read).
constexpr int kCdCalcAttrNotCalc = -1;

// Configured bits (record byte 56) of the calculated attribute items.
constexpr uint8_t kCdCalcCfgArea = 2;     // item 25
constexpr uint8_t kCdCalcCfgVolume = 4;   // item 26
constexpr uint8_t kCdCalcCfgMass = 1;     // item 27
constexpr uint8_t kCdCalcCfgLength = 8;   // item 28
constexpr uint8_t kCdCalcCfgWidth = 16;   // item 29
constexpr uint8_t kCdCalcCfgHeight = 32;  // item 30
constexpr uint8_t kCdCalcCfgAll = 63;     // the six
// The attribute items that have a configured bit.
constexpr int kCdCalcItemFirst = 25;
constexpr int kCdCalcItemLast = 30;

// The property block: 28 doubles and two 32-bit words.
struct JsCdCalcData {
  double value[28];  // the properties; [6], [7], [8] (block offsets 48, 56, 64) user-settable
  int32_t userBits;  // block offset 224: user bit 2 (value 6), 4 (value 7), 1 (value 8)
  int32_t word228;   // block offset 228: kept as given
};
static_assert(sizeof(JsCdCalcData) == 232, "the property block is 232 bytes");

// Record of class 199, revision 2.
struct JsCdCalcAttr {
  char name[32];        // NUL-terminated (byte 31 forced to 0 when read)
  int32_t calculated;   // the calculated flag
  int32_t owner;        // part-attribute object or part it belongs to; -1 when new
  int32_t user;         // the user flag
  int32_t owned;        // an owned object; -1 when new
  int32_t text;         // string object of the text (version 199); -1 when none
  int32_t unused52;     // not used
  uint8_t cfgBits;      // configured bits kCdCalcCfg... (64 and 128 kept as found)
  uint8_t unused57[7];  // not used
  JsCdCalcData data;    // the property block
};
static_assert(sizeof(JsCdCalcAttr) == kCdCalcAttrRecBytes, "a calculation attribute is 296 bytes");
static_assert(offsetof(JsCdCalcAttr, cfgBits) == 56 && offsetof(JsCdCalcAttr, data) == 64,
              "calculation attribute fields at their places");

// Adds a zero-filled record with the name (32 characters) and the block
// when given (null: zeros); owner and owned object -1. 1 on a null out or a
// failed add (nothing added); *out the new object.
TARVO_DB_API int CdCalcAttrCreate(const char* name, const void* data, JsObjHandle* out);
// Reads the flags and, when either is set, the block (0); -1 with the block
// untouched when both are 0; 1 for a wrong class. Every out may be null.
// The text is copied when a text object exists and size > 0; with no text
// object and size > 0 it is emptied; size 0 writes nothing.
TARVO_DB_API int CdCalcAttrGetData(JsObjHandle* h, void* data, int* calculated, int* user, char* text, int size);
// Marks changed, stores both flags, the block when given; a non-blank text
// replaces the text object (made when missing), a blank one deletes it, null
// leaves it. 1 on a wrong class or a refused touch (nothing written), or
// when the text object cannot be made (the flags and block not written).
TARVO_DB_API int CdCalcAttrSetData(JsObjHandle* h, const void* data, int calculated, int user, const char* text);
// Marks changed; stores each given value with its user bit: v1 at block
// offset 64 (bit 1), v2 at 48 (bit 2), v3 at 56 (bit 4). 1 on a wrong class
// or a refused touch (nothing written).
TARVO_DB_API int CdCalcAttrSetUsrData(JsObjHandle* h, const double* v1, const double* v2, const double* v3);
// Sets or clears the configured bit of item 25..30 (another item: 0,
// nothing changes). 1 on a wrong class or a refused touch.
TARVO_DB_API int CdAtCalItemCfg(JsObjHandle* h, int item);
TARVO_DB_API int CdAtCalItemUnCfg(JsObjHandle* h, int item);
// Clears the six configured bits (64 and 128 kept).
TARVO_DB_API int CdAtCalItemUnCfgAll(JsObjHandle* h);
// The configured bit of item (0 or 1); *user (when given) its user bit
// (item 27: 1, 25: 2, 26: 4, 28..30: 8, 16, 32; 0 when clear). 0 for a wrong
// class or another item.
TARVO_DB_API int CdAtCalItemIsCfg(JsObjHandle* h, int item, int* user);

// The index forms the part's states and attribute objects use: a new
// unnamed attribute from the block (*index); the block and the two flags
// read (a text of at most size - 1 characters into text, size capped at 1
// for the one byte the part hands over); the block and the flags written
// (calculated a1, user a2; a3 is not read and the text is left).
TARVO_DB_API int CalcAttrNew(const void* data, int* index);
TARVO_DB_API int CalcAttrGet(int index, void* data, int* calculated, int* user, uint8_t* text, int size);
TARVO_DB_API int CalcAttrSet(int index, const void* data, int a1, int a2, int a3);

// The registrar: messages 0, 1, 2, 5, 9, 32, 33, 36, 52 and the reviser.
TARVO_DB_API void CdCalcAttrClassSetup();
// The reviser: revision 0 (280 bytes, the block at 48) and 1 to 2; 1 for a
// short record or a failed allocation (the old record kept).
TARVO_DB_API int CdCalcAttrRevise(intptr_t unused, JsOmObj* head);
