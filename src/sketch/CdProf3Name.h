#pragma once
// Names for a 3D sketch's new objects and dimensions.
#include "DbApi.h"
#include "om/OmTypes.h"

// The name (at most 32 characters with the terminator) of a new object of
// kind: the pending feature name JgFtrName when there is one (handed out
// once, then cleared; the sketch untouched); else, after a touch, the kind's
// prefix of JgCdObjName and the object-name counter, which is raised. The
// counter starts again from 0 while no reference curve exists and no
// regeneration runs. Error 81 and 1 for a kind outside 0..119 (nothing
// touched); 1 for a wrong class or a failed touch.
constexpr int kCdPrf3ErrKind = 81;
constexpr int kCdPrf3ObjKindMax = 119;
TARVO_DB_API int CdProf3ObjName(JsObjHandle* sketch, int kind, char* name);
// Names a dimension of the sketch from the sketch's name, "d" and the
// dimension-name counter (CdObjSetGenName), which is raised; the counter
// starts again from 0 while the dimension group has no member. The status
// of the failing call.
TARVO_DB_API int CdProf3NameDim(JsObjHandle* sketch, JsObjHandle* dim);
