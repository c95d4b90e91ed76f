#pragma once
// The part graphics attribute record (class 124): 688 bytes of host
// settings named after the part with "@CGAT", and the library's template
// JgCdCgAt from which new records are made.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdCgatClass = kCdClsCgat;
constexpr int kCdCgatBytes = 688;
// The suffix of a record's name.
constexpr char kCdCgatSuffix[] = "@CGAT";

// The 688-byte block: the name, a text, and host settings the library
// stores, copies and initialises.
struct JsCdCgAt {
  char name[32];         // the part's name followed by "@CGAT"
  char text[256];        // empty in a new part's record
  uint8_t opaque0[320];  // host settings, zero in the template
  int32_t word608;       // host setting, 400 in the template
  int32_t word612;       // host setting, 500 in the template
  uint8_t opaque1[32];   // host settings, zero in the template
  uint8_t bytes648[4];   // the third is cleared in a new part's record
  uint8_t bytes652[4];   // host settings
  uint8_t rgb[3];        // host colour bytes
  uint8_t opaque2[15];   // host settings, zero in the template
  uint16_t word674;      // host setting, 0x0100 in the template
  uint8_t opaque3[12];   // host settings, zero in the template
};
static_assert(sizeof(JsCdCgAt) == kCdCgatBytes, "the rendering attribute record is 688 bytes");
static_assert(offsetof(JsCdCgAt, word608) == 608 && offsetof(JsCdCgAt, bytes648) == 648 &&
                  offsetof(JsCdCgAt, rgb) == 656 && offsetof(JsCdCgAt, word674) == 674,
              "rendering attribute fields at their places");
// The template: filled at start-up, loaded from the active part's record.
extern TARVO_DB_API JsCdCgAt JgCdCgAt;

// Adds a class-124 object whose record is a copy of the 688 bytes. 1 on a
// null argument or a failed add; *out the new object.
TARVO_DB_API int CdCgatCreate(const void* record, JsObjHandle* out);
// Copies the 688 bytes out; 1 for a wrong class or a null record.
TARVO_DB_API int CdCgatGet(JsObjHandle* h, void* record);
// Marks changed, then copies the 688 bytes in; 1 for a wrong class, a null
// record or a refused touch (nothing written).
TARVO_DB_API int CdCgatSet(JsObjHandle* h, const void* record);
// A part's record from the template, named after the part: at most 31
// characters of the name kept as "@CGAT" replaces its last five past 26.
// The template's name, text and byte 650 are restored on every way out.
// 0 with *index the new object, or 1 (*index -1).
TARVO_DB_API int CdCgatCreateForPart(const char* partName, int* index);

// The registrar: messages 0, 1, 9 and 32.
TARVO_DB_API void CdCgatClassSetup();
