#pragma once
// The chain object (class 68): a numbered label linked under a curve, drawn
// as "<word> <number>" at a point near the curve's start or end.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdChainClass = kCdClsChain;
constexpr int kCdChainRevision = 0;
constexpr int kCdChainNone = -1;  // CdChainGet: the object carries no chain

// The stored record (revision 0, 64 bytes, stored as it stands).
struct JsCdChain {
  double pos[3];    // the label position (computed by method 39)
  int32_t pent;     // the pent index given at creation (method 57)
  int32_t curve;    // the curve that carries the chain
  int32_t number;   // the chain number, 0 or more
  int8_t atStart;   // non-zero: the label near the curve's start, 0 near its end
  char text[20];    // the label text, zero-terminated (at most 19 characters)
  uint8_t zero[7];  // zero
};
static_assert(sizeof(JsCdChain) == 64, "a chain record is 64 bytes");
static_assert(offsetof(JsCdChain, pent) == 24 && offsetof(JsCdChain, atStart) == 36, "chain words");
static_assert(offsetof(JsCdChain, text) == 37, "chain text");

// The creation input.
struct JsCdChainIn {
  int32_t pent;    // the pent index
  int32_t curve;   // the curve that carries the chain
  int32_t number;  // the chain number (negative refused)
  int8_t atStart;  // the end switch
};

// Adds a chain, computes its label and links it under the curve. A negative
// number: error 71, 1, nothing added. Any later failure: 1 and the chain
// deleted again (no half-made chain stays).
TARVO_DB_API int CdChainCreate(const JsCdChainIn* in, int* index);
// The chain under the object: its number and end switch, 0; kCdChainNone
// when it has none; 1 when the look-up or the chain fails.
TARVO_DB_API int CdChainGet(int index, int* number, int* atStart);

// The registrar: revision 0 of 64 bytes, methods 0, 1, 2, 6/117, 9, 39, 57, 77.
TARVO_DB_API void CdClass68Setup();
