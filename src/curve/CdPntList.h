#pragma once
// The point lists of the classes by class id: the routine the stretch-point
// collection (access/CdObjStrch) reaches through JkDbObjPntList.
#include "DbApi.h"
#include "om/OmTypes.h"

// The point list of dimension dim (2 or 3) of a 3D line (class 56), a 2D line
// (58), a point (64) or a 2D point (65): *count and a JkMemAlloc'd array of
// *count points for the caller to free. 1 (logged) for another class, a null
// argument, or the routine's failure (nothing handed out).
TARVO_DB_API int CdObjPntListByClass(JsObjHandle* h, int dim, int* count, double** points);
