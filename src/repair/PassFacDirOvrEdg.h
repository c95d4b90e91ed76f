#pragma once
// Whether the two faces of an edge are oriented alike across it.
#include "DbApi.h"
#include "table/TopTable.h"

// *pass := 1 when the product over the edge's two pre-images of their face's
// face_dir, loop_dir and edge_dir is not -1 (the faces disagree across the
// edge: one must be flipped), 0 when it is. Each pre-image's own face is
// read, so the two uses of a seam are told apart. 1 (logged)
// for an edge without exactly two pre-images, 1 (logged) for a null table or
// output; a failed read answers its status; *pass stays 0 on failure.
TARVO_DB_API int PassFacDirOvrEdg(JsApplTopTable* tt, int edge, int* pass);
