#pragma once
// The pole edges of a face: a degenerate edge at a vertex where a whole
// parameter line of the face's surface collapses to one point.
#include "DbApi.h"
#include "table/TopTable.h"

// The degenerate edge (type EDG_DEGEN) at vertex vtx that a loop of the face
// {shell, face} uses, -1 when there is none (the last such edge of the
// vertex's list when there are several). Records that cannot be read and
// DELETED edges or loops are passed over; never throws.
TARVO_DB_API int PoleEdgeAtVtxOnFace(const JsApplTopTable* tt, int shell, int face, int vtx);
