#pragma once
// Conversions between the forms placements and arcs travel in: placement
// matrices (JsMat3), frames of an origin and three axes, four-row matrices
// and the defining forms of 2D and 3D arcs; and the guards that free a
// temporary array of records when a scope is left.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "core/JkMem.h"
#include "core/JsGeom.h"

// The 3D arc form (the arc and circle answer of method 43): the placement
// as a 4 by 4 matrix row by row (the centre its fourth column), then the
// radius and the angles.
struct JsCdArc3Form {
  double m[4][4];  // placement, row by row; the last row 0, 0, 0, 1
  double radius;   // arc radius
  double start;    // start angle, radians about the placement's z from its x
  double end;      // end angle
};
static_assert(sizeof(JsCdArc3Form) == 152 && offsetof(JsCdArc3Form, radius) == 128, "3D arc form");

// Indices of the 2D arc form (five doubles).
constexpr int kCdArc2Radius = 0, kCdArc2Start = 1, kCdArc2End = 2, kCdArc2Cx = 3, kCdArc2Cy = 4;

// out := the axes as its first three columns, the origin as its fourth;
// identity flag 0. 0, or 1 for a null argument (logged).
TARVO_DB_API int CdCvtFrame2Mat(const double origin[3], const double x[3], const double y[3], const double z[3],
                                JsMat3* out);
// The reverse: the origin and the three axes of the placement.
TARVO_DB_API int CdCvtMat2Frame(const JsMat3* mat, double origin[3], double x[3], double y[3], double z[3]);
// Rows 1 to 3 of out from the placement's rows, row 4 (0, 0, 0, 1).
TARVO_DB_API int CdCvtDDMat(const JsMat3* mat, double rows[4][4]);
// The placement from rows 1 to 3 (row 4 is not read); its identity flag 1
// only when the diagonal is within 1e-12 of 1 and the origin within 1e-12
// of 0 (the off-diagonal terms are not tested).
TARVO_DB_API int CdCvtDDMatV(const double rows[4][4], JsMat3* out);
// The first and second columns of the placement := axes[0..2] and
// axes[3..5]; nothing else changes.
TARVO_DB_API int CdAlignGeomSetAxes(const double axes[6], JsMat3* mat);
// axes := the first column, then the second.
TARVO_DB_API int CdMatGetXYAxes(const JsMat3* mat, double axes[6]);
// What Cd3PtsTo2DArc answers when the end angle was raised by a full turn.
constexpr int kCdArcEndRaised = 1;
// The counter-clockwise 2D arc from start to end about the centre: radius
// |start - centre|, the angles of start and end in 0..2 pi; an end angle not
// above the start angle (within 1e-12) is raised by 2 pi (equal points give
// a full circle). 0, or kCdArcEndRaised when it was raised; 1 (logged) for
// a null argument.
TARVO_DB_API int Cd3PtsTo2DArc(const double centre[2], const double start[2], const double end[2], double arc[5]);
// The centre, start and end points of a 2D arc form.
TARVO_DB_API int CdCvtArc2(const double arc[5], double centre[2], double start[2], double end[2]);
// The centre, start and end points of a 3D arc form: the ends are placed in
// the arc's plane and taken to world coordinates through its placement.
// The status of the last placing; 1 (logged) for a null argument.
TARVO_DB_API int CdCvtArc3(const JsCdArc3Form* arc, double centre[3], double start[3], double end[3]);

// A guard over a temporary array of Size-byte records: when the scope ends
// and the array exists, the element function (when given and the count is
// above 0) runs on each record, then the array is freed (JkMemFree) and the
// pointer cleared.
template <size_t Size>
class JcCdArrScopeFree {
 public:
  using ElemFn = void (*)(void* element);
  JcCdArrScopeFree(void** array, const int* count, ElemFn fn = nullptr) : array_(array), count_(count), fn_(fn) {}
  ~JcCdArrScopeFree() {
    if (!array_ || !*array_) return;
    if (fn_ && count_ && *count_ > 0) {
      auto* bytes = static_cast<uint8_t*>(*array_);
      for (int i = 0; i < *count_; ++i) fn_(bytes + static_cast<size_t>(i) * Size);
    }
    JkMemFree(array_);
  }
  JcCdArrScopeFree(const JcCdArrScopeFree&) = delete;
  JcCdArrScopeFree& operator=(const JcCdArrScopeFree&) = delete;

 private:
  void** array_;
  const int* count_;
  ElemFn fn_;
};
// Arrays of 16-byte records (two guards of one kind) and of 136-byte curve
// records (JsNurbCurv).
using CdArr16Free = JcCdArrScopeFree<16>;
using CdArr16Free2 = JcCdArrScopeFree<16>;
using CdArrCleanup136 = JcCdArrScopeFree<136>;
