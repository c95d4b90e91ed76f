#pragma once
// The pin object (class 184): the half-edges of a block's point-index mesh
// kept in an integer-array object (three words a half-edge: next, twin,
// node) behind a small record of their count and the array's index.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "block/YePin.h"
#include "om/OmTypes.h"

constexpr int kCdPinClass = 184;
constexpr int kCdPinRev = 0;    // record revision
constexpr int kCdPinBytes = 8;  // the stored record

// Record of class 184, revision 0.
struct JsCdPin {
  int32_t count;  // half-edges
  int32_t edges;  // the integer-array object (class 10) of 3 x count words; -1 none
};
static_assert(sizeof(JsCdPin) == kCdPinBytes && offsetof(JsCdPin, edges) == 4, "the pin record");

// Makes the integer array of pin's half-edges (copied) and a pin object
// naming it in the active document; *out its handle. 1 for a null out
// (logged), more half-edges than an array can hold (logged), or a refused
// add: nothing is left behind (the array deleted again), *out untouched.
TARVO_DB_API int CdPinCreate(const JK::PIN& pin, JsObjHandle* out);
// The half-edge count, or the index of the array object, of pin object
// pinIdx in the active bin. 1 when pinIdx names no class-184 object (logged
// by the object manager), *n / *idx untouched.
TARVO_DB_API int CdPinGetNumEdge(int pinIdx, int* n);
TARVO_DB_API int CdPinGetIdxEdge(int pinIdx, int* idx);

// The registrar of class 184: record size, dump, remap after a copy, the
// network message to the array, the class name and the display stub.
TARVO_DB_API void CdPinClassSetup();
