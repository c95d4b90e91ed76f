#pragma once
// Internal: a dimension evaluated the way its picks see it (evaluation mode
// 3, the element lists kept; types -4 and -11 as 43 and 75), shared by the
// hit tests and the measured geometry of a picked item.
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::DmEval {

// The evaluated dimension, released on every way out.
struct Evaluated {
  JsDimInfo info{};
  JsDimOut out{};
  JsDimAttr at{};
  Evaluated() = default;
  Evaluated(const Evaluated&) = delete;
  Evaluated& operator=(const Evaluated&) = delete;
  ~Evaluated() {
    dmFreeDimInfo(&info);
    dmFreeDimOut(&out);
  }
};

// Reads the dimension of the active bin (CdDimGet mode 0, CdDimGetAt) and
// evaluates it for picking into e. 0; 1 when a read or the evaluation
// fails.
int EvalForPick(JsObjHandle* dim, Evaluated* e);

}  // namespace Halvern::Tarvo::Db::DmEval
