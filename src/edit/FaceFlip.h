#pragma once
// Turning a face's sense against its surface.
#include "DbApi.h"
#include "table/TopTable.h"

// Negates face_dir of face {shell, face} (its loops are not reversed), marks
// the face modified with its geometry and its edges modified. The shell
// record comes from *shellRec when that holds one; otherwise it is fetched
// by index and, when shellRec is given, stored there. A DELETED face is left
// alone (0). 1 on a failed fetch, else the status of gathering the face's
// edges; a failure leaves the table as it was (the edges are gathered and
// fetched before anything is written).
TARVO_DB_API int JkFaceFlip(JsApplTopTable* tt, JsShell** shellRec, int shell, int face);
