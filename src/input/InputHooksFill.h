#pragma once
// Internal: the input records' fill of the object access layer's hook: an input's
// pick path without activating it.
// Start-up calls it once (startup/DbCallbacks.cpp).

void InputHooksFill();
