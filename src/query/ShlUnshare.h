#pragma once
// Unsharing geometry between shells: every shell, and within a shell every
// compact cluster of faces, gets a surface record of its own cut to the
// faces' parameter region, and the edges of each shell a curve record of
// their own.
#include "DbApi.h"
#include "core/JkList.h"
#include "query/TtFilter.h"
#include "table/TopTable.h"

// Unshares the surfaces (use count 2 or more) of the faces of the shells in
// shells (a list of int32 shell indices; null: every shell) that pass filter
// (may be null), and the curves shared by their edges. With modifiedOnly a
// surface is unshared only when one of its faces is not UN_MODIFIED; with
// acrossShells only when its faces lie in two shells or more. The last shell
// of a surface keeps the existing record when no other face uses it; the
// last shell of a curve keeps the existing curve record, whose count is
// lowered by the edges moved off it. A seam edge whose two faces end on
// different records becomes a standard edge. 0, or 1 on any failure (what
// was done stays done).
TARVO_DB_API int JkShlsUnsharSfs(JsApplTopTable* tt, JsListObj* shells, JsTtfFilter* filter, int modifiedOnly,
                                 int acrossShells);
