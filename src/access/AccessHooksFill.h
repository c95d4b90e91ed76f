#pragma once
// Internal: the object access layer's fills of the object manager's hooks: the automatic
// backup of an object and whether an object belongs to a body.
// Start-up calls it once (startup/DbCallbacks.cpp).

void AccessHooksFill();
