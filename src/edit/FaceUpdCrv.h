#pragma once
// Rebuilding the 3D curves of a face's edges from the face's own parameter
// curves, so that edges follow the face after its surface or its curves
// changed.
#include "DbApi.h"
#include "table/TopTable.h"

// For each pre-edge of the face {shell, face}, in JkFaceGetPEdgs order: its
// parameter curve mapped through the face's surface (within JgTolPoint),
// reversed where the pre-edge runs against its edge, becomes the edge's
// curve (JkTopTabSetGeom, which also sets the edge's interval); the edge's
// start and end vertices move to the curve's ends. The edge and its vertices
// are touched (UN_MODIFIED becomes MODIFIED). 0, or the first failing status
// (1 for a null table): the edges before the failing one stay done and the
// failing one may have its new curve with its vertices not yet moved; every
// link of the table stays sound, but it is not given back as it was (a curve
// is rewritten in place, which a copy of the lists cannot undo).
TARVO_DB_API int JkFaceUpdCrv(JsApplTopTable* tt, int shell, int face);
