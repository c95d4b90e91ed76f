// The dimension module's units.
#include "dimeval/DimUnit.h"

#include "core/JkStr.h"
#include "dimeval/DimenErr.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"

namespace {
// Module codes of the application's length and angle codes 0 to 10.
constexpr int kModuleCode[11] = {0, 1, 2, 3, 5, 6, 7, 11, 8, 9, 4};
}  // namespace

int dmUnitSet(int code, double factor, const char* name, double scale) {
  try {
    if (!name) return DimenErrLog(kDimenErrNullArg, "dmUnitSet");
    YeDimenPriVars* p = dmPriVarsGet(JgOm);
    if (code == 8 || code == 9) {
      p->angCode = kModuleCode[code];
      p->angFactor = factor;
      JkStrCpy(p->angName, name, sizeof(p->angName));
    } else {
      if (code >= 0 && code <= 10) p->linCode = kModuleCode[code];
      p->linFactor = factor;
      JkStrCpy(p->linName, name, sizeof(p->linName));
    }
    p->scale = scale;
    return 0;
  } catch (...) {
    return DimenErrCaught("dmUnitSet");
  }
}
