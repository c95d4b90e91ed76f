#pragma once
// Transforms, matrices and vectors. A 4x4 matrix is 16 doubles, row-major,
// acting on column vectors: p' = M p (the last row 0 0 0 1 for a placement).
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Transform a curve or surface in place (borrowed arrays are copied first).
// A 2D curve takes the x, y part of the matrix. Weights are kept, so
// rational curves stay exact; the box is recomputed.
TARVO_GEOM_API int JkCrvXform(JsNurbCurv* crv, const double* m4);
TARVO_GEOM_API int JkSrfXform(JsNurbSurf* srf, const double* m4);

TARVO_GEOM_API int JkMat3ToMatrix(const JsMat3* m, double* m4);
// The placement of a 4x4 matrix; its identity flag is 1 when every entry is
// within 1e-12 of the identity's.
TARVO_GEOM_API int JkMatrixToMat3(const double* m4, JsMat3* m);
// Snap entries within 1e-12 of 0, 1 or -1 onto them (the flag is the
// caller's).
TARVO_GEOM_API int JkMatClean(JsMat3* m);
TARVO_GEOM_API int JkMatClean(double* m4);
// The general inverse of a 4x4 matrix (a singular one is a failure: 1, logged).
TARVO_GEOM_API int JkMat4Invert(const double* in, double* out);
// out = a b.
TARVO_GEOM_API int JkMat4Mult(const double* a, const double* b, double* out);
// The placement a b (b applied first, then a): p' = a (b p). out may be a
// or b. Its identity flag is 1 when the rotation is within 1e-12 of the
// identity's and the translation within 1e-12 of 0.
TARVO_GEOM_API int JkMat3Mult(const JsMat3* a, const JsMat3* b, JsMat3* out);
// A stretch matrix (4 by 4, rows) that keeps fixed where it is and moves
// moving by the displacement d: the turn about fixed that takes the
// direction fixed-moving to fixed-(moving + d), scaled by the ratio of the
// two lengths (a similarity, so arcs stay circular). dim 2 takes the third
// coordinates as 0. 0; 1 for bad input or when either length vanishes (no
// stretch matrix: nothing written).
TARVO_GEOM_API int JkMatStrch(int dim, const double* fixed, const double* moving, const double* d, double* m4);
// Copies the 16 doubles of a 4 by 4 matrix (in and out may be the same). 0;
// 1 for a null argument.
TARVO_GEOM_API int JkMat4Copy(const double* in, double* out);
// p' = M p.
TARVO_GEOM_API int JkXformPnt(const double* m4, const JsPoint* p, JsPoint* out);
// The x and y of M p (the point carried into a plane's own coordinates).
TARVO_GEOM_API int JkXformPntTo2D(const double* m4, const JsPoint* p, JsPoint2* out);
// Transform a curve in place by a placement (JkCrvXform of its 4x4 form; a
// placement whose identity flag is set leaves the curve as it is).
TARVO_GEOM_API int JkMat3Crv(const JsMat3* m, JsNurbCurv* crv);
// The transform that carries frame `from` onto frame `to`: to * from^-1.
TARVO_GEOM_API int JkFrameGetXform(const JsMat3* from, const JsMat3* to, double* m4);
// A frame at a point with its z axis along dir and its x axis along xdir
// (made perpendicular; any perpendicular when xdir is null or parallel).
TARVO_GEOM_API int JkPtDir2Frame(const JsPoint* p, const JsPoint* dir, const JsPoint* xdir, double* frame);
TARVO_GEOM_API int JkPtDir2Frame(const JsPoint* p, const JsPoint* dir, double* frame);
// The frame fitted to points: origin at their centroid, x along the largest
// spread, z across the least, right-handed. Fails when the points do not
// span more than tol.
TARVO_GEOM_API int JkPntsGetFrame(int n, const JsPoint* pts, double tol, double* frame);

// Vectors are 3 doubles (a JsPoint may be passed as &p.x).
// Normalise in place; a zero (or not finite) vector is a failure (1, logged).
TARVO_GEOM_API int JkV3Normalize(double* v);
TARVO_GEOM_API int JkV3Normalize(JsPoint* v);
// A unit vector perpendicular to v.
TARVO_GEOM_API int JkV3PerpUnit(const double* v, double* out);
// The angle between two vectors, 0..pi.
TARVO_GEOM_API int JkV3AxisAng(const double* a, const double* b, double* ang);
// The signed angle from n1 to n2 about the axis t (both projected across t),
// -pi..pi.
TARVO_GEOM_API int JkV3PrjAng(const double* n1, const double* n2, const double* t, double* ang);
// Scale a vector of dim coordinates to length len; non-zero on a zero vector.
TARVO_GEOM_API int JkVecResize(int dim, double* v, double len);
// Parallel tests, each 1 when parallel, 0 when not (0 for a zero vector):
//   ParallelVectors: either sense, sine of the angle at most tol / factor;
//   ParallelVectors2: sense 1 same, -1 opposite, 0 either; sine at most tol;
//   ParallelVectors4: the cosine between a and sense * b at least cosTol.
TARVO_GEOM_API int ParallelVectors(double factor, const double* a, const double* b, double tol);
TARVO_GEOM_API int ParallelVectors2(int sense, int dim, const double* a, const double* b, double tol);
TARVO_GEOM_API int ParallelVectors4(int sense, const double* a, const double* b, double cosTol);
// Whether two 3D vectors are parallel, the sine of their angle at most tol:
// withSense 0 either sense; else a must point along sense * b (sense 1 or
// -1). 1 parallel, 0 not (0 for a null, zero or non-finite vector).
TARVO_GEOM_API int ParallelVectors3(int withSense, int sense, const double* a, const double* b, double tol);

// The 4x4 rotation by angle (radians, right-handed) about the axis dir
// through the origin (dir need not be unit). A zero or not finite axis is a
// failure (1, logged), out untouched.
TARVO_GEOM_API int JkMat4Rot(const double* dir, double angle, double* out);
// The angle of a 2D vector from the x axis, 0 <= *ang < 2 pi. A zero or not
// finite vector is a failure (1, logged), *ang untouched.
TARVO_GEOM_API int JkV2Ang(const double* v, double* ang);
// *a := atan2(y, x) in -pi..pi (0 for y = x = 0). Not finite numbers are a
// failure (1, logged), *a untouched.
TARVO_GEOM_API int JkAtan2(double y, double x, double* a);
