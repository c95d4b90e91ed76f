#pragma once
// Internal: the small object classes' fills of the hooks lower folders call:
// the matrix objects' creation. Start-up calls it once
// (startup/DbCallbacks.cpp).

void EntityHooksFill();
