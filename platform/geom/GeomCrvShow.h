#pragma once
// The debug display of a curve: without a viewer the curve is described on
// the core's print channel with its colour, ends and size.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Prints "CrvDisplay colour <c>: <kind> deg <d> ncp <n> <x0 y0 z0> -> <x1 y1
// z1>\n" for the curve; 0, or 1 (logged) for a null curve or one that cannot
// be evaluated.
TARVO_GEOM_API int CrvDisplay(const JsNurbCurv* crv, int colour);
