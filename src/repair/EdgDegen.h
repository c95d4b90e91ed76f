#pragma once
// Moved to table/EdgDegen.h; this forwarding header is kept for one release.
#include "table/EdgDegen.h"
