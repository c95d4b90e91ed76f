#pragma once
// Internal: the dimension and annotation objects' fills of the hooks lower
// folders call: the conversion of a dimension's old text string that the
// sketches' and parts' data-level upgrades run on every dimension, and the
// reading of a dimension a manufacturing-information entity is made for.
// Start-up calls it once (startup/DbCallbacks.cpp).

void AnnotObjHooksFill();
