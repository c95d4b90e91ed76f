#pragma once
// The state the user interface sets while it works on documents, kept here
// so that every folder that must know reads the one definition.
#include "DbApi.h"

// Non-zero while a new file is created through the user interface (0 at
// load); the sheet style block reads it.
extern TARVO_DB_API int JgCdGuiFileNew;
