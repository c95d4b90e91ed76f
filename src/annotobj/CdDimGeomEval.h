#pragma once
// The geometry a dimension measures, as one 2D curve, for a 3D point that
// was picked on one of the dimension's items, and the input handle and
// geometry of such a point.
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsGeomEnt;

// The measured curve of the dimension item a 3D point (class 78) of bin
// slot `slot` was picked on: the point is copied into slot 0 with its
// labels converted, its input (the entity its label names) must be a
// dimension (class 77), the dimension is evaluated (types -4 and -11 as 43
// and 75) and the item its pick data names (kind, member in the first pick
// byte, 0 taken as 1, and the item number as index; centre lines, types 79
// and 86, by the member's first element) becomes a line, circle or arc
// (kinds 2 and 6, 4, 5); a dimension whose host is a drawing view (class
// 87) has it carried into the drawing by the view's matrix. *geom is
// cleared first (ids -1) and the caller frees the curve with
// CdNrbFree(nullptr, geom). 0 also when the item names no such element
// (geom left empty); 1 for a null geom, when the copy, the point's pick
// data, its input, the input's class, the dimension's reading or its
// evaluation fails, or the curve cannot be made (nothing handed out). The
// copy is deleted and the manager's state word and active slot put back
// on every way out.
TARVO_DB_API int CdDimGeomEval(int slot, int index, JsGeomEnt* geom);

// A point picked on a dimension: with `input`, the point's input handle
// (JkInpOh; 1 when it does not resolve); with `geom`, the measured curve of
// its item (CdDimGeomEval in slot `slot`; 1 on failure). Each may be null;
// both are cleared first. The active slot is put back. 0 otherwise.
TARVO_DB_API int CdPnt3GeomEval(int slot, int index, JsObjHandle* input, JsGeomEnt* geom);
