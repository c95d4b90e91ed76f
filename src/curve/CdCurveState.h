#pragma once
// Switches and state of the curve, geometry and point objects that start-up
// resets.
#include "DbApi.h"
#include "core/JsGeom.h"

extern TARVO_DB_API int JgCdConstruct;   // new curves are construction geometry
extern TARVO_DB_API int JgCdPtnPtnCode;  // pattern instance being transformed
extern TARVO_DB_API JsMat3 JgCdPtnPtnMat;
// The transform of the pattern instance being evaluated (JgCdPtnIndex at
// least 1), which the objects that follow patterns take.
extern TARVO_DB_API JsMat3 JgCdPtnMat;
extern TARVO_DB_API int JgCdWireLayer;      // layer of new wires, -1 the active layer
extern TARVO_DB_API int JgCdPntLayer;       // layer of new points, -1 the active layer
extern TARVO_DB_API double JgCdPnt3Ref[3];  // reference point of new 3D points
