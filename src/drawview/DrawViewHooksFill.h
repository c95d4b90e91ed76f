#pragma once
// Internal: the drawing views' fills of the hooks lower folders call: a
// view's display limits while an object inside it is drawn highlighted,
// and whether a view is a definition (dependent) view.
// Start-up calls it once (startup/DbCallbacks.cpp).

void DrawViewHooksFill();
