#pragma once
// Forwards to sheet/CdDrawingBorder.h, where the lines and zone labels of a
// drawing sheet's border now live; kept for one release so that includes of
// the old path still build.
#include "sheet/CdDrawingBorder.h"
