#pragma once
// Moved to query/PEdgTToEdgT.h; this forwarding header is kept for one release.
#include "query/PEdgTToEdgT.h"
