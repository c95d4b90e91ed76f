#pragma once
// Internal: the display data's fills of the hooks lower layers call: the
// temporary lines of triangulation, the geometry layer's annotation display
// and curve of an entry. Start-up calls it once (startup/DbCallbacks.cpp).
void DispDataHooksFill();
