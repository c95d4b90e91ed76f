#pragma once
// The placement matrix of an object: read through its class's method 23,
// composed with the position-matrix object its variable 120 names, read
// relative to the active target, set, transformed and cleared; and the local
// coordinate system an object takes from the datum of its variable 201.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmMethods.h"
#include "om/OmTypes.h"

// Method and variable of placements.
constexpr int kCdMethodGetMat = kOmMethodGetMat;
constexpr int kCdVarPosMat = 120;

// mat := the identity, then (an index of 1 or more) the object's matrix,
// composed after its position-matrix object's when variable 120 names one
// and that read succeeds (not while JgCdTmpMatIgnore is set). 0 for an index below 1; else the status of the
// object's method 23 or of the position matrix's read. 1 (logged) for a
// null output.
TARVO_DB_API int CdObjGetMat(int index, JsMat3* mat);
// mat := the identity, then the object's own matrix (method 23), variable
// 120 not applied. 0 for a handle index below 1; else the handler's status.
TARVO_DB_API int CdObjGetMat2(JsObjHandle* h, JsMat3* mat);
// mat := the identity, then the class's answer to method 23 asked for the
// transformation of that kind (word 1 points at kind). 0 for an index below
// 1; else the handler's status.
TARVO_DB_API int CdObjGetXform(int index, int kind, JsMat3* mat);
// The matrix relative to the active target: the target's inverse times the
// display's current matrix, after the object's own matrix when its class has
// none of its own (CdObjHasMat 0), and with the position-matrix object
// composed as in CdObjGetMat. 0 for an index below 1.
TARVO_DB_API int CdObjGetTrgMat(int index, JsMat3* mat);
// The matrix of the position-matrix object of variable 120: 1 when the
// variable is absent, unread or below 1, or the read fails; else 0.
TARVO_DB_API int CdObjGetPos(int index, JsMat3* mat);
// Cleans mat (its identity flag set when the diagonal is within 1e-12 of 1
// and the translation within 1e-12 of 0), then transforms the position-matrix
// object of variable 120 by it (method 77), making one from the identity and
// linking it first when there is none. Undo recording is off for the call.
// 1 when variable 120 cannot be read, no position matrix can be made or
// linked, or the transform fails; else 0.
TARVO_DB_API int CdObjUpdatePos(int index, JsMat3* mat);
// Deletes the position-matrix object of variable 120 (undo recording off)
// and, when that succeeded, sets the variable to -1. The delete's status; 0
// when there is nothing to delete.
TARVO_DB_API int CdObjClearPos(int index);
// Sets the local coordinate system of the object h from a datum (class 95):
// below 0 drops the reference, 0 keeps a datum already referred to, above 0
// refers to that datum. JgLocalCoordMat and JgLocalCoordIdx follow; a datum
// whose matrix is the identity is dropped. A null h resets both globals to
// the identity and -1. 1 when variable 201 cannot be read or written or the
// datum's matrix cannot be read; else 0.
TARVO_DB_API int CdObjCoord(JsObjHandle* h, int datum);
// Sends method 69 with the matrix; the handler's status. 1 (logged) for a
// null handle or matrix.
TARVO_DB_API int CdObjSetMat(JsObjHandle* h, const JsMat3* mat);
// Method 69 with words 1 and 2 both pointing at mat.
TARVO_DB_API int CdObjSetMat2(int index, const JsMat3* mat);
// Method 69 (word 1 -> mat) on {index, null, 0}.
TARVO_DB_API int CdObjSetMat3(int index, const JsMat3* mat);
// Method 42: the object's position-matrix object becomes matObj.
TARVO_DB_API int CdObjSetMatIdx(int index, int matObj);
// Method 119: the object's position-matrix object (-1 preset).
TARVO_DB_API int CdObjGetMatIdx(int index, int* matObj);
// Method 77: the object is transformed by mat; the _KeepData form sends mat
// in word 2 as well.
TARVO_DB_API int CdObjXform(JsObjHandle* h, const JsMat3* mat);
TARVO_DB_API int CdObjXform_KeepData(JsObjHandle* h, const JsMat3* mat);
// The matrix of a picked object: 1 and the identity for a class without a
// matrix of its own; otherwise slot 1 takes the active bin and becomes the
// active slot (left so), and CdObjGetMat's status is answered.
TARVO_DB_API int CdPickPathGetMat(JsObjHandle* h, JsMat3* mat);
// 1 for the classes that carry a matrix of their own (70, 76, 77, 88, 95,
// 99, 198); else 0.
TARVO_DB_API int CdObjHasMat(int cls);
