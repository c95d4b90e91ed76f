#pragma once
// Internal: the sketches' fills of the object access layer's hooks and the object
// manager's: names, the 2D and 3D sketches' traversals, the attached data
// of a closing bin.
// Start-up calls it once (startup/DbCallbacks.cpp).

void SketchHooksFill();
