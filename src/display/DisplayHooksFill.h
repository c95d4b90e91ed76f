#pragma once
// Internal: the display data's fills: the display object of the current view and the
// geometry layer's deletion of temporary objects.
// Start-up calls it once (startup/DbCallbacks.cpp).

void DisplayHooksFill();
