#pragma once
// Internal: the blocks' fills of the hooks the sketches and the object
// access layer keep for 2D blocks and block references.
// Start-up calls it once (startup/DbCallbacks.cpp).

void BlockHooksFill();
