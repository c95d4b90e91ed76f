#pragma once
// Two faces of one closed surface that meet along its seam put on one
// surface laid across the seam, so that the seam edge becomes an ordinary
// edge the internal-edge deletion can remove.
#include "DbApi.h"
#include "table/TopTable.h"

// Prepares the seam edge (edge first, then the table). The edge is left
// alone (0, nothing changed) unless it is a live EDG_SEAM edge with two
// references; when its two faces have different surf indices it loses its
// seam mark from feature version 2100 (kept below) and nothing else changes;
// when its two pre-edge curves lie at the same crossing parameter (within
// 1e-9) it only loses its seam mark. Left alone as well: below feature
// version 810 a surface used more than twice, both pre-edges in one loop,
// cross-seam derivatives more than about two degrees apart (1 - cos^2 above
// 0.00122), crossing ranges that touch or overlap, and surface parts that
// cannot be laid end to end (other degrees, weights or knots across the
// seam). Otherwise the two faces' surface parts are joined into a new
// surface record that both faces take (the old one loses its two uses), the
// face on the far side of the seam has every pre-edge curve moved by the
// seam's parameter shift (a curve shared with other pre-edges is copied
// first) and its seam loop's uv box (from feature version 1910 also those of
// the loops that loop holds) moved with it, and the edge becomes EDG_STD.
// The table's surface flavour is set to 2 from feature version 2100 and put
// back on every path.
// 1 (logged) for a null table; 1 on a failed read, evaluation or cut, all
// found before the first change, which leave the table as it was. After the
// joined surface is entered a failure (a curve that cannot be copied or
// moved) answers 1 with both faces on the joined surface, some of the far
// face's curves moved, every record they name live, and the edge still
// typed EDG_SEAM, so that the caller leaves it.
TARVO_DB_API int JkMergeSeam(int edge, JsApplTopTable* tt);
