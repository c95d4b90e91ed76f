// The topology module's alert helper: every fault the kernel detects is
// logged here once, against "Topo.ALERT".
#include "table/TopoErr.h"

#include "common/DbMsg.h"
#include "table/TopoInit.h"

int TopoErrLog(int number, const char* detail) { return DbModErrLog(JkTopoErrID(), number, detail); }

int TopoErrCaught(const char* op) { return DbModErrCaught(JkTopoErrID(), TOPO_ERR_INTERNAL, TOPO_ERR_NO_MEMORY, op); }
