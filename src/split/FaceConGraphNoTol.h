#pragma once
// The face connectivity graph without tolerance: split edges threaded into
// a face's loops only at the vertex records they name, each end spliced at
// once into the face's single corner there, or deferred and decided later by
// the directions of the split edge and of the corners at the vertex.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Inserts the n split edges (edge indices, each with its first uv curve
// uvCrvs[i] on the face's surface and its exact flag, exact may be null for
// 0) into the loops of face {shell, face}: a slit of two own pre-edges per
// edge in a new loop of the face, then each end spliced into a corner at its
// vertex, the ends with several corners decided afterwards, the most
// confident first. From feature version 2300 (or 2200 with a non-zero split
// mode) degenerate edges go first; with a non-zero split mode a closed edge
// whose middle lies on its vertex (from 1910) is passed over, as is a
// DELETED edge. 0, or 1 when any step failed (the graph's failures are
// exceptions caught here and logged) or for a null table, face, edge list or
// curve list with n > 0, or a negative n. A failure leaves the changes made
// before it: slits already made and ends already spliced stay.
TARVO_DB_API int FaceConGraphNoTolBuild(JsApplTopTable* tt, int splitMode, const JsXRef2* face, int n, const int* edges,
                                        JsNurbCurv* const* uvCrvs, const int* exact);
