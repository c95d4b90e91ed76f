#pragma once
// Internal to the folder: a pick-list entry's own placement carried into
// the current transforms for the length of a scope.
#include "access/CdMatrix.h"
#include "access/CdXformGet.h"
#include "core/JsGeom.h"
#include "geom/GeomXform.h"

namespace Halvern::Tarvo::Db {

// (transform 3) x placement x (transform 1) pushed when the placement is
// to be applied (its identity flag clear), popped at the scope's end.
class PickListOwnMat {
 public:
  explicit PickListOwnMat(const JsMat3* mat) {
    if (!mat || mat->ident) return;
    JsMat3 l3 = JgIdentMat3, l1 = JgIdentMat3, t = JgIdentMat3, out = JgIdentMat3;
    if (CdXformGet(3, &l3) != 0 || CdXformGet(1, &l1) != 0) return;
    if (JkMat3Mult(&l3, mat, &t) != 0 || JkMat3Mult(&t, &l1, &out) != 0) return;
    pushed_ = CdPushMat(&out) == 0;
  }
  ~PickListOwnMat() {
    if (pushed_) CdPopMat();
  }
  PickListOwnMat(const PickListOwnMat&) = delete;
  PickListOwnMat& operator=(const PickListOwnMat&) = delete;

 private:
  bool pushed_ = false;  // a matrix was pushed and is popped at the end
};

}  // namespace Halvern::Tarvo::Db
