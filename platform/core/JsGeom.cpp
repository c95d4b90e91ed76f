// The identity placement: the one definition of JgIdentMat3.
#include "core/JsGeom.h"

const JsMat3 JgIdentMat3 = {1, {{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}}};
