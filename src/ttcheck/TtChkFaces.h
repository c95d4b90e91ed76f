#pragma once
// The shell, face and shape steps of the full table check: what the records
// carry that they should not (application data), the faces' surfaces and
// boxes, the shells' closure flags and inner shells.
#include "DbApi.h"
#include "table/TopTable.h"

// For each live shell with faces, in index order: warning 504 for
// application data; for each live face, warning 602 for application data, a
// torus surface whose parameters cannot be had (error 18) or whose second
// radius is below JgTolPoint / 100 (error 17), the surface validity test
// (fatal 10 to 13, note 14 with the plane kinds), error 603 when the face
// box is not inside the surface box or does not hold the face's limits
// (JgTolPoint / 10 either way), warning 604 when it exceeds the limits on an
// axis by more than 10 JgTolPoint and a tenth of their extent there; then
// error 525 when open_flag (0 closed, 1 open) contradicts the shell's
// closure, and error 508 when the inner shell does not lie inside (not
// built: the relation is not told, no record). A record that cannot be read
// gives fatal 503 and its status is the answer, which ends the table check.
// 0 otherwise, also for a table without shells; 1 for a null table.
TARVO_DB_API int JkTopTabChkFcs(JsApplTopTable* tt);
// Warning 404 for each live shape with application data; a shape that
// cannot be read gives fatal 403 and ends the walk. Returns 0 (1 for a null
// table).
TARVO_DB_API int JkTopTabChkShps(JsApplTopTable* tt);
