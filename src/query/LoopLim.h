#pragma once
// Moved to table/LoopLim.h; this forwarding header is kept for one release.
#include "table/LoopLim.h"
