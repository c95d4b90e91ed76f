#pragma once
// Internal: the topology table's fill of its own geometry release for the other
// libraries.
// Start-up calls it once (startup/DbCallbacks.cpp).

void TableHooksFill();
