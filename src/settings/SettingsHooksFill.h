#pragma once
// Internal: the settings' fills: the label lines of the dump printers and the
// document's pick list.
// Start-up calls it once (startup/DbCallbacks.cpp).

void SettingsHooksFill();
