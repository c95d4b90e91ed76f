#pragma once
// Sample points strictly inside a face: the face's parameter domain hatched
// along its principal axis at a spacing taken from the boundary, each
// stretch inside divided evenly.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// *count samples of face {shell, face} about step apart: *uv (new array,
// JkMemFree) in the face's parameters and *pnts (new array) on its surface,
// line by line, none on the boundary. The outputs are zeroed first; with no
// sample the count is 0 and both arrays null (0). A face without edges or
// without boundary length has no samples. JgTolPoint is set to 1e-5 for the
// hatching and put back as it was on every way out. 1 for a null argument,
// any failing read, geometry call or allocation, with the outputs zero and
// nothing left allocated. Changes nothing in the table.
TARVO_DB_API int FaceSampInside(double tol, JsApplTopTable* tt, const JsXRef2* face, double step, int* count,
                                JsPoint2** uv, JsPoint** pnts);
