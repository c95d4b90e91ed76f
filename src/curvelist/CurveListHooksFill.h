#pragma once
// Internal: the pick lists' fill of the target's hook: a pick list's redisplay as a
// traversal callback.
// Start-up calls it once (startup/DbCallbacks.cpp).

void CurveListHooksFill();
