#pragma once
// Moved to split/EdgsBlendFcs.h; this forwarding header is kept for one release.
#include "split/EdgsBlendFcs.h"
