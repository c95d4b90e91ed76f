#pragma once
// What the interpolated curve object's operations and handlers share: its
// point data and second derivatives checked against the record's counts.
// Internal to the folder.
#include "curve/CdIcurv.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::IcurvData {

// The point data of the record (class 8, at least points x dim x 2 doubles;
// dim 2 or 3): 0 and the block; 1 otherwise.
int Points(const JsCdIcurv& r, JsObjHandle* data, const double** block);
// The second derivatives (class 8, points x dim doubles): 0 and the block; 2
// when the record has none; 1 when they do not match.
int Derivs(const JsCdIcurv& r, JsObjHandle* data, const double** block);
// index, or the last point for the last point's number.
int LastOr(int index, int npts);

}  // namespace Halvern::Tarvo::Db::IcurvData
