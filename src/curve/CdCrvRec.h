#pragma once
// The entries of a curve gathering: one 40-byte record per curve a 2D sketch,
// a trace or another collector hands on, the curve owned by the array that
// holds the record, and the release of such an array.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "geom/GeomRecords.h"

// One gathered curve (40 bytes). The words are four bytes each; the curve
// pointer takes words 0 and 1.
struct JsCdCrvRec {
  JsNurbCurv* curve;  // words 0-1: the curve, owned by the array's owner (JkCrvFree)
  int32_t word2[3];   // words 2-4: the producer's, 0 unless it says otherwise
  int32_t object;     // word 5: the index of the object that gave the curve
  int32_t word6[4];   // words 6-9: the producer's, 0 unless it says otherwise
};
static_assert(sizeof(JsCdCrvRec) == 40, "a gathered curve record is 40 bytes");
static_assert(offsetof(JsCdCrvRec, object) == 20, "word 5 holds the object");

// Frees the curve of each of the count records (its arrays unless borrowed,
// then the curve record) and sets it to null; the array itself stays. 0.
TARVO_DB_API int CdCrvRecFreeCurves(JsCdCrvRec* recs, int count);
