#pragma once
// The walk of a blank request (message 65) through a part.
#include "DbApi.h"
#include "om/OmTypes.h"

// Sends msg through the part: the history (the features' message-65
// handler is their sub-feature walk for the call, feature messages off),
// the shapes with JgTravFaceIsoOnly set (then, for mode -2, the faces), the
// edges, annotations, history dimensions, history objects, extra entities,
// tools dimensions, manufacturing-information entities, references, the
// visualisation and annotation data of imported bodies, the geometry
// (feature messages off) and, in an assembly-context fork, the assembly.
// The first failing walk's status; the handler and switches are put back.
TARVO_DB_API int CdPartBlankTrav(JsObjHandle* part, JsObjMsg* msg, int mode);
