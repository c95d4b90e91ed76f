#pragma once
// Internal: the part and brep objects' fills of the hooks lower folders call: faces,
// edges, loops, shells, the part's traversals, names and history, the
// check reporters, the pick lists' face edges and the manufacturing
// information's manager.
// Start-up calls it once (startup/DbCallbacks.cpp).

void PartHooksFill();
