// The solver layer's alert file, found once and kept by the core.
#include "cons/ConsErr.h"

int ConsErrID() { return JkErrFileBase("Cons.ALERT"); }
