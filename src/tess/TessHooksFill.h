#pragma once
// Internal: the triangulation's fills of the hooks lower folders call: the
// per-vertex record that a display index rebuilt on load becomes. Start-up
// calls it once (startup/DbCallbacks.cpp).

void TessHooksFill();
