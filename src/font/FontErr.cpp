// The font module's alert helper.
#include "font/FontErr.h"

#include "common/DbMsg.h"
#include "font/FontInit.h"

int FnErrLog(int n, const char* detail) { return DbModErrLog(fnErrBaseGet(), n, detail); }
