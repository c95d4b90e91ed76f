// The anchor points of a detail view's label on its base view: the
// boundary point nearest the detail centre, the centre itself and a point
// beside it, where the broken base view draws them, on the sheet.
#include <cmath>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdPnt3.h"
#include "drawview/CdV3BrkPntLoc.h"
#include "drawview/CdView3Label.h"
#include "drawview/CdView3Query.h"
#include "drawview/JsView3.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"

namespace {

// Lengths below this count as zero, which keeps the circle case from dividing by the distance of
// two coincident centres.
constexpr double kTol = 1e-12;
constexpr double kBeside = 2.0;  // how far the third anchor lies from the centre

// The boundary polygon's points (the group's members, its head left out).
int PolyPoints(int group, std::vector<double>* xy) {
  int n = 0;
  int* m = nullptr;
  JsObjBin* bin = JgOm->activeBin;
  // An index below 1 means there is no group, so it fails just as an unreadable list does and the
  // caller gives up.
  if (group < 1 || OmDocGrpList(JgOm, bin, group, &n, &m) != 0) {
    JkMemFree(&m);
    return 1;
  }
  int st = 0;
  for (int k = 0; st == 0 && k < n; ++k) {
    if (OmBinObjClassIdx(bin, m[k]) == kOmClassHead) continue;
    JsObjHandle h{m[k], nullptr, 0};
    double p[2];
    // A point that cannot be read ends the loop, and its status is returned. The caller then drops
    // the partly filled vector.
    st = CdPnt3InqXy(&h, p);
    xy->push_back(p[0]);
    xy->push_back(p[1]);
  }
  JkMemFree(&m);
  return st;
}

}  // namespace

// pts is written only after the whole calculation has succeeded, so a failing call leaves the
// caller's array untouched. A view of another type or without a base view answers 1 unlogged.
int CdView3DtlAnchorPts(JsObjHandle* view, double pts[3][2]) {
  if (!view || !pts) return DbErrLog(kDbErrNullArg, "CdView3DtlAnchorPts");
  try {
    const JsView3* r = CdView3Rec(view, 1);
    if (!r || r->type != kCdV3TypeDetailDep || r->base < 1) return 1;
    // The view's record is copied before the base record is fetched and the location calls run, so
    // nothing below depends on r staying valid.
    const JsView3 v = *r;
    JsObjHandle base{v.base, nullptr, 0};
    const JsView3* b = CdView3Rec(&base, 1);
    JsPoint c{};
    if (!b || CdView3DtlBndCtr(view, &c) != 0) return 1;
    const double s = b->scale, ox = b->origin[0], oy = b->origin[1];
    if (CdV3Pnt3RelatLoc(&base, 1, 0, kCdV3RelatAll, 1, 1, &c, nullptr) != 0) return 1;
    // View coordinates become sheet coordinates by scale, then origin: x 10 at scale 2 with origin
    // 50 gives 70.
    const double cx = c.x * s + ox, cy = c.y * s + oy;
    double p1[2] = {cx, cy}, side = -1.0;
    switch (v.bndKind) {
      case 1: {
        // rect holds both x values before both y values. They are regrouped into two x, y corners,
        // because the call takes a count of points.
        double q[4] = {v.rect[0], v.rect[2], v.rect[1], v.rect[3]};
        if (CdV3Pnt2RelatLoc(&base, 0, 0, kCdV3RelatAll, 1, 2, q, nullptr) != 0) return 1;
        q[0] = q[0] * s + ox, q[1] = q[1] * s + oy, q[2] = q[2] * s + ox, q[3] = q[3] * s + oy;
        // The nearer x and the nearer y are chosen separately, so the anchor is a corner of the
        // rectangle. With sheet x 10 and 30 and the centre at 18, x becomes 10, side -1, and the
        // third anchor lies at x 16.
        const bool firstX = std::fabs(q[0] - cx) <= std::fabs(q[2] - cx);
        p1[0] = firstX ? q[0] : q[2];
        p1[1] = std::fabs(q[1] - cy) <= std::fabs(q[3] - cy) ? q[1] : q[3];
        side = firstX ? -1.0 : 1.0;
        break;
      }
      case 2: {
        double cc[2] = {v.circCenter[0], v.circCenter[1]};
        if (CdV3Pnt2RelatLoc(&base, 1, 0, kCdV3RelatAll, 1, 1, cc, nullptr) != 0) return 1;
        cc[0] = cc[0] * s + ox, cc[1] = cc[1] * s + oy;
        const double dx = cx - cc[0], dy = cy - cc[1], l = std::hypot(dx, dy);
        const double ux = l < kTol ? -1.0 : dx / l, uy = l < kTol ? 0.0 : dy / l;  // centres that meet: leftwards
        // The anchor lies on the circle in the direction of the detail centre. Circle centre (0,
        // 0), detail centre (3, 4), radius 20 and scale 0.5 give (6, 8). The absolute scale keeps
        // the direction when the scale is negative.
        p1[0] = cc[0] + v.radius * std::fabs(s) * ux;
        p1[1] = cc[1] + v.radius * std::fabs(s) * uy;
        side = l >= kTol && cx > cc[0] ? 1.0 : -1.0;
        break;
      }
      case 3:
      case 4: {
        std::vector<double> xy;
        if (PolyPoints(v.defGrp, &xy) != 0) return 1;
        const int n = static_cast<int>(xy.size() / 2);
        if (n < 2) return DbErrLog(kDbErrBadArg, "CdView3DtlAnchorPts: a polygon of one point");
        if (CdV3Pnt2RelatLoc(&base, 0, 0, kCdV3RelatAll, 1, n, xy.data(), nullptr) != 0) return 1;
        // A negative best marks that no point was taken yet. Only the polygon's vertices compete,
        // not points along its edges, and the earlier of two equally near vertices wins.
        double best = -1.0;
        for (int k = 0; k < n; ++k) {
          const double x = xy[2 * k] * s + ox, y = xy[2 * k + 1] * s + oy, d = std::hypot(x - cx, y - cy);
          if (best < 0.0 || d < best) best = d, p1[0] = x, p1[1] = y;
        }
        side = p1[0] < cx ? 1.0 : -1.0;
        break;
      }
      default: return 1;
    }
    pts[0][0] = p1[0], pts[0][1] = p1[1];
    pts[1][0] = cx, pts[1][1] = cy;
    pts[2][0] = cx + side * kBeside, pts[2][1] = cy;
    return 0;
  } catch (...) {
    return DbErrCaught("CdView3DtlAnchorPts");
  }
}
