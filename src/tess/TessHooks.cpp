// The hooks of triangulation's facetting (TessHooks.h).
#include "tess/TessHooks.h"

int (*JkDbMdlInqName)(int, char*) = nullptr;
int (*JkDbMdlPrompt)(int, const char*) = nullptr;
int (*JgTessPuAddLine)(const double*, int, int, int, int*) = nullptr;
