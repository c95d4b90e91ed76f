// Reading and setting an object's placement matrix.
#include "access/CdObjMat.h"

#include "access/CdAccessState.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "disp/DispMatrix.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kMsgGetMat = 23;
constexpr int kMsgSetMat = 69;
constexpr int kVarPosMat = 120;

int OwnMat(int index, JsMat3* mat) {
  JsObjHandle h{index, nullptr, 0};
  JsObjMsg m;
  ObjMsgMake(&m, kMsgGetMat, nullptr, mat);
  return ObjMsgSend(&h, &m);
}
}  // namespace

int CdObjGetMat(int index, JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdObjGetMat");
  *mat = JgIdentMat3;
  if (index < 1) return 0;
  try {
    const int st = OwnMat(index, mat);
    if (st != 0 || JgCdTmpMatIgnore) return st;
    int32_t pos = -1;
    if (CdObjVarGetIdx(index, kVarPosMat, &pos) != 0 || pos < 1) return 0;
    JsMat3 m2 = JgIdentMat3;
    const int st2 = OwnMat(pos, &m2);
    if (st2 == 0) {
      const JsMat3 own = *mat;
      diMultMat(&m2, &own, mat);
    }
    return st2;
  } catch (...) {
    return DbErrCaught("CdObjGetMat");
  }
}

int CdObjSetMat(JsObjHandle* h, const JsMat3* mat) {
  if (!h || !mat) return DbErrLog(kDbErrNullArg, "CdObjSetMat");
  JsObjMsg m;
  ObjMsgMake(&m, kMsgSetMat, mat, nullptr);
  return ObjMsgSend(h, &m);
}
