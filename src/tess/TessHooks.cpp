// The hooks of triangulation's facetting (TessHooks.h).
#include "tess/TessHooks.h"

int (*JkDbMdlInqName)() = nullptr;
int (*JkDbMdlPrompt)() = nullptr;
