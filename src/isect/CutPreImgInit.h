#pragma once
// The empty state of a cut pre-image record.
#include "DbApi.h"
#include "isect/IsectTab.h"

// Resets rec to the empty state: state and refinement flag 0, the uv curve
// record cleared (the curve's storage is not released: the caller owns what
// it held), interval 0, face {-1, -1}, sense 1 and cut edge -1. A null record
// is ignored.
TARVO_DB_API void CutPreImgInit(JsCutPreImg* rec);
