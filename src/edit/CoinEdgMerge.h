#pragma once
// Moved to sew/CoinEdgMerge.h; this forwarding header is kept for one release.
#include "sew/CoinEdgMerge.h"
