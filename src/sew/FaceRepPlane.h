#pragma once
// A face put on a new planar surface: every pre-edge gets a parameter curve
// of its edge on the plane, the face takes the plane and its loops are
// re-oriented and tidied.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Puts the face {shell, face} on plane, already entered in list_geom at
// geomIdx. Each live pre-edge gets its edge's curve projected onto the plane
// as a new parameter curve (from feature version 2000 a plane of kind 24 by
// the general space-to-parameter projection, the interval then the new
// curve's range; else by the rectangular-plane projection, the interval the
// edge's), its edge_dir becomes 1 (loop_dir negated where it was -1), and an
// arc-shaped edge on a plane that is not square gets a curve of kind 3. The
// new curve is entered before the old one is released, so a pre-edge whose
// curve cannot be entered keeps its old curve whole. Then the face takes the
// plane, its loops are reversed when the first one runs clockwise, and every
// loop gets its tight uv box and loses its tiny pre-edges. 0, also for a
// DELETED shell or face (nothing done); 1 for a plane whose spatial
// dimension is not 3, that is not a plane, or any failure (pre-edges already
// converted keep their new curves).
TARVO_DB_API int JkFaceRepPlane(JsApplTopTable* tt, int shell, int face, const JsNurbSurf* plane, int geomIdx);
