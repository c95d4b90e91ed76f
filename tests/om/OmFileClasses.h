#pragma once
// Record classes of the object-file, stream and copy tests, and of the
// object-file fuzzer that loads the files those tests save. Kept free of
// GoogleTest so the fuzz build compiles OmFileClasses.cpp as it stands.
#include <cstdint>
#include <string>
#include <vector>

#include "om/OmTypes.h"

namespace omtest {

// Class ids of these tests (apart from the ones other manager tests use).
constexpr int kRawClass = 440;     // raw 24-byte record
constexpr int kIoClass = 441;      // record moved by its own reader/writer
constexpr int kReviseClass = 442;  // revision 2 with an upgrade from revision 1
constexpr int kFrozenClass = 443;  // revision 255: never upgraded
constexpr int kFloatClass = 444;   // float array through OmFloatIo
constexpr int kNetClass = 445;     // record with a stored index, for copies

struct RawRec {
  int32_t a;
  int32_t b;
  double c;
  int32_t d;
  int32_t e;
};
static_assert(sizeof(RawRec) == 24);

struct IoRec {
  double x;
  double y;
  int32_t n;
  int16_t s;
  char c;
  char pad;
  JsOmName name;
  JsUid uid;
  char text[20];
};

// Record of the copy class: a stored index, a second one, an identifier.
struct NetRec {
  int32_t ref;
  int32_t other;
  JsUid uid;
};

extern std::vector<std::string> gEvents;  // calls reaching the revise class
extern int gFrozenRevises;                // revise calls of the revision-255 class

// Registers the revise class at revision 1 (no upgrade) or 2.
void RegisterReviseClass(int revision);

// Registers the test classes (their current revisions as the tests expect
// them at the start: the revise class at 2).
void RegisterClasses();

}  // namespace omtest
