#pragma once
// The geometry a dimension measures, as one 2D curve: the dimension is
// copied into the project bin, evaluated there and the copy deleted again.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

// The dimension at index of source's bin, measured as one curve of class
// 58, 61 or 63 in geom (cleared first; none leaves it cleared and answers
// 0). 1 when the copy, its data, its input object, that object's class or
// its attributes fail, or when the evaluation cannot run; the temporary
// copy is deleted and the active bin and manager state word restored on
// every path.
TARVO_DB_API int CdDimGeomEval(JsObjBin* source, int index, JsGeomEnt* geom);
