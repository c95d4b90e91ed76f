// The application base's alert file.
#include "base/BaseErr.h"

int ApBaseErrID() { return JkErrFileBase("Base.ALERT"); }
