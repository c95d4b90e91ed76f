// The hooks the face splits call (SplitHooks.h).
#include "split/SplitHooks.h"

int (*JkDbSetFlltFlg)(int* entry, int flag) = nullptr;
