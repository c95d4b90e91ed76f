// The document system's alert file, found once and kept by the core.
#include "ds/DsErr.h"

int DsErrID() { return JkErrFileBase("Ds.ALERT"); }
