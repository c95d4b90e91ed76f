#pragma once
// Turning every face of a shell round.
#include "DbApi.h"
#include "table/TopTable.h"

// Negates face_dir of every live face of the shell and marks it modified. 0;
// 1 for a null table; a failing access's status (faces turned before stay).
TARVO_DB_API int JkShlRvrsDirs(JsApplTopTable* tt, int shell);
