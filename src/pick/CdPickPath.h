#pragma once
// Pick-path relations: whether one pick path lies under another.
#include "DbApi.h"
#include "pick/JsPickPath.h"

// 0 when prefix's count is at most path's count and path begins with all of
// prefix's words (an empty prefix is included), else 1. A null path or
// prefix is refused: 1, logged.
TARVO_DB_API int CdPickPathInclude(const JsPickPath* path, const JsPickPath* prefix);
