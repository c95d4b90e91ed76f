// The numeric value of a dimension and the linear value of one member.
#include "dimcalc/DmEvalVal.h"

#include <cmath>

#include "common/DbVec3.h"
#include "dimeval/DmAngFlags.h"
#include "dimeval/DmAngGeom.h"
#include "geom/GeomPntDir.h"

using dbvec::kPi;
using dbvec::kTwoPi;

namespace {

constexpr double kAngTol = 1e-8;       // an angle this close to an axis direction is on it
constexpr double kParallelTol = 1e-6;  // unit directions whose cross product is below this are parallel
constexpr double kLenMin = 1e-12;      // a segment this short has no direction
constexpr double kEqualTol = 1e-6;     // |dx| and |dy| this close are equal (types 30, 80, 83)
constexpr double kSweepMin = 1e-6;     // a sweep within this of a whole turn is one

bool Near(double a, double b) { return std::fabs(a - b) <= kAngTol; }

// The direction of p -> q against the x axis, normalised.
double LineAngle(double x1, double y1, double x2, double y2) {
  const JsPoint a{x1, y1, 0.0}, b{x2, y2, 0.0};
  double l = 0.0;
  dmAngLnXAxis(&a, &b, &l);
  return dmAngNorm(l);
}

// The distance between the line p1 p2 and the line through s along (ex, ey):
// the distance of s from the line p1 p2; 1 when either has no length or
// they are not parallel.
int ParallelDist(const double* p, double sx, double sy, double ex, double ey, double* out) {
  const double dx = p[2] - p[0], dy = p[3] - p[1];
  const double d = std::hypot(dx, dy), e = std::hypot(ex, ey);
  if (d < kLenMin || e < kLenMin) return 1;
  const double ux = dx / d, uy = dy / d;
  if (std::fabs(ux * ey / e - uy * ex / e) > kParallelTol) return 1;
  *out = std::fabs((sx - p[0]) * uy - (sy - p[1]) * ux);
  return 0;
}

// Types 13 to 19: the distance along the direction b (radians).
double AlongDir(const double* p, double b) {
  b = dmAngNorm(b);
  if (Near(b, 0.0) || Near(b, kPi) || Near(b, kTwoPi)) return std::fabs(p[2] - p[0]);
  if (Near(b, kPi / 2) || Near(b, 3 * kPi / 2)) return std::fabs(p[3] - p[1]);
  const double l = LineAngle(p[0], p[1], p[2], p[3]);
  return std::fabs(std::cos(std::fabs(l - b))) * std::hypot(p[2] - p[0], p[3] - p[1]);
}

const JsPerDmAttr* Member(const JsDimInfo* info, int i) {
  return static_cast<const JsPerDmAttr*>(info->members.data) + i;
}

}  // namespace

int dmEvalLinDimPntCnt(int type) {
  switch (type) {
    case 17:
    case 18:
    case 19:
    case 21: return 4;
    case 25:
    case 90: return 3;
    case 26:
    case 75: return 0;
    default: return (type >= 1 && type <= 30) || type == 80 || type == 83 || type == 88 ? 2 : 0;
  }
}

int dmEvalLinDimVal(int type, const double* p, const double* angle, double* value, double* value2) {
  if (!value) return 1;
  *value = 0.0;
  if (value2) *value2 = 0.0;
  if (dmEvalLinDimPntCnt(type) > 0 && !p) return 1;
  const bool needsAngle = (type >= 12 && type <= 16) || type == 20 || type == 75;
  if (needsAngle && !angle) return 1;
  double v = 0.0;
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 27: v = std::fabs(p[2] - p[0]); break;
    case 4: v = p[2] - p[0]; break;
    case 5:
    case 6:
    case 7:
    case 28: v = std::fabs(p[3] - p[1]); break;
    case 8: v = p[3] - p[1]; break;
    case 9:
    case 10:
    case 11:
    case 29: v = std::hypot(p[2] - p[0], p[3] - p[1]); break;
    case 12:
    case 16:
    case 20: {
      const double dx = p[2] - p[0], dy = p[3] - p[1];
      const double b = dmAngNorm(*angle / kDmDegPerRad), l = LineAngle(p[0], p[1], p[2], p[3]);
      v = std::fabs(std::cos(std::fabs(l - b))) * std::hypot(dx, dy);
      if (dx < 0.0 || (std::fabs(dx) < kLenMin && dy < 0.0)) v = -v;
      break;
    }
    case 13:
    case 14:
    case 15: v = AlongDir(p, *angle / kDmDegPerRad); break;
    case 17:
    case 18:
    case 19: v = AlongDir(p, LineAngle(p[4], p[5], p[6], p[7])); break;
    case 21:
      if (ParallelDist(p, p[4], p[5], p[6] - p[4], p[7] - p[5], &v) != 0) return 1;
      break;
    case 25: {
      // The unit segment through p3 parallel to p1 p2 starts half a unit ahead of p3.
      const double dx = p[2] - p[0], dy = p[3] - p[1], d = std::hypot(dx, dy);
      if (d < kLenMin) return 1;
      if (ParallelDist(p, p[4] + dx / d / 2, p[5] + dy / d / 2, dx / d, dy / d, &v) != 0) return 1;
      break;
    }
    case 30:
    case 80:
    case 83: {
      const double ax = std::fabs(p[2] - p[0]), ay = std::fabs(p[3] - p[1]);
      v = std::fabs(ax - ay) <= kEqualTol ? ax : std::hypot(p[2] - p[0], p[3] - p[1]);
      break;
    }
    case 75: v = *angle; break;
    case 88:
      v = p[2] - p[0];
      if (value2) *value2 = p[3] - p[1];
      break;
    case 90: {
      if (std::hypot(p[4] - p[2], p[5] - p[3]) < kLenMin) return 1;
      double foot[2] = {0.0, 0.0}, dist = 0.0;
      if (PrjPt2Line2D(p + 2, p + 4, p, foot, nullptr, &dist) != 0) return 1;
      v = 2.0 * dist;
      break;
    }
    default: break;
  }
  *value = v;
  return 0;
}

int dmEvalDimVal(const JsDimInfo* info, const JsDimAttr* attr, double* value, double* value2) {
  if (!value) return 1;
  *value = 0.0;
  if (value2) *value2 = 0.0;
  if (!info || !attr) return 1;
  const int n = info->members.count;
  if (n < 1 || !info->members.data || info->members.kind != kDmVLMember) return 1;
  const int type = info->type;
  if (info->flags[kDmInfoFixed] != 0 && type != 48) {
    *value = Member(info, 0)->value;
    return 0;
  }
  const JsPerDmAttr* first = Member(info, 0);
  switch (type) {
    case 31:
    case 35:
    case 39:
    case 43:
    case 76: *value = std::fabs(first->radius); return 0;
    case 44: *value = 2.0 * std::fabs(first->radius); return 0;
    case 48:
    case 52:
    case 56:
    case 74: {
      const double flags[3] = {first->radius, first->startAngle, first->endAngle};
      double a = 0.0;
      if (dmAngMeasure(attr->angType, type, &first->points, flags, &a) != 0) return 1;
      *value = a * kDmDegPerRad;
      return 0;
    }
    case 60: *value = dmAngNorm(std::fabs(first->endAngle - first->startAngle)) * kDmDegPerRad; return 0;
    case 87: {
      const double s = std::fabs(first->endAngle - first->startAngle);
      const bool whole = s > kSweepMin && s - kTwoPi * std::trunc(s / kTwoPi) < kSweepMin;
      *value = first->radius * (whole ? kTwoPi : dmAngNorm(s));
      return 0;
    }
    default: break;
  }
  const bool set = (type >= 2 && type <= 20 && type % 4 != 1) || type == 88;
  const bool single = type == 1 || type == 5 || type == 9 || type == 13 || type == 17 || type == 21 || type == 25 ||
                      (type >= 26 && type <= 30) || type == 75 || type == 80 || type == 83 || type == 90;
  if (!set && !single) return 0;
  const JsPerDmAttr* m = set ? Member(info, n - 1) : first;
  const int need = dmEvalLinDimPntCnt(type);
  double p[8] = {};
  if (need > 0) {
    const JsDimVList& pts = m->points;
    if (pts.kind != kDmVLPoint2 || !pts.data || pts.count < need) return 1;
    const auto* q = static_cast<const JsPoint2*>(pts.data);
    for (int i = 0; i < need; ++i) {
      p[2 * i] = q[i].u;
      p[2 * i + 1] = q[i].v;
    }
  }
  const double dir = m->radius;
  return dmEvalLinDimVal(type, p, &dir, value, value2);
}
