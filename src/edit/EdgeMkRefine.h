#pragma once
// Moved to query/EdgeMkRefine.h; this forwarding header is kept for one release.
#include "query/EdgeMkRefine.h"
