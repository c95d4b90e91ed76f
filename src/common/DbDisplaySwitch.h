#pragma once
// The switch raised while a display message is delivered, which changes
// that record undo steps must not be made under.
#include "DbApi.h"

extern TARVO_DB_API int JgDisplayIsActive;
