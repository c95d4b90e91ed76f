#pragma once
// The lengths of a surface across its middle, the measure the face
// extensions turn distances into percentages of a surface's size with.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// *ulen: the surface's length along u through the middle of its natural v
// range; *vlen along v through the middle of u. From feature version 1001
// the arc lengths of the two iso curves; before, or when either cannot be
// had, the lengths of the control polygon's middle row (u) and middle column
// (v), rational points divided by their weight. A null surface gives 0 and
// 0 (a null output is left alone).
TARVO_DB_API void SrfGetCenUVLen(const JsNurbSurf* srf, double* ulen, double* vlen);
