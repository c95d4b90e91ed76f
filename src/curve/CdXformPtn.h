#pragma once
// Stepping through the instances of linear and circular patterns: one
// placement and one instance code per call, optionally nested inside an
// outer pattern (JgCdPtnPtnMat, JgCdPtnPtnCode).
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"

// A linear pattern: two directions with their spacings and counts.
struct JsCdPtnLin {
  double dir1[3];  // first direction
  double dir2[3];  // second direction
  double space1;   // spacing along the first direction
  double space2;   // spacing along the second direction
  int32_t count1;  // instances along the first direction, 1 to kCdPtnMaxCount
  int32_t count2;  // instances along the second direction, 1 to kCdPtnMaxCount
  int32_t rev1;    // non-zero: the first direction is reversed
  int32_t rev2;    // non-zero: the second direction is reversed
};
static_assert(sizeof(JsCdPtnLin) == 80, "a linear pattern record is 80 bytes");

// A circular pattern: instances turned about an axis by a fixed angle.
struct JsCdPtnCir {
  double origin[3];  // a point of the axis
  double dir[3];     // the axis direction
  double step;       // the angle between instances, degrees
  int32_t count;     // instances, 1 to kCdPtnMaxCount
  int32_t rev;       // non-zero: the axis direction is negated
};
static_assert(sizeof(JsCdPtnCir) == 64, "a circular pattern record is 64 bytes");

// The most instances along one direction; a larger count is refused with
// error kCdPtnErrCount (logged with the limit).
constexpr int kCdPtnMaxCount = 10000;
constexpr int kCdPtnErrCount = 90;

// The next instance of a linear pattern. With *first set the counters
// start (the column at -1 inside a nested pattern, JgCdPtnPtnCode non-zero,
// so the unmoved place is an instance there; else at 0) and *first is
// cleared. *out := the instance's translation, *code := column x 10000 +
// row. 0 while instances remain; 1 when the pattern is done, for a count
// above kCdPtnMaxCount (error 90) and for a count below 1 (which would never
// end) or a null argument (logged); *out and *code are then unchanged.
TARVO_DB_API int CdXformLin(int* column, int* row, const JsCdPtnLin* ptn, int* first, JsMat3* out, int* code);
// CdXformLin with counters of its own (one linear pattern at a time);
// *out := JgCdPtnPtnMat x the instance, *code := the instance code +
// JgCdPtnPtnCode. CdXformLin's status.
TARVO_DB_API int CdXformPtnLin(const JsCdPtnLin* ptn, int* first, JsMat3* out, int* code);

// The next instance of a circular pattern: the turn by step x counter
// degrees about the axis through origin (the direction negated when
// reversed), *code := counter x 10000. The counter starts as CdXformLin's
// column does. 0 while instances remain; 1 when done, refused (as
// CdXformLin) or when the rotation cannot be built (zero axis, logged).
TARVO_DB_API int CdXformCir(int* step, const JsCdPtnCir* ptn, int* first, JsMat3* out, int* code);
// CdXformCir with a counter of its own (one circular pattern at a time);
// *out := JgCdPtnPtnMat x the instance, *code += JgCdPtnPtnCode as in
// CdXformPtnLin. CdXformCir's status.
TARVO_DB_API int CdXformPtnCir(const JsCdPtnCir* ptn, int* first, JsMat3* out, int* code);
