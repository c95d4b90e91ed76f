// The dimension module's alert helpers, over "Dimen.ALERT".
#include "dimeval/DimenErr.h"

#include "common/DbMsg.h"
#include "dimeval/DimenInit.h"

int DimenErrLog(int n, const char* detail) { return DbModErrLog(JkDimenErrID(), n, detail); }

int DimenErrCaught(const char* op) { return DbModErrCaught(JkDimenErrID(), kDimenErrInternal, kDimenErrNoMemory, op); }
