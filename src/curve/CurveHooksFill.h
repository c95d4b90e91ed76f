#pragma once
// Internal: the curve, geometry and point objects' fills of the hooks lower folders
// call: wire end points, point lists, 3D points, NURBS curve objects.
// Start-up calls it once (startup/DbCallbacks.cpp).

void CurveHooksFill();
