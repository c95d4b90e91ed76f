#pragma once
// Internal to the folder: the curves of one geometry group of a sheet or a
// drawing, which both their curve queries gather the same way.
#include "curve/CdCrvRec.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::SheetCrvs {

// The curves of the group's members in ring order, one 40-byte entry per
// curve (the curve, the member's index in the sixth word): the entries are
// as many as the group has members and the ring is walked no further, so a
// damaged ring neither loops nor writes past them. With all 0 a member
// whose display byte reads 255 is left out; a member that gives no curve is
// passed over. No curve: error 34 with owner's name, 1. A failed count,
// allocation or conversion: 1. On failure every curve made is freed with
// the array (*count 0, *curves null).
int GroupCurves(int group, int all, JsObjHandle* owner, int* count, JsCdCrvRec** curves);

}  // namespace Halvern::Tarvo::Db::SheetCrvs
