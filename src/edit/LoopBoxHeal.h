#pragma once
// Moved to repair/LoopBoxHeal.h; this forwarding header is kept for one release.
#include "repair/LoopBoxHeal.h"
