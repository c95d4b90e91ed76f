// Stopping an operation with an error text.
#include "core/JkStop.h"

#include "core/JkCoreAlert.h"

int JkStopError(const char* text) { return JkCoreAlert(kJkCoreStopped, text && *text ? text : "no reason given"); }
