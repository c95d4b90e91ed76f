#include "table/TopoErr.h"

#include "core/JkMsg.h"
#include "table/TopoInit.h"

void TopoErrLog(int number, const char* detail) { JkErrLogNum(JkTopoErrID(), number, detail, 0); }
