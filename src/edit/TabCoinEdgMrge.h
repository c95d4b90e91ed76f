#pragma once
// Moved to sew/TabCoinEdgMrge.h; this forwarding header is kept for one release.
#include "sew/TabCoinEdgMrge.h"
