#pragma once
// The edges whose labels must be made again when a table is written back
// into its objects: the unchanged edges of the loops an edited edge runs
// through, when they are used once or lie on a new face.
#include "DbApi.h"
#include "table/TopTable.h"

// With feature version 1710 or later and the configuration switch
// "Jk.EdgeRelabel" set: for each MODIFIED or ADDED edge not yet marked,
// each loop of its pre-images is visited once (relabel_seen), and every
// UN_MODIFIED edge of the loop gets relabel 1 when it has one pre-image or
// the loop's face is new (ADDED, or MODIFIED with a parent face in the face
// cross-reference table, from feature version 1900). A step that fails is
// skipped; nothing is reported.
TARVO_DB_API void CdTtToBrepEdgRelabel(JsApplTopTable* tt);
