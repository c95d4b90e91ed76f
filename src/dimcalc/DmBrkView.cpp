// Dimensions in broken drawing views: the points moved through the
// application base's functions, the lines and arcs cut at the breaks, the
// scale of the associated view.
#include "dimcalc/DmBrkView.h"

JsDmBrkViewCalls JgDmBrkViewCalls{};
