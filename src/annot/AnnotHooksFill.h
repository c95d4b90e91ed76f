#pragma once
// Internal: the dimension objects' fill of the object access layer's hook: a
// dimension's feature.
// Start-up calls it once (startup/DbCallbacks.cpp).

void AnnotHooksFill();
