#pragma once
// Internal: the assemblies' and configurations' fills of the hooks the part and the
// object access layer call.
// Start-up calls it once (startup/DbCallbacks.cpp).

void AssemblyHooksFill();
