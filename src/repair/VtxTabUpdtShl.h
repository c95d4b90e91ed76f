#pragma once
// Moved to edit/VtxTabUpdtShl.h; this forwarding header is kept for one release.
#include "edit/VtxTabUpdtShl.h"
