// The hooks the settings call (SettingsHooks.h).
#include "settings/SettingsHooks.h"

JsDbPrtCalls JgDbPrtCalls = {};
int (*DbDispTravHook)() = nullptr;
