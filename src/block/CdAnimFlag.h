#pragma once
// The library-wide flag that tells whether an animation is playing.
#include "DbApi.h"

// The flag (0 at start).
TARVO_DB_API int CdAnimIsPlaying();
// Sets the flag to value and answers it.
TARVO_DB_API int CdAnimSetPlaying(int value);
