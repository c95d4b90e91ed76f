// The base of the core's tools error set.
#include "core/JkTools.h"

#include "core/JkMsg.h"

int JkToolsErrID() { return JkErrFileBase("Tools.ALERT"); }
