#pragma once
// Internal: the parameter-domain helpers the loop direction check shares
// with the loop step of the table check.
#include "geom/GeomRecords.h"

namespace LoopDirInt {

void Domain(const JsKnotVec& k, double* lo, double* hi);
int UVTolAt(const JsNurbSurf* srf, JsPoint2 pt, double tol, double* du, double* dv);

}  // namespace LoopDirInt
