#pragma once
// The placement matrix of an object: read through its class's method 23,
// composed with the position-matrix object its variable 120 names, and set
// through method 69.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

// mat := the identity, then (an index of 1 or more) the object's matrix,
// composed after its position-matrix object's when variable 120 names one
// and that read succeeds (not while JgCdTmpMatIgnore is set). 0 for an index below 1; else the status of the
// object's method 23 or of the position matrix's read. 1 (logged) for a
// null output.
TARVO_DB_API int CdObjGetMat(int index, JsMat3* mat);
// Sends method 69 with the matrix; the handler's status. 1 (logged) for a
// null handle or matrix.
TARVO_DB_API int CdObjSetMat(JsObjHandle* h, const JsMat3* mat);
