#pragma once
// Internal: the drawing sheets' fills of the hooks lower folders call: the
// sheet's active layer and traversals for the target, a sheet's active
// drawing, the viewport's pass over a sheet's drawing, the assemblies'
// walk over a sheet's views and pick into a sheet, the blank walk through a
// sheet target, and the sheet of a drawing format for a format's sketch.
// Start-up calls it once (startup/DbCallbacks.cpp).

void SheetHooksFill();
