#pragma once
// Forwards to pickget/CdFaceEcho.h, where the face curve echo of a point
// being placed now lives; kept for one release so that includes of the old
// path still build.
#include "pickget/CdFaceEcho.h"
