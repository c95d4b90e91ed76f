#pragma once
// Enlarging a base surface in u and v by amounts the extension operations
// measured, through the geometry layer's surface extension.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// Enlarges srf in place. method 0, 1, 2, 3 and 4 or more choose the
// extension methods 22, 19, 18, 20 and 21 (geom/GeomSrfExtend.h). With extU
// set and u open, u grows at side sideU (0 start, 1 end, 2 both) by du0 at
// the start and du1 at the end, each turned into the percentage
// 150 * amount / (the surface's middle u length, SrfGetCenUVLen), capped at
// 100 for method 19; then v likewise. A closed direction is not grown. Status
// 0; 1 for a null surface, a middle length that is not positive, or the
// geometry layer's refusal (a side word other than 0 to 2, a negative
// amount), logged. A failure leaves the surface as it was (u is not kept
// grown when v fails); the trim boundary stays the surface's.
TARVO_DB_API int XsfExtndBaseSrf(JsNurbSurf* srf, int method, int extU, int sideU, double du0, double du1, int extV,
                                 int sideV, double dv0, double dv1);
