// Evaluation of topological labels.
#include "feature/CdLblEval.h"

#include "common/DbMsg.h"
#include "feature/LblMgr.h"

// Hands a label to CdLblFind, exactly by default or loosely by flag, and wraps the index found in
// an object handle; the reset code clears the shared inexact-match flag instead.
int JgInexactLastFtr = 0;

namespace {
constexpr int kLblEvalReset = -777;
}  // namespace

int CdLblEvalUtil(int, const int* label, int flags, JsObjHandle* out) {
  if (!label || !out) return DbErrLog(kDbErrNullArg, "CdLblEval");
  int index = -1;
  const int st = CdLblFind(label, (flags & kLblEvalLoose) != 0 ? 1 : 0, &index);
  // Status 1 passes on without a log entry here; other nonzero ones are logged.
  if (st == 1) return 1;
  if (st != 0) return DbErrLog(kDbErrLblEval, "CdLblEval");
  *out = JsObjHandle{index, nullptr, 0};
  return 0;
}

int CdLblEval(int path, const int* label, JsObjHandle* out) {
  if (path == kLblEvalReset) {
    JgInexactLastFtr = 0;
    return 0;
  }
  return CdLblEvalUtil(path, label, 0, out);
}
