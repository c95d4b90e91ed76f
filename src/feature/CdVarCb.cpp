// The variable-value callbacks of the expression evaluator: a name is the
// equation of that name in the look-up scope (the host of the running
// look-up, else the active target, else the active bin).
#include "feature/CdVarCb.h"

#include "common/DbMsg.h"
#include "feature/CdEqInt.h"
#include "feature/CdVar.h"

using namespace Halvern::Tarvo::Db::Eq;

int CdVarGetNumVal(const char* name, double* value) {
  if (!value) return 1;
  *value = 0.0;
  try {
    FtrGlobalScope flag;
    const int idx = FindEqIdx(name);
    if (idx < 1) return 1;
    JsObjHandle eq{idx, nullptr, 0};
    return CdEqGetVal(&eq, value) != 0 ? 1 : 0;
  } catch (...) {
    return 1;
  }
}

int CdVarGetValObj(const char* name, int* obj) {
  if (!obj) return 1;
  *obj = -1;
  try {
    FtrGlobalScope flag;
    const int idx = FindEqIdx(name);
    if (idx < 1) return 1;
    *obj = idx;
    return 0;
  } catch (...) {
    return 1;
  }
}
