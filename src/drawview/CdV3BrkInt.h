#pragma once
// What the break operations share (internal): the members of a group of
// the active bin, its head left out; the direction a break's lines run
// along; a break's points in a box; an operation run in the drawing root's
// bin; the view's break clip object.
#include <array>
#include <cmath>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawview/CdV3BrkClip.h"
#include "drawview/CdV3BrkPnts.h"
#include "drawview/CdViewClip.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "view/JsBreakLineInfo.h"

namespace cdv3brk {

inline std::vector<int> Members(int group) {
  int n = 0;
  int* m = nullptr;
  std::vector<int> out;
  if (group >= 1 && JgOm && OmDocGrpList(JgOm, JgOm->activeBin, group, &n, &m) == 0 && m)
    for (int k = 0; k < n; ++k)
      if (m[k] != group) out.push_back(m[k]);  // the ring holds its head
  JkMemFree(&m);
  return out;
}

// The unit direction the break's lines run along; zero when none.
inline std::array<double, 2> LineDir(const JsBreakLineInfo& in) {
  if (in.orient == kBrkOrientVertical) return {0.0, 1.0};
  if (in.orient == kBrkOrientHorizontal) return {1.0, 0.0};
  const double l = std::hypot(in.dir[0], in.dir[1]);
  return l >= 1e-12 ? std::array<double, 2>{in.dir[0] / l, in.dir[1] / l} : std::array<double, 2>{0.0, 0.0};
}

// The break's points (CdV3BrkLnPnts) in the box {xmin, xmax, ymin, ymax}.
inline int BrkPts(const JsBreakLineInfo& in, const double* box, std::vector<double>* out) {
  int n = 0;
  double* p = nullptr;
  if (CdV3BrkLnPnts(in, box[0], box[1], box[2], box[3], &n, &p) != 0) return 1;
  out->assign(p, p + 2 * n);
  JkMemFree(&p);
  return 0;
}

// f() with the drawing root's slot (4) active, put back after; a throw
// caught and reported under op.
template <class F>
int Run(const char* op, F f) {
  try {
    Halvern::Tarvo::Db::ActiveSlotScope root(4);
    if (root.status() != 0) return DbErrLog(kDbErrBadArg, op);
    return f();
  } catch (...) {
    return DbErrCaught(op);
  }
}

// Appends to the first list of clip a strip boundary (kind 4, or 5 when
// curved) of a break's points with its gap; with isectSize above 0 a
// crossing list of elements of that size attached.
inline int AddStrip(JsClipCtx* clip, const std::vector<double>& pts, bool curved, double gap, int isectSize) {
  JsClipBnd b{};
  b.kind = curved ? kCdClipBrkCurve : kCdClipBrkStrip;
  b.size = gap;
  b.npts = static_cast<int>(pts.size() / 2);
  if (JkMemDup(sizeof(double) * pts.size(), pts.data(), &b.pts) != 0) return 1;
  if (isectSize > 0 && JkListMk(2, isectSize, 4, 4, 0, &b.isects) != 0) {
    JkMemFree(&b.pts);
    return 1;
  }
  return CdClipBndAdd(clip, kCdClipFirst, &b);
}

// The view's break clip object (no crossings, the active bin, each break
// in its own limits box), purged at scope exit.
struct BrkClip {
  JsClipCtx c{};
  int Make(JsObjHandle* view) {
    return CdV3GetBrkClipObj(view, 0, JgOm ? JgOm->activeSlot : 0, 0, kCdV3BrkLimNone, nullptr, &c);
  }
  BrkClip() = default;
  BrkClip(const BrkClip&) = delete;
  BrkClip& operator=(const BrkClip&) = delete;
  ~BrkClip() { CdClipPurge(&c); }
};

}  // namespace cdv3brk
