// The hooks the assemblies call (AssemblyHooks.h).
#include "assembly/AssemblyHooks.h"

// These start out empty, so a caller has to test a hook before calling through it.
int (*JkDbAlignGetMat)(int list, int cls, int n, int* comp, JsMat3* mat, JsAlnGeom* geom) = nullptr;
int (*JkDbInpGeomDef)(int list, int cls, int n, JsAlnGeom* geom) = nullptr;
int (*JkDbDataEvalIgnoreFail)(int list, int flag) = nullptr;
JsDbSheetCalls JgDbSheetCalls = {};
