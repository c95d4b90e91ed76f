#pragma once
// Moved to query/LoopFirstPEdg.h; this forwarding header is kept for one release.
#include "query/LoopFirstPEdg.h"
