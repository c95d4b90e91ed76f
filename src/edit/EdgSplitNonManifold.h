#pragma once
// Moved to repair/EdgSplitNonManifold.h; this forwarding header is kept for one release.
#include "repair/EdgSplitNonManifold.h"
