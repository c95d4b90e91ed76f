#pragma once
// Applying a placement matrix (p' = R p + t, a direction v' = R v) to
// points, directions, point lists, boxes and facet sets, and the tests that
// classify a matrix (scaled, mirrored, distorted). A matrix whose identity
// flag is set leaves everything it is applied to unchanged, bit for bit.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"

// A 3D point in place; a null matrix or point is logged and left.
TARVO_DB_API void CdXformPnt(const JsMat3* mat, double point[3]);
// A 2D point in place (the first two rows and columns and the translation).
TARVO_DB_API void CdXformPnt2(const JsMat3* mat, double point[2]);
// A 3D point of floats in place, computed in double precision.
TARVO_DB_API void CdXformPntF(const JsMat3* mat, float point[3]);
// count 3D points (count * 3 doubles) or 2D points in place; a count below
// 1 does nothing.
TARVO_DB_API void CdXformPntList(const JsMat3* mat, int count, double points[][3]);
TARVO_DB_API void CdXform2Pnts(const JsMat3* mat, int count, double points[][2]);
// A 2D direction in place: x' = m00 x + m01 y, y' = m10 x + m11 y.
TARVO_DB_API void CdXformDir2(const JsMat3* mat, double vector[2]);
// A point or a direction by a bare matrix (twelve doubles, row by row, no
// flag: always applied). CdXformDirection returns the matrix.
TARVO_DB_API void CdXformPoint(const double matrix[12], double point[3]);
TARVO_DB_API const double* CdXformDirection(const double matrix[12], double vector[3]);

// An STL facet set: a first word nobody here reads, the facet count and the
// facets (three vertices and the normal, twelve doubles each).
struct JsCdStlFacets {
  int32_t word;          // not read by the transforms
  int32_t count;         // number of facets
  double (*facets)[12];  // count facets: vertex 0, 1, 2, then the normal
};
static_assert(offsetof(JsCdStlFacets, count) == 4 && offsetof(JsCdStlFacets, facets) == 8, "STL facet set");
// Each facet's three vertices as points and its normal as a direction (not
// normalised). A null set or facets with a positive count are logged.
TARVO_DB_API void CdXformSTL(const JsMat3* mat, JsCdStlFacets* set);

// A 3D box (xmin, xmax, ymin, ymax, zmin, zmax) in place: the box of its
// eight transformed corners. An identity matrix or an empty box (one that
// JkBndBoxModified does not find set) leaves it; a null matrix or box is
// logged and left.
TARVO_DB_API void CdXformBox(const JsMat3* mat, double box[6]);
// The same for a 2D box (xmin, xmax, ymin, ymax) and its four corners.
TARVO_DB_API void CdXformBox2(const JsMat3* mat, double box[4]);
// Moves a 3D box by offset (no matrix, no flag).
TARVO_DB_API void CdXformBoxMv(const double offset[3], double box[6]);
// Non-zero when the matrix changes lengths: a column of its rotation part
// whose length differs from 1 by more than 1e-12 (the identity flag is not
// read). 0 for a null matrix (logged).
TARVO_DB_API int CdMatIsScaled(const JsMat3* mat);
// 1 when the determinant of the rotation part is negative (the identity flag
// is not read); 0 otherwise and for a null matrix (logged).
TARVO_DB_API int CdMatIsMirrored(const JsMat3* mat);
// The rotation of a rigid matrix as yaw (about z), pitch (about y) and roll
// (about x) in radians, then the translation: ypr[0..5]. With the first
// column's x and y both 0 the pitch is -pi/2 or +pi/2 and the yaw 0 (folded
// into the roll). 0, or 1 for a null argument (logged).
TARVO_DB_API int CdMatToYPR(const JsMat3* mat, double ypr[6]);
// The matrix Rz(yaw) Ry(pitch) Rx(roll) with the translation ypr[3..5]; its
// identity flag set when the diagonal is 1 and the translation 0 within
// 1e-12. 0, or 1 for a null argument (logged).
TARVO_DB_API int CdMatFromYPR(const double ypr[6], JsMat3* out);
// Sets the identity flag from the numbers: 1 when the three diagonal entries
// are within 1e-12 of 1 and the translation within 1e-12 of 0, else 0.
TARVO_DB_API void CdMatFlagRefresh(JsMat3* mat);

// 0 for an identity-flagged matrix or one whose three columns have squared
// lengths within 1e-7 of 1; else 1 with the column lengths in sx, sy, sz
// (each may be null). 0 for a null matrix (logged).
TARVO_DB_API int CdIsScaleMat(const JsMat3* mat, double* sx, double* sy, double* sz);
// 1 when the determinant of a bare matrix's 3x3 part is negative.
TARVO_DB_API int CdIsMirrorMat3D(const double matrix[12]);
// 0 for an identity-flagged matrix; else 1 when m00 m11 - m10 m01 < 0 (its
// 2D part mirrors).
// A null matrix is logged and reads as no: the answer is fixed as yes/no.
TARVO_DB_API int CdIntvlIsNeg(const JsMat3* mat);
// Whether a 2D circle stops being a circle under the matrix: 0 for an
// identity-flagged matrix; 1 when the squared lengths c0, c1 of the first two
// columns' xy parts differ (|c0 / c1 - 1| > 1e-7; a zero second column is
// distorted) or the two columns are not perpendicular (|m00 m01 + m10 m11| >
// 1e-7, either sign); else 0.
TARVO_DB_API int CdMatIsDistorted2D(const JsMat3* mat);
// The 2D kinds of a matrix, or-ed into *type (which starts at 0).
constexpr unsigned kCdMat2DMirrored = 1;
constexpr unsigned kCdMat2DDistorted = 2;
constexpr unsigned kCdMat2DScaled = 4;
constexpr unsigned kCdMat2DRotated = 8;
constexpr unsigned kCdMat2DMoved = 16;
// *type := the kinds of the matrix's 2D part: mirrored (determinant below
// 0), rotated (|m10| and |m01| above 1e-7), scaled (a column's squared
// length off 1 by more than 1e-12), distorted (as CdMatIsDistorted2D) and
// moved (|t0| or |t1| above 1e-7); 0 for an identity-flagged matrix. Always
// 0 (a null argument is logged and leaves *type alone).
TARVO_DB_API int CdMatType2D(const JsMat3* mat, unsigned* type);
