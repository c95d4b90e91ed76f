// The display layers' shared alert file, found once and kept by the core.
#include "gl/GlErr.h"

int GlDispErrID() { return JkErrFileBase("Disp.ALERT"); }
