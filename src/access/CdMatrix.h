#pragma once
// Small geometric helpers of the object layer: the inverse of a placement,
// matrix comparison, the corners and edges of axis-aligned boxes, and the
// library's wrapper around the display's matrix stack, which lets a caller
// that has placed the display for an object freeze it for one level.
//
// Boxes are (xmin, xmax, ymin, ymax, zmin, zmax); a 2D box is the first four.
#include "DbApi.h"
#include "core/JsGeom.h"

// Freeze counter of the matrix stack: 0 normally. A caller that sets it to
// 1 around a display call makes the outermost push/pop pair of that call
// skip the display while deeper pairs reach it.
extern TARVO_DB_API int JgCdFreezeActMat;
// Counts every change of the display's active matrix made by this library.
extern TARVO_DB_API int JgCdModActMat;

// The inverse of a rigid placement: an identity is copied as it is;
// otherwise out's flag is 0, its rotation the transpose of in's and its
// origin -R^T t. The rotation is taken as orthonormal (no general inverse).
// in and out may be the same record. 0, or 1 (logged) for a null matrix.
TARVO_DB_API int CdInvMat(const JsMat3* in, JsMat3* out);
// The display's comparison: non-zero when the matrices differ.
TARVO_DB_API int CdCmpMat(const JsMat3* a, const JsMat3* b);

// Counter 0: pushes m on the display's stack and answers the display's
// status. Counter 1: no push, the counter becomes 2 and is answered.
// Counter 2 or more: pushes, and answers the counter raised by one.
TARVO_DB_API int CdPushMat(const JsMat3* m);
// What CdPopMat answers when the pop is absorbed by the freeze (not a
// failure: the display stack is as the caller's matching push left it).
constexpr int kCdPopMatAbsorbed = 1;
// Counter 0: pops and answers the display's status. Otherwise the counter
// falls by one; at 1 the pop is absorbed (kCdPopMatAbsorbed), above it the
// display pops and its status is answered.
TARVO_DB_API int CdPopMat();
// Empties the display's matrix stack.
TARVO_DB_API int CdDispMatZero();

// The eight corners of a 3D box (24 doubles): the bottom face (zmin) at
// (xmin, ymin), (xmax, ymin), (xmax, ymax), (xmin, ymax), then the top face
// (zmax) in the same order. 0, or 1 (logged) for a null box or output.
TARVO_DB_API int CdBoxPnt(const double box[6], double out[24]);
// The four corners of a 2D box (8 doubles), in the order of CdBoxPnt.
TARVO_DB_API int CdBox2Corners(const double box2[4], double out[8]);
// The twelve edges of a 3D box as 24 points (72 doubles), each edge a pair:
// the bottom face's four edges in corner order, the top face's four, then
// the vertical edges at (xmax, ymax), (xmin, ymax), (xmin, ymin), (xmax, ymin).
TARVO_DB_API int CdBoxEdges(const double box[6], double out[72]);
// 1 when all six values lie within -1e-12 to 1e-12 (bounds included), else
// 0. A null box is a bad argument that reads as no, as callers test it as
// a condition: 0 (logged).
TARVO_DB_API int CdBoxIsZeroed(const double box[6]);
// 1 when the display's small-object option is on, nothing is being printed
// and each of the box's three extents is below the threshold: size (15.0
// pixels for a negative size) over the current view's scale, times the
// display's draw-time factor. 0 otherwise, and 0 while the view has no
// scale (nothing is on screen to be small on). The 1-for-yes answer is the
// call's fixed one; a null box is logged and answers 0, so the object is
// drawn (culling it would lose it from view).
TARVO_DB_API int CdBoxBelowDrawSize(double size, const double box[6]);
