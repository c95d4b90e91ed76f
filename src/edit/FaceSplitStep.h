#pragma once
// Moved to split/FaceSplitStep.h; this forwarding header is kept for one release.
#include "split/FaceSplitStep.h"
