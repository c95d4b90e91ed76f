#pragma once
// Stopping an operation with an error text the user is shown: the caller
// abandons what it was doing and passes the returned status up.
#include "core/CoreApi.h"

// Logs the text (null or empty: a stop without a reason) as the core's stop
// alert and returns 1, the status the caller passes up unchanged. Nothing
// else is done: no exception is raised and no state is reset, so the caller
// leaves its data as it was.
TARVO_CORE_API int JkStopError(const char* text);
