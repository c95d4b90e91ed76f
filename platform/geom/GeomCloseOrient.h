#pragma once
// The sense of a closed parameter-space curve against a closed 3D curve it
// runs along, where the ends of the two meet and cannot tell it.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Whether the image of uv on srf runs the way of crv3d (*dir +1) or against
// it (*dir -1). The image is sampled at 16 points inside its interval; at
// each the tangent of the image is compared with the tangent of crv3d at the
// nearest point, and the sense that the larger sum of |cos| carries wins
// (+1 on a tie). 1 (logged) on a bad record, a tolerance that is not a
// positive number, a sample farther than tol from crv3d, or when no sample
// has a tangent on both curves; *dir is 0 then.
TARVO_GEOM_API int CloseCrvOrientChk(const JsNurbCurv* crv3d, const JsNurbSurf* srf, const JsNurbCurv* uv, double tol,
                                     int* dir);
