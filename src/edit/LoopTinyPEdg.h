#pragma once
// Moved to repair/LoopTinyPEdg.h; this forwarding header is kept for one release.
#include "repair/LoopTinyPEdg.h"
