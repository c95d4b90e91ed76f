#pragma once
// Whether a pick echo is running (texts of a sketch then evaluate their
// fields while they are laid out).
#include "DbApi.h"

// Non-zero while an echo runs; 0 at load.
extern TARVO_DB_API int JgEchoIsActive;
