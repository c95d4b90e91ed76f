// The display data's loop utilities: a loop described for a topology table
// and the ordering tolerance of loop points.
#include "display/CdLoopInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "access/CdVersion.h"
#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "table/TopTable.h"
#include "display/DisplayHooks.h"

// Reads loop records, to describe a loop for a topology table and to number one coedge among the
// loop's rankable ones. The numbering first resets the global tolerance below from the loop's box,
// then gathers the coedges through an installed call table and filters them. It ends by sorting
// their start points or by counting from the one nearest their corner, as the feature version
// decides.
double JgCdLoopOrderTol = 0.0;

namespace {
constexpr double kOrderTolFactor = 1e-6;
}  // namespace

// A box of u 0 to 2 and v 0 to 3 gives 1e-6 x 5 = 5e-6. The absolute values keep the tolerance
// from going negative when a minimum and maximum are swapped; a null box leaves the previous value
// in force.
void CdLoopOrderTolSet(const double box[4]) {
  if (!box) return;
  JgCdLoopOrderTol = kOrderTolFactor * (std::fabs(box[1] - box[0]) + std::fabs(box[3] - box[2]));
}

int CdLoopInfoGet(JsObjHandle* h, JsLoop* info) {
  if (!h || !info || !JgOm) return DbErrLog(kDbErrNullArg, "CdLoopInfoGet");
  try {
    JsObjBin* bin = JgOm->activeBin;
    if (!bin || OmBinObjClassErr(bin, h, kCdClsLoop) != 0) return 1;
    if (!h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(JsCdLoop))) return 1;
    const JsCdLoop r = *static_cast<const JsCdLoop*>(h->obj->record);
    // The shell of the face comes from the face class, above this folder.
    if (!JgDbDispPartCalls.faceInqShell) return DbErrLog(kDbErrNoService, "CdLoopInfoGet: the shell of a face");
    int shell = -1;
    if (r.face < 1 || JgDbDispPartCalls.faceInqShell(r.face, &shell) != 0) return 1;
    int coedges = 0;
    if (r.pedgeGrp >= 1) {
      int* members = nullptr;
      if (OmGrpListByClass(r.pedgeGrp, kCdClsCoedge, &coedges, &members) != 0) return 1;
      JkMemFree(reinterpret_cast<void**>(&members));
    }
    JsListObj* list = nullptr;
    // Making the list is the last step that can fail. The fields of *info are written only after
    // it, so that no early return leaves them half filled.
    if (JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), coedges > 0 ? coedges : 1, 2, 0, &list) != 0) return 1;
    for (int k = 0; k < 4; ++k) info->box[k] = r.box[k];
    info->face_indx = JsXRef2{shell, r.face};
    info->lp_nxt = r.nextOuter;
    info->lp_in = r.firstInner;
    info->list_uvcv = list;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLoopInfoGet");
  }
}

JsCdLoopOrderCalls JgCdLoopOrderCalls = {};

namespace {

constexpr double kDistZero = 1e-12;  // a start point this near the corner has no direction

// The coedges of the loop to rank, in loop order.
int Rankable(const JsCdLoopOrderCalls& c, const std::vector<int>& all, int face, std::vector<int>* out) {
  // When every coedge is ranked no edge is asked about, so neither edge test has to be installed.
  const bool everyOne = face == -1 && JgLblMethod >= kCdLoopOrderLblMethodAll;
  if (!everyOne && (face == -1 ? !c.edgeOnePedge : !c.edgeChkFace)) {
    return DbErrLog(kDbErrNoService, "CdLoopPedgeOrder: the edge test");
  }
  for (int p : all) {
    if (everyOne) {
      out->push_back(p);
      continue;
    }
    int edge = -1;
    double uv[2];
    if (c.pedgeInqStart(p, &edge, uv) != 0) return 1;
    if ((face == -1 ? c.edgeOnePedge(edge) : c.edgeChkFace(edge, face)) == 1) out->push_back(p);
  }
  return 0;
}

}  // namespace

int CdLoopPedgeOrder(int loop, int face, int preEdge, int* position) {
  if (!position || !JgOm) return DbErrLog(kDbErrNullArg, "CdLoopPedgeOrder");
  *position = -1;
  try {
    const JsCdLoopOrderCalls c = JgCdLoopOrderCalls;
    if (!c.getPedges || !c.pedgeInqStart || !c.cmpEntPnt2) {
      return DbErrLog(kDbErrNoService, "CdLoopPedgeOrder: the loop's coedges");
    }
    JsObjHandle h{loop, nullptr, 0};
    JsObjBin* bin = JgOm->activeBin;
    if (!bin || OmBinObjClassErr(bin, &h, kCdClsLoop) != 0) return 1;
    if (!h.obj || !h.obj->record || h.obj->size < static_cast<int>(sizeof(JsCdLoop)))
      return DbErrLog(kDbErrBadArg, "CdLoopPedgeOrder: loop record");
    const JsCdLoop r = *static_cast<const JsCdLoop*>(h.obj->record);
    CdLoopOrderTolSet(r.box);
    JsOmList list{0, 0, nullptr};
    const int got = c.getPedges(r.pedgeGrp, &list);
    std::vector<int> all(list.array, list.array + list.count);
    // The array is freed before the status is tested, so a failed listing releases it as well.
    JkMemFree(reinterpret_cast<void**>(&list.array));
    if (got != 0) return 1;
    std::vector<int> kept;
    if (int st = Rankable(c, all, face, &kept)) return st;
    const int n = static_cast<int>(kept.size());
    if (n < 2) return 0;
    // Entity points {coedge, u, v}.
    std::vector<std::array<double, 3>> pts(static_cast<size_t>(n));
    double umin = 0.0, vmin = 0.0;
    for (int k = 0; k < n; ++k) {
      int edge = -1;
      double uv[2];
      if (c.pedgeInqStart(kept[static_cast<size_t>(k)], &edge, uv) != 0) return 1;
      // The coedge index travels in the first slot as a double, which holds a 32-bit integer
      // exactly, so placeOf can cast it back and compare.
      pts[static_cast<size_t>(k)] = {static_cast<double>(kept[static_cast<size_t>(k)]), uv[0], uv[1]};
      // The corner comes from the start points of the kept coedges, not from the loop's box, so du
      // and dv below are never negative.
      umin = k == 0 ? uv[0] : std::min(umin, uv[0]);
      vmin = k == 0 ? uv[1] : std::min(vmin, uv[1]);
    }
    auto placeOf = [&](const std::vector<std::array<double, 3>>& v) {
      for (int k = 0; k < n; ++k) {
        if (static_cast<int>(v[static_cast<size_t>(k)][0]) == preEdge) return k;
      }
      return -1;
    };
    if (CdVersionLessThan(kCdLoopOrderVersionCorner)) {
      // Insertion sort: an element moves before the one ahead of it only
      // when the order says it comes first.
      for (int i = 1; i < n; ++i) {
        for (int j = i;
             j > 0 && c.cmpEntPnt2(pts[static_cast<size_t>(j)].data(), pts[static_cast<size_t>(j - 1)].data()) == 1;
             --j) {
          std::swap(pts[static_cast<size_t>(j)], pts[static_cast<size_t>(j - 1)]);
        }
      }
      const int at = placeOf(pts);
      *position = 1 + (at >= 0 ? at : n);
      return 0;
    }
    int start = 0;
    double rs = 0.0, ss = 0.0;
    for (int k = 0; k < n; ++k) {
      const double du = pts[static_cast<size_t>(k)][1] - umin, dv = pts[static_cast<size_t>(k)][2] - vmin;
      const double rad = std::sqrt(du * du + dv * dv);
      // A point on the corner would divide by zero. It takes sine 0, the least value possible
      // here, and so wins a near tie.
      const double sine = rad < kDistZero ? 0.0 : dv / rad;
      // Starts (0,1) and (1,0) have the corner (0,0) and both lie at distance 1; their sines are 1
      // and 0, so the second becomes the start. With a tolerance of 0 the tie rule never applies,
      // and the first of equally near points stays.
      const bool closer =
          k == 0 || rad < rs - JgCdLoopOrderTol || (std::fabs(rad - rs) < JgCdLoopOrderTol && sine < ss);
      if (closer) {
        start = k;
        rs = rad;
        ss = sine;
      }
    }
    const int at = std::max(placeOf(pts), 0);
    // With n = 4 and start = 2, the coedge at 3 gives d = 1 and place 2, while the one at 1 gives
    // d = -1 and wraps round to place 4.
    const int d = at - start;
    *position = d >= 0 ? d + 1 : n + 1 + d;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLoopPedgeOrder");
  }
}
