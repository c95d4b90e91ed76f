#pragma once
// Configuration items (class 194): one value kept for one key (a part-state
// id), with an optional text and an integer, for the objects whose values
// differ per configuration (equations, attribute items, suppression states).
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdEqCfgClass = 194;
constexpr int kCdEqCfgRevision = 0;
constexpr int kCdEqCfgVarKey = 372;        // object variable of the key (read only)
constexpr double kCdEqCfgSameTol = 1e-12;  // values closer than this are the same

// The stored record, revision 0.
struct JsCdEqCfgItem {
  int32_t key;       // the key: the part-state id of the configuration
  int32_t text;      // the text: a string object (class 3), -1 none
  int32_t integer;   // the caller's integer, -1 at creation; 1 or more names an object the item owns
  int32_t reserved;  // kept for the stored form, 0
  double value;      // the value
};
static_assert(offsetof(JsCdEqCfgItem, text) == 4 && offsetof(JsCdEqCfgItem, integer) == 8 &&
                  offsetof(JsCdEqCfgItem, value) == 16 && sizeof(JsCdEqCfgItem) == 24,
              "the configuration item record");

// Adds an item holding the key, the value, the text (a string object; none
// for a null or empty text) and the integer -1; *out {index, null, 0}
// ({-1, null, 0} on failure). 1 when an add fails: nothing is left.
TARVO_DB_API int CdEqCfgItemCreate(int key, double value, const char* text, JsObjHandle* out);
// *value 0, *text null, *integer -1 (integer may be null); 1 (logged) for an
// object that is not a configuration item; else the item's value, its text
// (pointing into the string object; null when it has none) and integer, 0.
TARVO_DB_API int CdEqCfgItemGet(int item, double* value, const char** text, int* integer);
// 1 (logged) for an object that is not a configuration item. The value is
// replaced (the item touched first) only when it differs from the stored one
// by more than 1e-12; a null or empty text deletes the item's string, another
// text replaces it or makes one; an integer of 0 or more that differs from
// the stored one replaces it, an owned object it named (1 or more) being
// deleted. 1 when a step fails: the steps before it stay done.
TARVO_DB_API int CdEqCfgItemSet(int item, double value, const char* text, int integer);
// As CdEqCfgItemSet for the value and the integer; the text stays.
TARVO_DB_API int CdEqCfgSetVal(int item, double value, int integer);
// The key of an item; 1 (logged) for another class.
TARVO_DB_API int CdEqCfgItemKey(int item, int* key);
// The registrar of class 194.
TARVO_DB_API void CdEqCfgClassSetup();
