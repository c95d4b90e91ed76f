#pragma once
// Moved to table/LoopProf.h; this forwarding header is kept for one release.
#include "table/LoopProf.h"
