#pragma once
// The trace vertex (class 134): the point where two source curves of a 2D
// sketch cross, or a point of one of them, with its parameter on each, and
// its regeneration when the sources change.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdTrcvtxClass = kCdClsTrcvtx;
constexpr int kCdTrcvtxRevision = 0;

// Crossing codes of a source curve: its start point, its end point; 0 or
// more numbers the crossings of the two curves along it (0 the first by
// parameter), or, with one curve, keeps the point at the stored parameter.
constexpr int kCdTrcCodeStart = -1;
constexpr int kCdTrcCodeEnd = -2;

// The stored record (revision 0, 104 bytes; no revise handler).
struct JsCdTrcvtx {
  double p[2];         // the point in the sketch plane
  double t1;           // its parameter on the first source curve
  double t2;           // its parameter on the second source curve
  uint8_t zero32[32];  // zero
  int32_t crv1;        // first source curve (below 1: none)
  int32_t crv2;        // second source curve (below 1: none)
  int32_t code1;       // crossing code on the first curve
  int32_t code2;       // crossing code on the second curve
  uint8_t zero80[16];  // zero
  int8_t valid;        // 1 at creation, 0 once the vertex can no longer be traced
  uint8_t zero97[7];   // zero
};
static_assert(sizeof(JsCdTrcvtx) == 104, "a trace vertex record is 104 bytes");
static_assert(offsetof(JsCdTrcvtx, crv1) == 64 && offsetof(JsCdTrcvtx, valid) == 96, "trace vertex fields");

// The data of a trace vertex as its operations read and write it.
struct JsCdTrcvtxData {
  double p[2];    // point x, y
  double t1;      // parameter on the first curve
  double t2;      // parameter on the second curve
  int32_t crv1;   // first source curve
  int32_t crv2;   // second source curve
  int32_t code1;  // crossing code on the first curve
  int32_t code2;  // crossing code on the second curve
  int32_t valid;  // valid flag: read as a word, written from its low byte
};

// Adds a trace vertex to the active bin from the data, valid 1. 1 without
// adding anything (logged) when a source curve of 1 or more has a code
// below -2; else the object manager's status and *out the new object (a
// failure adds nothing).
TARVO_DB_API int CdTrcvtxCreate(const JsCdTrcvtxData* data, JsObjHandle* out);
// The vertex's fields. 1 for another class (reported).
TARVO_DB_API int CdTrcvtxDataGet(JsObjHandle* h, JsCdTrcvtxData* out);
// Stores the fields. 1 for another class or a failed touch (unchanged).
TARVO_DB_API int CdTrcvtxDataSet(JsObjHandle* h, const JsCdTrcvtxData* data);
// The regeneration callback (a method-11 traversal callback; msg->arg1 the
// JsCdTrcRegen of classes/CdTrcedg.h): another class 0; no source curve 1;
// a vertex whose curves are alive is recomputed (mode 1: only when a curve
// carries flag 4; a mode other than 0 and 1 gives 1); one whose curve is
// gone is marked invalid and appended to the request's list. A null request
// or list gives 1 (logged).
TARVO_DB_API int CdRegenTrcvtx(JsObjHandle* h, JsObjMsg* msg);
// The registrar: revision 0 of 104 bytes, no revise handler, and the
// handlers of class 134.
TARVO_DB_API void CdTrcvtxClassSetup();
