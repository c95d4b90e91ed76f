#pragma once
// Per-configuration component data: the configuration record (class 303)
// a component keeps in its group 244 for every configuration where it
// differs, the setters, purges and readers, and the value that applies for
// a configuration.
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdCompCfgClass = kCdClsCompCfg;
constexpr int kCdCompCfgRevision = 0;
constexpr int kCdCompCfgSize = 32;

// The stored record (revision 0, 32 bytes).
struct JsCdCompCfg {
  int32_t supp;        // suppression state, as component byte 202: non-zero suppressed
  int32_t cfgId;       // configuration id: a part state id of the owner part
  int32_t expr;        // string object holding the suppression expression; -1 none
  int32_t partState;   // part state id of the referenced part in this configuration
  int32_t mat;         // position matrix object; -1 none
  int32_t zero[2];     // zero
  uint16_t colourLow;  // colour, low 16 bits
  uint8_t colourHigh;  // colour, bits 16 to 23
  uint8_t pad;         // zero
};
static_assert(sizeof(JsCdCompCfg) == kCdCompCfgSize, "a configuration record is 32 bytes");

// The exchange form of one record. The expression text belongs to the
// record it was read from (or to the caller when it is written).
struct CdCompCfgData {
  int32_t cfgId;       // configuration id
  int32_t supp;        // suppression state; -1 no suppression data
  const char* expr;    // suppression expression text; null none
  int32_t partState;   // part state id of the referenced part; -1 none
  uint16_t colourLow;  // colour, low 16 bits
  uint8_t colourHigh;  // colour, bits 16 to 23
  uint8_t pad;         // unused
  int32_t filled;      // set to 1 when a record is made from this data
  int32_t hasPos;      // 1 when the record holds a position matrix
  JsMat3 pos;          // the position; the identity when the record has none
};

// Bits of component byte 218 (position data has none: a record's matrix
// is used whenever the record exists).
constexpr uint8_t kCdCompCfgSupp = 0x01;
constexpr uint8_t kCdCompCfgPartCfg = 0x02;
constexpr uint8_t kCdCompCfgColour = 0x04;

// Setters. Each fails with 1 for another class or when the component
// cannot be touched; the first three set their bit of byte 218 first
// (touching the component when it was clear), then update the record of
// cfgId (touched only when a value changes) or make one and link it into
// group 244. A failure to make or link the record returns 1 with the bit
// already set and nothing else left behind.
TARVO_DB_API int CdCompCfgSuppDataSet(JsObjHandle* h, int cfgId, int suppressed, const char* expression);
TARVO_DB_API int CdCompCfgPartCfgDataSet(JsObjHandle* h, int cfgId, int partStateId);
// colour: low 16 bits, then bits 16 to 23.
TARVO_DB_API int CdCompCfgColorDataSet(JsObjHandle* h, int cfgId, int colour);
// Stores the component's current placement as the record's matrix.
TARVO_DB_API int CdCompCfgPositionDataSet(JsObjHandle* h, int cfgId);
// Purges: clear their bit (touching only when it was set); the records stay.
TARVO_DB_API int CdCompCfgSuppDataPurge(JsObjHandle* h);
TARVO_DB_API int CdCompCfgPartCfgDataPurge(JsObjHandle* h);
TARVO_DB_API int CdCompCfgColorDataPurge(JsObjHandle* h);

// Reading. cfgId >= 0: the record of that configuration, suppression and
// part state -1 where their bit is clear, hasColour 1 when bit 2 is set;
// -1 when the configuration has no record. cfgId < 0: the component's own
// values, then the has-position word of the owner's active configuration's
// record with the current placement. 1 for another class.
TARVO_DB_API int CdCompCfgDataGet(JsObjHandle* h, int cfgId, int* hasColour, CdCompCfgData* data);

// The value that applies for configuration cfg (negative: the current one
// of the assembly context); -1 for another class. MatGet answers a matrix
// object index (the placement 168 when the record has none).
TARVO_DB_API int CdCompConfigObjSuppressGet(JsObjHandle* h, int cfg);
TARVO_DB_API int CdCompConfigObjPartStateGet(JsObjHandle* h, int cfg);
TARVO_DB_API int CdCompConfigObjMatGet(JsObjHandle* h, int cfg);
// The colour that applies (low 16 bits, then bits 16 to 23); -1 for
// another class.
TARVO_DB_API int CdCompConfigObjColourGet(JsObjHandle* h, int cfg);
TARVO_DB_API int CdCompConfigObjPartStateGetInBin(JsObjBin* bin, JsObjHandle* h, int cfg);
// Sets the placement from the record of cfgId (the identity when it has no
// matrix); 0 and nothing changed without a record; 1 for another class or
// when the placement cannot be written.
TARVO_DB_API int CdCompUpdPositonByCfg(JsObjHandle* h, int cfgId);

// The class-303 record of cfgId in group 244, or -1. The walk follows the
// group ring from its head, at most as many steps as the group has members.
TARVO_DB_API int CdCompCfgFind(JsObjHandle* h, int cfgId);
// Drops all per-configuration data: bits 0 to 2 cleared, the group
// deleted unless two or more members remain. 1 for another class or a
// refused touch (nothing changed).
TARVO_DB_API int CdCompCfgDataClear(JsObjHandle* h);
// Converts an older group 244 of count-and-triple objects (class 13) into
// configuration records in a new group, or deletes it when neither bit 0
// nor bit 1 is set. 0 when there is nothing to convert; 1 for another
// class or when a step fails (the old group then stays installed).
TARVO_DB_API int CdCompCfgDataConvert(JsObjHandle* h);

// Method 125 of the component: the configuration operation of the message
// (JsCfgRequest of the configurations).
TARVO_DB_API int CdCompCfgMsg(JsObjHandle* h, JsObjMsg* msg);

// The registrar of class 303: revision 0 of 32 bytes and its messages.
TARVO_DB_API void CdObjClass303Setup();
