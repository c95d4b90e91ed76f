// The topology module's alert helper: every fault the kernel detects is
// logged here once, against "Topo.ALERT".
#include "table/TopoErr.h"

#include "core/JkMsg.h"
#include "table/TopoInit.h"

int TopoErrLog(int number, const char* detail) {
  JkErrLogNum(JkTopoErrID(), number, detail ? detail : "", 0);
  return 1;
}
