#pragma once
// Internal: the features' and labels' fills: the label operations of the pick paths,
// the label prints of the dumps and errors, and the equations'
// configuration items and traversal.
// Start-up calls it once (startup/DbCallbacks.cpp).

void FeatureHooksFill();
