#pragma once
// A trimmed face from a surface whose untrimmed boundary keeps unique
// parameter corners.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// *face := -1; unless the shell is DELETED, a face on srf in it with its loop
// from the parameter rectangle (JkDefPrfToLoopPrm in shape) when srf has no
// trim boundary, else from the boundary (JkSrfBndToLoop). 0 with *face set;
// 1 on any failure, the face made then deleted again with its data.
TARVO_DB_API int TrmFaceMkUnqPrm(double tol, JsApplTopTable* tt, int shape, int shell, const JsNurbSurf* srf,
                                 int* face);
