// The hooks of the drawing tables' low folder, filled by the part objects.
#include "drawtable/DrawTableHooks.h"

JsCdTMapFaceCalls JgCdTMapFaceCalls{};
