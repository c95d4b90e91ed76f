#pragma once
// Internal: the drawing sheets' fills of the hooks lower folders call: the
// sheet's active layer for the target, a sheet's active drawing, and the
// viewport's pass over a sheet's drawing.
// Start-up calls it once (startup/DbCallbacks.cpp).

void SheetHooksFill();
