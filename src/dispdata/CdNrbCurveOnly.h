#pragma once
// The curve of a profile-curve entry's source object, kept only when the
// object's geometry is a curve (the geometry layer's curve hook).
#include <cstdint>

#include "DbApi.h"

struct JsNurbCurv;

// A profile-curve entry as the geometry layer hands it to its curve hook:
// the curve the entry owns and the index of its source object (its sixth
// word where pointers are four bytes). Holds a pointer: not a stored form.
struct JsCdCrvEntry {
  JsNurbCurv* crv;   // the entry's curve, owned by the entry (null none)
  int32_t words[4];  // the entry's own words, not read here
  int32_t srcIdx;    // index of the source object in the target's bin, negative none
  int32_t tail[4];   // the entry's further words, not read here
};

// For an entry with a source (srcIdx 0 or more): the target activated and
// the source's NURBS geometry fetched as a copy (CdNrbGet with the selector
// as its placement kind); a curve (kind 1) goes into the entry's crv and 0
// is answered; any other geometry is freed whole and 1 answered (crv left).
// An entry without a source answers 0 at once. word is not read. 1 (logged)
// for a null entry; the activation's or the fetch's failure as it is.
TARVO_DB_API int CdNrbGetCurveOnly(void* entry, int word, int selector);
