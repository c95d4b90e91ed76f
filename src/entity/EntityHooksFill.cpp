// The small object classes' fills of the hooks lower folders call: the
// creation of a matrix object (class 94) for the object access layer.
#include "entity/EntityHooksFill.h"

#include "access/AccessHooks.h"
#include "common/DbHookFill.h"
#include "entity/CdMat.h"

namespace {

// A matrix object holding mat, defined by the input-data object dataIndex
// (-1 none), in the active bin.
int MatCreate(const JsMat3* mat, int dataIndex, int* index) {
  if (!mat || !index) return 1;
  JsMat3 frame = *mat;
  JsObjHandle h{-1, nullptr, 0};
  if (int st = CdMatCreate(&frame, dataIndex, &h)) return st;
  *index = h.idx;
  return 0;
}

}  // namespace

void EntityHooksFill() { DbHookFill(JgDbObjCalls.matCreate, MatCreate); }
