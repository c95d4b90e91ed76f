// Start-up and settings of the tessellation module.
#include "tess/TessInit.h"

#include "core/JkConfig.h"
#include "common/DbModFiles.h"
#include "common/DbMsg.h"
#include "tess/TessErr.h"

int JgApplTriMethod = 0;
int JgApplStlVerify = 0;
int JgApplStockLoad = 0;
int JgApplIndicateVerifyOn = 0;
int JgApplStlFix = 0;
int JgFacetUseQuad = 0;
int JgStlPrtNum = 0;
int JgCrtStlPrt = 0;
double JgFacetFaceTolFrac = 0.0;

namespace {
int gErrBase = 0;
const int gMsgBase = 0;  // the module loads no message file

int JkTessGlobalInit(int, int) {
  JkTessGlobalRepeat();
  return JkTessCfgInit();
}
}  // namespace

int JkTessInit(int, int) {
  if (DbModFilesLoad("Tess.ALERT", &gErrBase, nullptr, nullptr) != 0) return 1;
  return JkTessGlobalInit(0, 0);
}

int JkTessErrID() { return gErrBase; }
int JkTessMsgID() { return gMsgBase; }

int JkTessCfgInit() {
  JgFacetFaceTolFrac = 1.0;
  double v = 0.0;
  // A comparison with NaN is false, so a value that does not compare is
  // refused with the out-of-range ones.
  const int st = JkConfigVal("Jk.FacetFaceTolFrac", &v);
  if (st == 0 && v >= 0.01 && v <= 100.0) JgFacetFaceTolFrac = v;
  return st == kJkConfigReadFailed ? 1 : 0;  // a read that failed is not a key left unset
}

int JkTessGlobalRepeat() {
  JgApplTriMethod = 1;
  JgApplStlVerify = 0;
  JgApplStockLoad = 0;
  JgApplIndicateVerifyOn = 0;
  JgApplStlFix = 0;
  JgFacetUseQuad = 0;
  JgStlPrtNum = 0;
  JgCrtStlPrt = 0;
  return 0;
}

int TessErrLog(int number, const char* detail) { return DbModErrLog(gErrBase, number, detail); }

int TessErrCaught(const char* op) { return DbModErrCaught(gErrBase, TESS_ERR_INTERNAL, TESS_ERR_NO_MEMORY, op); }
