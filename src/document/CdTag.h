#pragma once
// Tag objects (class 101): a numbered marker attached to an object, with a
// point and an optional marker text.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdTagClass = kCdClsTag;

// The tag record (revision 0, 56 bytes). A tag with an empty text is not drawn.
struct JsCdTag {
  double p[3];
  int32_t pent;    // parametric-entity index
  int32_t obj;     // the tagged object
  int32_t number;  // not negative
  char text[20];
};
static_assert(sizeof(JsCdTag) == 56, "a tag record is 56 bytes");
static_assert(offsetof(JsCdTag, pent) == 24 && offsetof(JsCdTag, text) == 36, "tag layout");

// Adds a tag of the number to the active bin, regenerates it unless
// noRegen, and attaches it to the tagged object; *out the tag. A negative
// number raises error 72 and adds nothing; a failed regeneration or
// attachment removes the tag again (1).
TARVO_DB_API int CdTagCreate(int pent, int tagged, int number, int noRegen, JsObjHandle* out);
// The tag number, or -1 for an object that is not a tag.
TARVO_DB_API int CdTagGetId(JsObjHandle* h);
// The number of the tag attached to object idx of the active bin: 0, -1
// when it has none (number untouched), 1 on failure.
TARVO_DB_API int CdTagGet(int idx, int* number);

// The registrar of class 101.
TARVO_DB_API void CdTagClassSetup();
