#pragma once
// Merging one edge into another that runs between the same two points: the
// kept edge carries the pre-images of both, the merged edge goes.
#include "DbApi.h"
#include "table/TopTable.h"

// Merges edge gone into keep. The direction is +1 when both edges have the
// same start and end vertices, -1 when each starts where the other ends;
// otherwise the end points are compared within tol (start with start and end
// with end, else crosswise) and gone's vertices merged into keep's
// (JkVtxMerge). Every pre-image of gone then names keep, its edge_dir
// multiplied by the direction (for a closed gone worked out again from the
// geometry; below feature version 2200 a direction that cannot be worked out
// fails, from 2200 only when keep is not shorter than 2 tol, else it is
// negated for direction -1), and is appended to keep's pre-image list. A
// SEAM keep becomes STD unless gone was a SEAM; when gone's pre-images meet
// the single pre-image's loop of keep and keep ends with two pre-images, the
// seam test decides whether keep becomes a SEAM. keep is touched, its
// tolerance and radial order cleared; gone is DELETED and dropped from its
// vertices' edge lists, its index and its curve's use released. Above
// feature version 900 keep's exact flag follows its convexity (tangent: 1;
// else 0 from 2110, where every pre-edge of keep also loses its exact flag).
// 0 also for keep == gone, which changes nothing. 1 when either edge cannot
// be read or is DELETED, when the ends do not match, when either edge has no
// pre-image list, when a direction cannot be worked out, or on a failed
// allocation: every check is made and keep's longer list built before
// anything changes, so a failure changes nothing, except that vertices a
// failed second vertex merge follows stay merged.
TARVO_DB_API int JkEdgMerge(double tol, JsApplTopTable* tt, int keep, int gone);
