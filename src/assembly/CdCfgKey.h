#pragma once
// Configuration keys (class 304): one configurable parameter of a part, a
// column of its configuration table - the kind of value, the object it
// belongs to, a designation name and, for range keys, its limits.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdCfgKeyClass = kCdClsCfgKey;
constexpr int kCdCfgKeyRevision = 0;
constexpr int kCdCfgKeySize = 104;

// Key types.
constexpr int kCdCfgKeyPlain = 0;  // no limits
constexpr int kCdCfgKeyRange = 1;  // lower, upper and third range value
// Limits of a new range key.
constexpr double kCdCfgKeyLowerNew = -1e20;
constexpr double kCdCfgKeyUpperNew = 1e20;
// A key kind the dump shows with its object index like a variable's; no
// operation makes keys of it.
constexpr int kCdCfgKeyKindOther = 14;
// What CdCfgKeyGetInf reports for the key type before the class check.
constexpr int kCdCfgKeyTypeNone = 255;

// The stored record (revision 0, 104 bytes).
struct JsCdCfgKeyRec {
  char name[32];        // designation name, NUL-terminated
  uint8_t keyType;      // kCdCfgKeyPlain or kCdCfgKeyRange
  uint8_t kind;         // entry type of the parameter (3, 4, 5, 13 or 14)
  uint8_t unused34[6];  // not used (0)
  double lower;         // lower limit (range keys)
  double upper;         // upper limit (range keys)
  double third;         // third range value
  uint8_t unused64[8];  // not used (0)
  int32_t object;       // the parameter's owner: feature, dimension, variable or alignment
  int32_t number;       // dimension or value number within the owner
  uint8_t unused80[8];  // not used (0)
  JsUid uid;            // uid of the owner
  int32_t unused100;    // not used (0)
};
static_assert(sizeof(JsCdCfgKeyRec) == kCdCfgKeySize, "a configuration key is 104 bytes");
static_assert(offsetof(JsCdCfgKeyRec, lower) == 40 && offsetof(JsCdCfgKeyRec, object) == 72 &&
                  offsetof(JsCdCfgKeyRec, uid) == 88,
              "configuration key fields");

// A new key: a zero-filled record with the two bytes, object, uid (null: a
// zero uid) and number; a range key gets the limits -1e20 and 1e20. *out
// {-1, 0, 0} first.
TARVO_DB_API int CdCfgKeyCreate(int keyType, int kind, int object, const JsUid* uid, int number, JsObjHandle* out);
// Every output may be null; before the class check *keyType := 255, *kind
// := 0, *object and *number := -1 (a wrong class: 1 with those); name
// receives at most 31 characters and a NUL (a buffer of 32).
TARVO_DB_API int CdCfgKeyGetInf(JsObjHandle* key, int* keyType, int* kind, int* object, JsUid* uid, int* number,
                                char* name);
// Range keys only (else 1); null outputs are skipped.
TARVO_DB_API int CdCfgKeyGetRangInf(JsObjHandle* key, double* lower, double* upper, double* third);
// Range keys only (else 1, nothing written): stores the three values.
TARVO_DB_API int CdCfgKeySetRangInf(JsObjHandle* key, double lower, double upper, double third);
// Copies at most 31 characters of name (null or empty: the name emptied).
TARVO_DB_API int CdCfgKeySetDesName(JsObjHandle* key, const char* name);

// The registrar: revision 0 of 104 bytes, handlers of messages 0, 1, 2 and 9.
TARVO_DB_API void CdCfgKeyClassSetup();
