#pragma once
// The trace object (class 133): a chain of curve pieces of a 2D sketch, owning
// its trace vertices, its trace edges and optionally offset geometry, drawn,
// picked and gathered as the curves it shows.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "curve/CdCrvRec.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdTraceClass = kCdClsTrace;
constexpr int kCdTraceRevision = 1;

// The stored record (revision 1, 96 bytes; revision 0 had the same bytes and
// no unique id). No reader/writer of its own.
struct JsCdTrace {
  int32_t regenTime;   // last regeneration time (JkTime)
  int32_t parent;      // parent index (methods 33, 36), -1 none
  int32_t vtxGrp;      // group of trace vertices (class 134), -1 none
  int32_t edgGrp;      // group of trace edges (class 135), -1 none
  int32_t offGrp;      // group of offset geometry (class 69), 0 none
  uint8_t zero20[16];  // zero
  JsUid uid;           // unique id (method 15)
  double offDist;      // offset distance
  uint8_t zero56[24];  // zero
  JsWireAt at;         // colour code, line type, line width, display mode
  uint8_t layer;       // layer
  uint8_t layer2;      // second attribute byte (method 35)
  int8_t offOption;    // non-zero: the offset geometry is drawn, picked and gathered
  int8_t offOnly;      // with offOption: the trace edges are left out
  uint8_t offThird;    // third offset setting, stored and handed back only
  uint8_t zero89[7];   // zero
};
static_assert(sizeof(JsCdTrace) == 96, "a trace record is 96 bytes");
static_assert(offsetof(JsCdTrace, uid) == 36 && offsetof(JsCdTrace, offDist) == 48, "trace identifier, offset");
static_assert(offsetof(JsCdTrace, at) == 80 && offsetof(JsCdTrace, offOption) == 86, "trace attributes");

// Adds an empty trace to the active bin: the time now, no parent, no groups,
// the trace look JgCdTraceAt on the active layer. The object manager's
// status, *out the new object; a failure adds nothing.
TARVO_DB_API int CdTraceCreate(JsObjHandle* out);
// The offset option and offset-only flag (sign-extended), the third
// setting (zero-extended) and the distance; each out may be null. 1 for
// another class (reported).
TARVO_DB_API int CdTraceGetOffInfo(int index, int* option, int* offsetOnly, int* third, double* distance);
// Stores the four offset values. 1 for another class or a failed touch
// (unchanged).
TARVO_DB_API int CdTraceSetOffInfo(int index, uint8_t option, uint8_t offsetOnly, uint8_t third, double distance);
// The indices of the trace's valid edges in a new JkMemAlloc array the
// caller frees (count 0 and null when there is none). 1 for another class
// (reported) or when an edge cannot be read; 1 (Db 9012, logged) while the
// drawing tables' trace services are not installed.
TARVO_DB_API int CdTraceGetVldEdg(int index, int* count, int** edges);
// Appends the NURBS forms of the trace's curves (its edge pieces unless the
// offset option and offset-only flag are both set, then the offset geometry
// with the option) to the caller's JkMemAlloc array of *count records,
// growing it; word 0 the curve, word 5 the object that gave it. Another
// class gives nothing and 0. On a failure the caller's array and count are
// unchanged, what was collected is freed, and 1.
TARVO_DB_API int CdTraceGetCrvs(JsObjHandle* h, int* count, JsCdCrvRec** array);
// The revise handler: a revision-0 record gets a new unique id, revision
// 1, the two lowest head flags set and the head's first two words cleared;
// revision 1 or above is left. 1 when the header is short (logged).
TARVO_DB_API int CdTraceRevise(intptr_t unused, JsOmObj* head);
// The registrar: revision 1 of 96 bytes with CdTraceRevise, and the
// handlers of class 133.
TARVO_DB_API void CdClass133Setup();
