#pragma once
// Holes: the hole object (class 147) a hole feature makes for each hole,
// and the hole tests of commands, features and objects.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdHoleObjClass = kCdClsHole;
constexpr int kCdHoleRevision = 0;
// The kind of a plain hole (what the hole commands make unless they say).
constexpr int kCdHoleKindPlain = 1;

// The stored record of class 147, revision 0 (16 bytes).
struct JsCdHole {
  int32_t kind;     // the hole's kind (1 a plain hole)
  int32_t feature;  // the hole feature that made it (methods 63 and 68), -1 none
  int32_t pattern;  // the pattern instance it is (CdHoleGetPtn), -1 none
  int32_t number;   // its number among its feature's holes (from 1), -1 none
};
static_assert(offsetof(JsCdHole, feature) == 4 && offsetof(JsCdHole, pattern) == 8 && sizeof(JsCdHole) == 16,
              "the stored hole");

// Adds a hole object of that kind, feature, pattern instance and number to
// the active bin; *out := its handle ({-1} on failure). 1 (logged) for a
// null output, a kind below 0, a feature that is neither -1 nor a feature,
// or a pattern or number below -1; 1 when the add fails. Nothing added on
// failure.
TARVO_DB_API int CdHoleCreate(int kind, int feature, int pattern, int number, JsObjHandle* out);
// *pattern := -1 and 0 for an object that is no hole object (silent);
// otherwise *pattern := its pattern instance, 0. 1 (logged) for a null
// argument.
TARVO_DB_API int CdHoleGetPtn(JsObjHandle* hole, int* pattern);
// Non-zero when the command (a template name) is a hole command: names
// beginning "FtHoleMain" (1), "FtAssemHole" (3), "CdHolePlug" (2),
// "FtHoleAsgn" (1) or "FtTwkHole" (1), the value given; else 0 (also for
// null).
TARVO_DB_API int IsHoleCmd(const char* command);
// 1 when the object (an index) is a feature whose template can be read and
// names a hole command, else 0.
TARVO_DB_API int IsHoleFtr(int object);
// The hole test of a feature or document object (an index): a hole feature
// answers its own index; a hole object its feature when that is a hole
// feature; any other object its feature (method 63) when that is a hole
// feature. 0 for anything else; -1 for an index naming no live object. The
// other two words are kept for the callers and not read.
TARVO_DB_API int CdObjIsHole2(int object, int a, int b);

// The registrar of class 147.
TARVO_DB_API void CdHoleClassSetup();
