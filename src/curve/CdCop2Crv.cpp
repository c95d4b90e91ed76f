// The wire records of the Cop2 object: its commands as 160-byte curve
// records in model space under the display transforms of the stream, and
// the closest point of its segments, circles and arcs to a point.
#include "curve/CdCop2.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "access/CdXform.h"
#include "curve/CdCop2Int.h"
#include "curve/CdCop3.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"

using namespace Halvern::Tarvo::Db::Cop2Int;

namespace {

// The pen a stream's colour commands set for the wire records.
struct Pen {
  uint8_t color = 0;  // colour code or index
  uint8_t style = 0;  // line type
  uint8_t width = 0;  // line width
};
void PenOf(int kind, const float* o, Pen* p) {
  auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(static_cast<int>(f), 0, 255)); };
  if (kind == kCop2Pen || kind == kCop2PenIdx) {
    p->color = byte(o[0]);
    p->style = byte(o[1]);
    p->width = byte(o[2]);
  } else if (kind == kCop2Color) {
    p->color = byte(o[0]);
  }
}

// A 3D point of the picture's plane placed by the current object matrix.
void Placed(const JsMat3* mat, double x, double y, double* out) {
  out[0] = x;
  out[1] = y;
  out[2] = 0.0;
  CdXformPnt(mat, out);
}

// A placement of the picture's plane at (cx, cy) as 16 doubles row by row
// (columns x, y, normal, centre) under the current object matrix.
void Placement(const JsMat3* mat, double cx, double cy, double* m16) {
  std::memset(m16, 0, 16 * sizeof(double));
  double c[3];
  Placed(mat, cx, cy, c);
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 3; ++k) m16[4 * r + k] = mat->ident ? (r == k ? 1.0 : 0.0) : mat->m[r][k];
    m16[4 * r + 3] = c[r];
  }
  m16[15] = 1.0;
}

class CrvList {
 public:
  CrvList(JsListObj* list, const JsMat3* mat) : list_(list), mat_(mat) {}
  int Add(int kind, const double* geom, int n) {
    JsCdCop3Crv rec{};
    rec.kind = static_cast<int16_t>(kind);
    rec.at0 = pen.color;
    rec.at1 = pen.style;
    rec.at2 = pen.width;
    std::memcpy(rec.geom, geom, sizeof(double) * static_cast<size_t>(n));
    return JkListSet(list_, list_->count, &rec) != 0 ? 1 : 0;
  }
  int Point(double x, double y) {
    double g[3];
    Placed(mat_, x, y, g);
    return Add(kCop3CrvPoint, g, 3);
  }
  int Line(double x0, double y0, double x1, double y1) {
    double g[6];
    Placed(mat_, x0, y0, g);
    Placed(mat_, x1, y1, g + 3);
    return Add(kCop3CrvLine, g, 6);
  }
  int Poly(const float* p, int n) {
    for (int k = 1; k < n; ++k)
      if (int st = Line(p[2 * k - 2], p[2 * k - 1], p[2 * k], p[2 * k + 1])) return st;
    return 0;
  }
  int Circle(const float* o) {
    double g[17];
    Placement(mat_, o[0], o[1], g);
    g[16] = o[2];
    return Add(kCop3CrvCircle, g, 17);
  }
  int Arc(const float* o) {
    double g[19];
    Placement(mat_, o[0], o[1], g);
    g[16] = o[2];
    g[17] = o[3];
    g[18] = ArcEnd(o[3], o[4]);
    return Add(kCop3CrvArc, g, 19);
  }
  Pen pen;

 private:
  JsListObj* list_;
  const JsMat3* mat_;
};

// The display transforms of kinds 16 and 17 in a walk: a push mirrors the
// following items through the line through (x, y) that reverses a direction
// the view shows reversed (the direction at the angle for modes 0 and 2,
// leftwards on the device; its normal for modes 0 and 1, downwards). Only
// the walk's own pushes are popped, the rest at its end.
class ViewPushes {
 public:
  ~ViewPushes() {
    while (depth_ > 0) Pop();
  }
  void Push(const float* o) {
    const int mode = static_cast<int>(o[0]);
    const double a = o[1], c[2] = {o[2], o[3]};
    const double d[2] = {std::cos(a), std::sin(a)}, nrm[2] = {-d[1], d[0]};
    // The 2D part of the mirror, starting from the identity.
    double r[2][2] = {{1, 0}, {0, 1}};
    auto mirror = [&](const double* along) {
      const double m[2][2] = {{2 * along[0] * along[0] - 1, 2 * along[0] * along[1]},
                              {2 * along[0] * along[1], 2 * along[1] * along[1] - 1}};
      const double p[2][2] = {{r[0][0], r[0][1]}, {r[1][0], r[1][1]}};
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) r[i][j] = m[i][0] * p[0][j] + m[i][1] * p[1][j];
    };
    if ((mode == 0 || mode == 2) && Reversed(c, d, 0)) mirror(nrm);
    if ((mode == 0 || mode == 1) && Reversed(c, nrm, 1)) mirror(d);
    JsMat3 m{};
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) m.m[i][j] = r[i][j];
      m.m[i][3] = c[i] - r[i][0] * c[0] - r[i][1] * c[1];
    }
    m.m[2][2] = 1.0;
    if (diMatPush(&m) == 0) ++depth_;
  }
  void Pop() {
    if (depth_ < 1) return;
    diMatPop();
    --depth_;
  }

 private:
  // Whether the direction v at c points the wrong way on the device along
  // axis (0: x, 1: y).
  static bool Reversed(const double* c, const double* v, int axis) {
    const float p0[3] = {static_cast<float>(c[0]), static_cast<float>(c[1]), 0.0f};
    const float p1[3] = {static_cast<float>(c[0] + v[0]), static_cast<float>(c[1] + v[1]), 0.0f};
    float d0[3], d1[3];
    if (diObjToDev(p0, d0) != 0 || diObjToDev(p1, d1) != 0) return false;
    return d1[axis] < d0[axis];
  }
  int depth_ = 0;
};

// Closest point of a segment to q (z of the plane 0) and its distance.
double SegDist(const double q[3], double x0, double y0, double x1, double y1, double* p) {
  const double dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
  double t = l2 > 0.0 ? ((q[0] - x0) * dx + (q[1] - y0) * dy) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  p[0] = x0 + t * dx;
  p[1] = y0 + t * dy;
  p[2] = 0.0;
  return std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) + q[2] * q[2]);
}
// Closest point of an arc (a1 at or after a0) to q.
double ArcDist(const double q[3], double cx, double cy, double r, double a0, double a1, double* p) {
  double a = std::atan2(q[1] - cy, q[0] - cx);
  while (a < a0) a += kTwoPi;
  if (a > a1) {
    // Outside the span: the nearer end.
    double e0[3] = {cx + r * std::cos(a0), cy + r * std::sin(a0), 0.0};
    double e1[3] = {cx + r * std::cos(a1), cy + r * std::sin(a1), 0.0};
    const double d0 = std::hypot(std::hypot(q[0] - e0[0], q[1] - e0[1]), q[2]);
    const double d1 = std::hypot(std::hypot(q[0] - e1[0], q[1] - e1[1]), q[2]);
    std::memcpy(p, d0 <= d1 ? e0 : e1, sizeof e0);
    return std::min(d0, d1);
  }
  p[0] = cx + r * std::cos(a);
  p[1] = cy + r * std::sin(a);
  p[2] = 0.0;
  return std::hypot(std::hypot(q[0] - p[0], q[1] - p[1]), q[2]);
}

}  // namespace

int CdCop2GetCrvList(JsObjHandle* h, JsListObj* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdCop2GetCrvList");
  if (!Cop2(h, "CdCop2GetCrvList")) return 1;
  if (list->elemSize != static_cast<int>(sizeof(JsCdCop3Crv))) return JkListSizeError();
  try {
    const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    JsMat3 ident{};
    ident.ident = 1;
    CrvList out(list, pv ? &pv->curMat : &ident);
    ViewPushes pushes;
    const Stream s = Of(h);
    const int st = Walk(s.v, s.n, [&](int kind, const float* o, int len) {
      PenOf(kind, o, &out.pen);
      switch (kind) {
        case kCop2Push: pushes.Push(o); return 0;
        case kCop2Pop: pushes.Pop(); return 0;
        case kCop2Point: return out.Point(o[0], o[1]);
        case kCop2Line: return out.Line(o[0], o[1], o[2], o[3]);
        case kCop2Pline: return out.Poly(o + 1, Count(o[0]));
        case kCop2PlineSet: {
          return EachPline(o, len, [&](const float* p, int n) { return out.Poly(p, n); });
        }
        case kCop2Arc: return out.Arc(o);
        case kCop2Area: {
          const int n = Count(o[1]);
          const float* p = o + 2;
          for (int t = 0; t + 2 < n; t += 3) {
            const float tri[8] = {p[2 * t],     p[2 * t + 1], p[2 * t + 2], p[2 * t + 3],
                                  p[2 * t + 4], p[2 * t + 5], p[2 * t],     p[2 * t + 1]};
            if (int st2 = out.Poly(tri, 4)) return st2;
          }
          return 0;
        }
        default: return IsCircle(kind) ? out.Circle(o) : 0;
      }
    });
    return st != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdCop2GetCrvList");
  }
}

int CdFindEntCbWork(JsObjHandle* h, const double query[3], double closest[3], double* best) {
  if (!query || !closest || !best) return DbErrLog(kDbErrNullArg, "CdFindEntCbWork");
  if (!Cop2(h, "CdFindEntCbWork")) return 1;
  auto offer = [&](double d, const double* p) {
    if (d < *best - JgTolPoint) {
      *best = d;
      std::memcpy(closest, p, 3 * sizeof(double));
    }
  };
  double p[3];
  auto poly = [&](const float* v, int n) {
    for (int k = 1; k < n; ++k) offer(SegDist(query, v[2 * k - 2], v[2 * k - 1], v[2 * k], v[2 * k + 1], p), p);
  };
  const Stream s = Of(h);
  Walk(s.v, s.n, [&](int kind, const float* o, int) {
    switch (kind) {
      case kCop2Point: {
        const double pt[3] = {o[0], o[1], 0.0};
        offer(std::hypot(std::hypot(query[0] - pt[0], query[1] - pt[1]), query[2]), pt);
        break;
      }
      case kCop2Line: offer(SegDist(query, o[0], o[1], o[2], o[3], p), p); break;
      case kCop2Pline: poly(o + 1, Count(o[0])); break;
      case kCop2Arc: offer(ArcDist(query, o[0], o[1], o[2], o[3], ArcEnd(o[3], o[4]), p), p); break;
      default:
        if (IsCircle(kind)) offer(ArcDist(query, o[0], o[1], o[2], 0.0, kTwoPi, p), p);
        break;
    }
    return 0;
  });
  return 0;
}
