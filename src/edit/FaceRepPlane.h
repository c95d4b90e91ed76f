#pragma once
// Moved to sew/FaceRepPlane.h; this forwarding header is kept for one release.
#include "sew/FaceRepPlane.h"
