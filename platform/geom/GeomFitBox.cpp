// Fitting boxes of 2D curves, lines, arcs and circles with their corners.
#include "geom/GeomFitBox.h"

#include <algorithm>
#include <cmath>

#include "geom/GeomArc.h"
#include "geom/GeomFail.h"
#include "geom/GeomKern.h"

using namespace geomk;

namespace {
// The corners of a box, counter-clockwise from (xmin, ymin).
void Corners(const double box[4], double corners[8]) {
  // The box comes as {xmin, xmax, ymin, ymax}, so {0, 3, 0, 4} gives (0,0), (3,0), (3,4), (0,4).
  // All eight values are read before any is written.
  const double c[8] = {box[0], box[2], box[1], box[2], box[1], box[3], box[0], box[3]};
  std::copy(c, c + 8, corners);
}
}  // namespace

int JkNrb2FitBox(const JsNurbCurv* crv, double box[4], double corners[8]) {
  return Op("JkNrb2FitBox", Out(box, 4), Out(corners, 8)).run([&](const Op& op) -> int {
    if (!op.given(crv) || !op.out(box) || !op.out(corners)) return 1;
    // A rational point needs a third slot for its weight, so a stride of 2 passes only without
    // weights. An empty net must stop here, or the infinite start values below would become the
    // box.
    if (crv->ncp < 1 || !crv->cps || crv->stride < 2 + crv->rational) return op.fail(kGeomBadKind, "control points");
    // Starts inside out, so the first point sets both ends of each range.
    double b[4] = {HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
    for (int i = 0; i < crv->ncp; ++i) {
      const double* p = crv->cps + static_cast<ptrdiff_t>(i) * crv->stride;
      // The weight sits in the last slot, so a curve with a z coordinate works too, its z ignored.
      // A stored (4, 6, 2) stands for the point (2, 3).
      const double w = crv->rational ? p[crv->stride - 1] : 1.0;
      if (!std::isfinite(w) || w == 0.0) return op.fail(kGeomNonFinite, "weight");
      const double x = p[0] / w, y = p[1] / w;
      // Tested before the min and max, whose comparisons are false for a NaN and would silently
      // drop the point.
      if (!std::isfinite(x) || !std::isfinite(y)) return op.fail(kGeomNonFinite, "control point");
      b[0] = std::min(b[0], x);
      b[1] = std::max(b[1], x);
      b[2] = std::min(b[2], y);
      b[3] = std::max(b[3], y);
    }
    std::copy(b, b + 4, box);
    Corners(b, corners);
    return 0;
  });
}

int JkLine2FitBox(const double line[4], double box[4], double extra[2], double corners[8]) {
  return Op("JkLine2FitBox", Out(box, 4), Out(extra, 2), Out(corners, 8)).run([&](const Op& op) -> int {
    if (!op.given(line) || !op.out(box) || !op.out(extra) || !op.out(corners)) return 1;
    for (int i = 0; i < 4; ++i) {
      if (!std::isfinite(line[i])) return op.fail(kGeomNonFinite, "end point");
    }
    // Pairs entries 0 with 2 and 1 with 3, because a line interleaves x and y while a box keeps
    // each range together.
    const double b[4] = {std::min(line[0], line[2]), std::max(line[0], line[2]), std::min(line[1], line[3]),
                         std::max(line[1], line[3])};
    const double dx = line[2] - line[0], dy = line[3] - line[1], len = std::hypot(dx, dy);
    // For {0, 0, 3, 4} the length is 5 and the direction (0.6, 0.8); the test avoids 0/0 when both
    // ends coincide.
    extra[0] = len > 0.0 ? dx / len : 0.0;
    extra[1] = len > 0.0 ? dy / len : 0.0;
    std::copy(b, b + 4, box);
    Corners(b, corners);
    return 0;
  });
}

int JkArc2FitBox(const double arc[5], double box[4], double corners[8]) {
  if (!box || !corners) return JkArc2FitBox(arc, nullptr);
  // Worked out in a local, so a failure leaves this function without touching the caller's arrays.
  double b[4];
  if (JkArc2FitBox(arc, b) != 0) return 1;
  std::copy(b, b + 4, box);
  Corners(b, corners);
  return 0;
}

int JkCircle2FitBox(const double circle[3], double box[4], double corners[8]) {
  if (!box || !corners) return JkCircle2FitBox(circle, nullptr);
  double b[4];
  if (JkCircle2FitBox(circle, b) != 0) return 1;
  std::copy(b, b + 4, box);
  Corners(b, corners);
  return 0;
}
