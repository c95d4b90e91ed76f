#pragma once
// Forwards to drawview/CdClipChk.h, where the clip checks of 2D points and
// dimensions now live; kept for one release so that includes of the old
// path still build.
#include "drawview/CdClipChk.h"
