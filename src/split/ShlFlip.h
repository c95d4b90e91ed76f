#pragma once
// Turning every face of a shell.
#include "DbApi.h"
#include "table/TopTable.h"

// Flips every face of the shell's face list (JkFaceFlip; DELETED faces are
// left alone), the count read once at the start. 0, also for a shell
// without faces; 1 (logged) for a null table, 1 when the shell cannot be
// read; otherwise the status of the first face that fails: the faces before
// it stay flipped, it and those after it are as they were.
TARVO_DB_API int JkShlFlip(JsApplTopTable* tt, int shell);
