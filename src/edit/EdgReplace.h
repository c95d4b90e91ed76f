#pragma once
// Moved to sew/EdgReplace.h; this forwarding header is kept for one release.
#include "sew/EdgReplace.h"
