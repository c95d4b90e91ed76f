#pragma once
// The current view's frame in the coordinates of the active target.
#include "DbApi.h"
#include "core/JsGeom.h"

// The current view's frame: as it is while the target's placement is the
// identity (or there is no target), else its origin and its x and y axes
// mapped from the world into the target, with z their cross product (flag 0). The display's status (1 when the view
// cannot be read; mat untouched then).
TARVO_DB_API int CdVuGetMat(JsMat3* mat);
