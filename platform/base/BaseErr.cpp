// The application base's alert file, found once and kept by the core.
#include "base/BaseErr.h"

int ApBaseErrID() { return JkErrFileBase("Base.ALERT"); }
