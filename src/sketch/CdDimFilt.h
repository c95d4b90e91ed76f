#pragma once
// Dimension tests other subsystems ask: the pick filter of the dimension
// rotation-centre selection and the variable-324 test of a dimension or datum.
#include "DbApi.h"

// Set: the rotation-centre filter answers 0 for every object.
extern TARVO_DB_API int JgCdFiltDimRotCenterOff;

// 0 unless a dimension (class 77) whose kind (variable 110, low 16 bits) is
// read while the filter is on: kind 66 gives 0, kind 86 the host's function
// 81 answer for "DmRotCenter" (0 without it), any other kind 1.
TARVO_DB_API int CdFiltDimRotCenter(int index);
// 0 when the dimension's (class 77) or, for a datum (class 84), its
// parent's variable 324 is 2; 1 otherwise, and on any failure to read.
TARVO_DB_API int CdObjOrParVarChk(int index);
