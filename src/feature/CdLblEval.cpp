// Evaluation of topological labels.
#include "feature/CdLblEval.h"

#include "common/DbMsg.h"

int JgInexactLastFtr = 0;

namespace {
constexpr int kLblEvalReset = -777;
}  // namespace

int CdLblEval(int path, const int*, JsObjHandle*) {
  if (path == kLblEvalReset) {
    JgInexactLastFtr = 0;
    return 0;
  }
  return DbErrLog(kDbErrLblEval, "CdLblEval");
}
