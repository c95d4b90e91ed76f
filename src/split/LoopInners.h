#pragma once
// Moved to edit/LoopInners.h; this forwarding header is kept for one release.
#include "edit/LoopInners.h"
