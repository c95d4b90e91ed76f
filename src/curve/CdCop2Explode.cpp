// Message 104 of the Cop2 object: the explode of a picture into 2D wire
// objects of the target, polylines split at their corners and each piece
// fitted by a cubic.
#include "curve/CdCop2.h"

#include <initializer_list>
#include <cmath>
#include <cstring>
#include <vector>

#include "access/CdErr.h"
#include "access/CdObjLink.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "curve/CdCop2Int.h"
#include "curve/CurveHooks.h"
#include "curve/CdGeom.h"
#include "common/DbMsg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomPtsFit.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmObj.h"

double JgCdCornerAng = 30.0;

using namespace Halvern::Tarvo::Db::Cop2Int;

namespace {

// The low byte of an operand taken as a whole number.
uint8_t LowByte(float f) { return static_cast<uint8_t>(static_cast<int>(f) & 0xFF); }

// One polyline of an explode as pieces: the points without repeats, split
// at every vertex where the direction turns by more than the corner angle.
// f(points, count) gets each piece (two or more points, dim 2).
template <class F>
int EachPiece(const float* p, int n, F&& f) {
  std::vector<double> pts;
  pts.reserve(2 * static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const size_t m = pts.size();
    if (m >= 2 && std::hypot(p[2 * k] - pts[m - 2], p[2 * k + 1] - pts[m - 1]) <= JgTolPoint) continue;
    pts.push_back(p[2 * k]);
    pts.push_back(p[2 * k + 1]);
  }
  const int m = static_cast<int>(pts.size() / 2);
  if (m < 2) return 0;
  const double limit = std::cos(JgCdCornerAng * M_PI / 180.0);
  auto dir = [&](int k, double* d) {
    const double dx = pts[2 * k + 2] - pts[2 * k], dy = pts[2 * k + 3] - pts[2 * k + 1], l = std::hypot(dx, dy);
    d[0] = dx / l;
    d[1] = dy / l;
  };
  int from = 0;
  for (int k = 1; k < m; ++k) {
    bool corner = k == m - 1;
    if (!corner) {
      double a[2], b[2];
      dir(k - 1, a);
      dir(k, b);
      corner = a[0] * b[0] + a[1] * b[1] < limit;
    }
    if (!corner) continue;
    if (int st = f(pts.data() + 2 * from, k - from + 1)) return st;
    from = k;
  }
  return 0;
}

// The cubic of a piece of three or more points, its end directions those
// of the circles through its first and its last three points; null when the
// geometry layer makes none.
JsNurbCurv* FitPiece(const double* p, int n) {
  double t0[2], t1[2];
  const double* e = p + 2 * (n - 3);
  if (JkGet3PtArcTan(2, p, p + 2, p + 4, 0, t0) != 0 || JkGet3PtArcTan(2, e, e + 2, e + 4, 2, t1) != 0) return nullptr;
  JsNurbCurv* c = nullptr;
  if (JkAproxPtsCvDg3(2, n, p, t0, t1, JgTolPoint, &c) != 0) return nullptr;
  return c;
}

// Message 104 for a two-dimensional target: every command becomes a 2D
// wire object (arg1 the wire template whose attribute and layer the wires
// take, arg2 the JsOmList the new objects join), each added to the target.
// Polylines of four or more points are split at their corners and each
// piece of three or more points fitted; an image becomes an image symbol
// (JgCdCop2Calls; passed over while the hook is unset). A failure leaves
// the objects made before it (in the target and the list); the object of
// the failing step is deleted.
int Explode(JsObjHandle* h, JsObjMsg* msg) {
  auto* tmpl = reinterpret_cast<JsObjWire*>(msg->arg1);
  auto* list = reinterpret_cast<JsOmList*>(msg->arg2);
  if (!tmpl || !list) return DbErrLog(kDbErrNullArg, "CdCop2 method 104");
  if (CdTargDim() != 2) return DbErrLog(kDbErrBadArg, "CdCop2 method 104: the target is not two-dimensional");
  const int target = CdTargIdx();
  if (target < 1) return DbErrLog(kDbErrBadArg, "CdCop2 method 104: no target object");
  {
    const Stream s = Of(h);
    if (Walk(s.v, s.n, [](int, const float*, int) { return 0; }) != 0) {
      CdErrClassAndIdx(kCdCop2ErrCorrupt, h);
      return 1;
    }
  }
  JsObjWire w = *tmpl;
  // A new object (of status st) as a member of the list and an object of
  // the target (listed first, so that a list that cannot grow leaves the
  // target as it was); deleted when any step fails.
  auto keep = [&](int st, int idx) {
    if (st == 0) st = OmAddToList(list, idx) != 0 ? 1 : 0;
    if (st == 0 && CdObjAddToIdx(idx, target) != 0) {
      --list->count;
      st = 1;
    }
    if (st != 0 && idx >= 1) {
      JsObjHandle dead{idx, nullptr, 0};
      OmDocNetDel(JgOm, ActiveBin(), &dead);
    }
    return st != 0 ? 1 : 0;
  };
  auto made = [&]() {
    int idx = -1;
    const int st = CdGeomAddWire(&w, &idx);
    return keep(st, idx);
  };
  // An image: a symbol showing the picture in its box.
  auto image = [&](const float* o) {
    if (!JgCdCop2Calls.imageSymbolCreate) {
      DbErrLog(kDbErrNoService, "CdCop2 method 104: image symbol");
      return 0;
    }
    char name[128];
    ImageName(o, name);
    const float* p = o + 1 + Count(o[0]);
    const double box[4] = {p[0], p[1], p[2], p[3]};
    int idx = -1;
    const int st = JgCdCop2Calls.imageSymbolCreate(name, box, &idx);
    return keep(st, idx);
  };
  auto add = [&](int cls, std::initializer_list<double> v) {
    w.cls = cls;
    std::memset(w.v, 0, sizeof w.v);
    int k = 0;
    for (double d : v) w.v[k++] = d;
    return made();
  };
  auto segs = [&](const double* p, int n) {
    for (int k = 1; k < n; ++k)
      if (add(kCdClsLine2, {p[2 * k - 2], p[2 * k - 1], p[2 * k], p[2 * k + 1]}) != 0) return 1;
    return 0;
  };
  auto piece = [&](const double* p, int n) {
    if (n < 3) return segs(p, n);
    JsNurbCurv* c = FitPiece(p, n);
    if (!c) return segs(p, n);  // kept as its segments
    std::memset(w.v, 0, sizeof w.v);
    w.cls = kCdClsNurbCurve;
    w.crv = *c;
    const int st = made();
    std::memset(w.v, 0, sizeof w.v);
    JkCrvFree(&c);
    return st;
  };
  auto pline = [&](const float* p, int n) {
    if (n >= 4) return EachPiece(p, n, piece);
    std::vector<double> d(p, p + 2 * n);
    return segs(d.data(), n);
  };
  const Stream s = Of(h);
  const int st = Walk(s.v, s.n, [&](int kind, const float* o, int len) {
    switch (kind) {
      case kCop2Point: return add(kCdClsPoint2, {o[0], o[1]});
      case kCop2Line: return add(kCdClsLine2, {o[0], o[1], o[2], o[3]});
      case kCop2Pline: return pline(o + 1, Count(o[0]));
      case kCop2PlineSet: return EachPline(o, len, pline);
      case kCop2Arc: return add(kCdClsArc2, {o[2], o[3], ArcEnd(o[3], o[4]), o[0], o[1]});
      case kCop2Area: {
        const int n = Count(o[1]);
        for (int t = 0; t + 2 < n; t += 3) {
          const float* p = o + 2 + 2 * t;
          const double tri[8] = {p[0], p[1], p[2], p[3], p[4], p[5], p[0], p[1]};
          if (segs(tri, 4) != 0) return 1;
        }
        return 0;
      }
      case kCop2Color: w.at.color = LowByte(o[0]); return 0;
      case kCop2PenIdx:
        w.at.color = LowByte(o[0]);
        w.at.lineType = LowByte(o[1]);
        w.at.width = LowByte(o[2]);
        return 0;
      case kCop2Layer: w.layer = LowByte(o[0]); return 0;
      case kCop2Image: return image(o);
      default: return IsCircle(kind) ? add(kCdClsCircle2, {o[0], o[1], o[2]}) : 0;
    }
  });
  return st != 0 ? 1 : 0;
}

}  // namespace

int CdCop2Explode(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Explode>(h, msg); }
