// The display layers' alert file.
#include "gl/GlErr.h"

int GlDispErrID() { return JkErrFileBase("Disp.ALERT"); }
