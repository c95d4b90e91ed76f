// The shell (or part) a drawing view shows: the first shown view reference
// of its shell and component directories.
#pragma once

#include "DbApi.h"

// The shell a drawing view shows, read from its first shown view reference
// (shell directory, then component directory); -1 when there is none, the
// index is no drawing view, or a walk fails. With electrode 0 only a view
// that shows shells answers, and only a shell reference gives a shell; with
// electrode 1 only references whose part's first shell is an electrode are
// taken: a shell reference gives its shell, a part reference its part.
// A second suitable reference stops the walk; the first is kept.
TARVO_DB_API int CdView3PartShellGet(int view, int electrode);
