#pragma once
// Moved to isect/IsectTabPrint.h; this forwarding header is kept for one release.
#include "isect/IsectTabPrint.h"
