#pragma once
// Geometric inputs: points, directions and placement matrices of point
// inputs, matrices and transforms of picked entities, lines, bounds,
// topology-table references, curves and labels read from input fields, and
// matrix and curve inputs stored back into a field.
#include <cstdint>

#include "DbApi.h"
#include "access/CdObjLink.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "input/JkInp.h"
#include "om/OmTypes.h"

// A bound record: topology-table reference, object index and the first two
// parameters of a point input.
struct JsInpBnd {
  JsTtRef ref;
  int32_t object;
  int32_t pad;
  double par1;
  double par2;
};
static_assert(sizeof(JsInpBnd) == 32 && offsetof(JsInpBnd, par1) == 16, "bound record layout");

// Points and directions (slot 0, restored). A member that is not a point
// (class 78) gives 1. Dimension 2 gives (x, y); any other (x, y, z).
TARVO_DB_API int JkInpPnt(int data, int field, int dim, double* pnt);
TARVO_DB_API int JkInpIdxPnt(int input, int dim, double* pnt);
// dim values per point (2 for dimension 2), the first three set; a
// JkMemAlloc array.
TARVO_DB_API int JkInpPntList(int data, int field, int dim, int* count, double** pnts);
// The point's direction when it has a non-zero one, else the third axis of
// the entity's pick matrix at the point, else (0, 0, 1).
TARVO_DB_API int JkInpDir(int data, int field, double pnt[3], double dir[3]);
TARVO_DB_API int JkInpIdxDir(int input, double pnt[3], double dir[3]);
TARVO_DB_API int JkInpDirList(int data, int field, int* count, double** dirs, double** pnts);
// A point's placement matrix: its matrix object while current, else a frame
// at the point around its direction (normalised first), else the local
// coordinate matrix moved to the point; the result is stored as the point's
// matrix object.
TARVO_DB_API int CdPnt3PlaceMat(JsObjHandle* point, JsMat3* mat);
TARVO_DB_API int JkInpPntMat(int data, int field, JsMat3* mat);
TARVO_DB_API int JkInpPntMatList(int data, int field, int* count, JsMat3** mats);

// Matrices and transforms.
TARVO_DB_API int JkInpMat(int data, int field, JsMat3* mat);
TARVO_DB_API int JkInpMat_ActBin(int data, int field, JsMat3* mat);
// The transform of the k-th (from 1) entity of the field as a 4 x 4 matrix:
// k beyond the members gives 1 with out untouched; a path of kind -3 raises
// error 56 and gives 1.
TARVO_DB_API int JkInpXform(int data, int field, int k, int mode, double* m4, int* owner, int* entity);
// The origin and the three axes of the placement of the field's first
// entity (the walk of JkInpEnt starts again).
TARVO_DB_API int JkInpFrameVecs(int data, int field, double origin[3], double x[3], double y[3], double z[3]);
// Stores a matrix input: the new matrix object is made before the old
// input goes, so a failure keeps the old input.
TARVO_DB_API int JkLogMat(int data, int field, const JsMat3* mat);

// Lines, end points and bounds.
TARVO_DB_API int JkInpLine(int data, int field, int k, int mode, double line[6], int* owner, int* entity);
TARVO_DB_API int JkInpEndPntItem(int input, int which, double* points, double* position, JsObjHandle* h);
TARVO_DB_API int JkInpEndPnt(int data, int field, int which, double* points, double* position, JsObjHandle* h);
TARVO_DB_API int JkInpBnd(int data, int field, int* count, JsInpBnd** bnds);

// Topology-table references ({-1, -1} none); the active slot is restored.
TARVO_DB_API int JkInpTtRef(int data, int field, JsTtRef* ref);
TARVO_DB_API int JkInpOhTtRef(int input, JsTtRef* ref);
TARVO_DB_API int JkInpTtRefs(int data, int field, int* count, JsTtRef** refs);
// As JkInpTtRefs, an entity met before skipped.
TARVO_DB_API int JkInpTtRefsUniq(int data, int field, int* count, JsTtRef** refs);
// The references (8-byte elements) or their second words (4-byte elements)
// in a core list, null when nothing was found.
TARVO_DB_API int JkInpTtRefs2(int data, int field, int unique, JsListObj** list);
TARVO_DB_API int JkInpTtEnts(int data, int field, int unique, JsListObj** list);
TARVO_DB_API int JkInpItrTtRef(JsInpItr* itr, int onFailure, int* index, JsTtRef* ref);

// Curves and labels.
// A copy (JsNurbCurv, the caller frees it) of the curve of the field's
// object; the object's geometry is given back. 1 with *curve null when the
// object has no curve or the copy fails.
TARVO_DB_API int JkInpNrbCrv(int data, int field, void** curve);
TARVO_DB_API int JkLogNrbCrv(int data, int field, const void* curve);
// A point's label copy or a pick-path object's body copy (JkMemAlloc); 1 for
// another class, -1 for an unreadable field.
TARVO_DB_API int JkInpLbl_ActBin(int data, int field, int** label);
TARVO_DB_API int JkInpLblPtr_ActBin(int data, int field, const int** label);
