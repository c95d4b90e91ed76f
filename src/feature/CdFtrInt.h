#pragma once
// Internal to the folder: the feature record of a handle or an index, for
// the feature and hole code.
#include "feature/CdFtr.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::Ftr {

// The record of a live feature; null otherwise (quiet: nothing logged,
// else the class check's report).
const JsCdFtr* FtrOf(JsObjHandle* h, bool quiet);
// The same by index (null below 1, quietly).
const JsCdFtr* FtrOfIdx(int index, bool quiet);

}  // namespace Halvern::Tarvo::Db::Ftr
