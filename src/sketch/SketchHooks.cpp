// The hooks the sketches call (SketchHooks.h).
#include "sketch/SketchHooks.h"

int (*JkDbSmrtRgnSrch)(const int* label, int region, int* entity) = nullptr;
