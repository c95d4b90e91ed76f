#pragma once
// Settings of drawing sheets that start-up resets: the layer the texts made
// on a sheet go to.
#include "DbApi.h"

// The layer of new texts on a sheet (the border's zone labels among them);
// -1: the active layer.
extern TARVO_DB_API int JgCdTextLayer;
