#pragma once
// Switches of the number object that start-up resets.
#include "DbApi.h"

// Set to 1 when a number bound to a dimension converts its label (the
// loaded data hold dimensions); start-up clears it.
extern TARVO_DB_API int JgDataHasDim;
