#pragma once
// Internal: the assemblies' and configurations' fills of the hooks the
// object access layer and the display call.
// Start-up calls it once (startup/DbCallbacks.cpp).

void AssemblyHooksFill();
