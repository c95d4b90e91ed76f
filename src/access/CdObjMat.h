#pragma once
// An object's placement matrix: its own matrix (method 23) composed with the
// position-matrix object its variable 120 names, and which classes carry a
// matrix of their own.
#include "DbApi.h"
#include "core/JsGeom.h"

// Method and variable of placements.
constexpr int kCdMethodGetMat = 23;
constexpr int kCdVarPosMat = 120;

// mat := identity; an index below 1 gives 0. Otherwise method 23 to
// {index, null, 0} (word 1 zero, word 2 the matrix): its failure is
// returned. Unless JgCdTmpMatIgnore is set, a position-matrix object named
// by variable 120 (1 or more) is read the same way and, when that read
// succeeds, mat := that matrix times mat; the status of that read.
TARVO_DB_API int CdObjGetMat(int index, JsMat3* mat);
// 1 for the classes with a matrix of their own (70, 76, 77, 88, 95, 99,
// 198), else 0.
TARVO_DB_API int CdObjHasMat(int cls);
