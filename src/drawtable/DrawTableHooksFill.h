#pragma once
// Internal: the drawing tables' fill of the curves' and sketches' hook: trace geometry
// and the display tolerances.
// Start-up calls it once (startup/DbCallbacks.cpp).

void DrawTableHooksFill();
