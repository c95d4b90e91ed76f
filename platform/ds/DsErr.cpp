// The document system's alert file.
#include "ds/DsErr.h"

int DsErrID() { return JkErrFileBase("Ds.ALERT"); }
