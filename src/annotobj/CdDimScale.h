#pragma once
// The automatic scale of new dimensions, which follows the size of the view
// on parts and sketches, and the placement distance of a dimension's text.
#include "DbApi.h"

// The scale of new dimensions for mode 0 (creation and echo), 1 (also on
// sheets; the style id of JgCdDimAttr is then reset to -1) or 2 (the view
// decides even when the current scale is not 1). While automatic scaling
// is off (JgCdAutoScaleDim) or the target is not a part, a 2D sketch or,
// for mode 1, a sheet, the scale of JgCdDimAttr; otherwise, unless mode 2,
// a current scale other than 1 stays; else the step of the current view's
// size.
TARVO_DB_API double CdDimAutoScale(int mode);
// The distance of a value's text from its placement point: the automatic
// scale of mode 0 times (the precision of JgCdDimAttr - 1 + the characters
// "%.1f" prints of the value, plus 1 for a positive value) times the
// character height.
TARVO_DB_API double CdDimPlaceDist(double value);
