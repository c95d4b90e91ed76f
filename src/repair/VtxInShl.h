#pragma once
// Moved to edit/VtxInShl.h; this forwarding header is kept for one release.
#include "edit/VtxInShl.h"
