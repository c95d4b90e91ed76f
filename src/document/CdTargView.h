#pragma once
// The target view of a document (class 13, object 3 of the slot-0 bin): the
// view that goes with the target data.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdTargViewClass = kCdClsTargView;
constexpr int kCdTargViewIdx = 3;

// The target-view record (184 bytes): word 0 255, word 2 1 by default, a
// 3-by-4 matrix of doubles, then eighteen floats.
struct JsCdTargView {
  int32_t w[4];
  double m[12];
  float f[18];
};
static_assert(sizeof(JsCdTargView) == 184, "a target-view record is 184 bytes");
static_assert(offsetof(JsCdTargView, m) == 16 && offsetof(JsCdTargView, f) == 112, "target-view layout");

// The default record new target views start from.
extern TARVO_DB_API const JsCdTargView JgCdTargViewDefault;

// Object idx of bin when it is of class 13 with at least minSize bytes: 0
// and *out the record; otherwise 1 (*out null).
TARVO_DB_API int CdTargViewGet(JsObjBin* bin, int idx, int minSize, JsCdTargView** out);
// Adds the default target view at index 3 of the slot-0 bin unless object 3
// is one already (undo and escape polling off, the active bin restored); 1
// with error 37 when it cannot be added.
TARVO_DB_API int CdTargViewCreate();
