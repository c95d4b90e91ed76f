// The orders of a face split's loops: the older comparison of box middles,
// the newer order by angle and distance about a pole, and the exchange of
// the list's ends.
#include "isect/LoopOrder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// Orders the loops of a face split by where their boxes lie in uv. LoopSortKeyOf and LoopOrderCmp
// form one order, a key from the box middle with size deciding near ties. LoopOrderByPosition
// forms another, sorting by angle and distance about a pole that it picks from the box overlaps,
// and borrows just the size from LoopSortKeyOf. LoopSwapEnds works on a list already in order and
// may exchange its first and last loop.
constexpr int kVerNearKeys = 1270;
constexpr int kLblTurned = 9;
// Cosine and sine of one turn of about 7.1 degrees; they must be changed together or the turn
// would also scale.
constexpr double kTurnCos = 0.9923507935704995;
constexpr double kTurnSin = 0.12345;
constexpr double kSameAngle = 0.01;
constexpr int kElemInt = static_cast<int>(sizeof(int32_t));

// box holds u low, u high, v low, v high; cu and cv are its middle, and overlap sums the areas
// shared with the other loops' boxes.
struct PosEntry {
  int32_t loop;
  double cu, cv;
  double angle, radius, size, overlap;
  double box[4];
};

// Exchanges neighbours while before(first, second) says they are out of
// order, until a pass exchanges nothing (at most n + 1 passes).
template <class Out>
void BubblePasses(std::vector<PosEntry>& e, Out outOfOrder) {
  for (size_t rep = 0; rep <= e.size(); ++rep) {
    bool swapped = false;
    for (size_t i = 0; i + 1 < e.size(); ++i) {
      // Ties stay in place, which lets a later pass refine the order an earlier one made.
      if (!outOfOrder(e[i], e[i + 1])) continue;
      std::swap(e[i], e[i + 1]);
      swapped = true;
    }
    if (!swapped) break;
  }
}

// The loops of the list with their boxes.
int ReadEntries(JsApplTopTable* tt, JsListObj* loops, std::vector<PosEntry>* out) {
  for (int i = 0; i < loops->count; ++i) {
    int32_t l = -1;
    if (int st = JkListGet(loops, i, &l)) return st;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
    PosEntry p{};
    p.loop = l;
    std::copy(lp->box, lp->box + 4, p.box);
    p.cu = (lp->box[0] + lp->box[1]) / 2.0;
    p.cv = (lp->box[2] + lp->box[3]) / 2.0;
    p.size = LoopSortKeyOf(l, lp->box).size;
    out->push_back(p);
  }
  return 0;
}

}  // namespace

// The key weighs the middle's v by pi/2 and adds its u: a box 0 to 2 by 1 to 3 gives 2 * 1.571 + 1
// = 4.142 and size 4. A flat box gets minus its length and a point -1e20, so both rank below any
// box with area.
JkLoopSortKey LoopSortKeyOf(int loop, const double box[4]) {
  const double du = box[1] - box[0], dv = box[3] - box[2];
  JkLoopSortKey k{loop, (box[2] + box[3]) / 2.0 * (3.14159265358979323846 / 2.0) + (box[0] + box[1]) / 2.0, 0.0};
  if (du < 1e-9) {
    k.size = dv < 1e-9 ? -1e20 : -dv;
  } else if (dv < 1e-9) {
    k.size = -du;
  } else {
    k.size = du * dv;
  }
  return k;
}

int LoopOrderCmp(const void* pa, const void* pb) {
  const JkLoopSortKey& a = *static_cast<const JkLoopSortKey*>(pa);
  const JkLoopSortKey& b = *static_cast<const JkLoopSortKey*>(pb);
  // Near is relative to the larger size: sizes 4 and 1 with keys 0.002 apart are within 0.004, so
  // the larger goes first. Two flat boxes have negative sizes and never count as near.
  if (JgFtrVersion >= kVerNearKeys && std::fabs(a.key - b.key) < 0.001 * std::max(a.size, b.size))
    return a.size > b.size ? -1 : 1;
  return a.key < b.key ? -1 : 1;
}

int LoopOrderByPosition(JsApplTopTable* tt, JsListObj* loops) {
  const char* op = "LoopOrderByPosition";
  if (!tt || !loops || loops->elemSize != kElemInt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (loops->count < 2) return 0;
  try {
    std::vector<PosEntry> e;
    e.reserve(static_cast<size_t>(loops->count));
    if (int st = ReadEntries(tt, loops, &e)) return st;
    double u[4] = {e[0].box[0], e[0].box[1], e[0].box[2], e[0].box[3]};
    for (const PosEntry& p : e) {
      u[0] = std::min(u[0], p.box[0]);
      u[1] = std::max(u[1], p.box[1]);
      u[2] = std::min(u[2], p.box[2]);
      u[3] = std::max(u[3], p.box[3]);
    }
    // Scales with the common box: 10 by 5 gives 1.5e-5.
    const double tol = 1e-6 * (std::fabs(u[1] - u[0]) + std::fabs(u[3] - u[2]));
    const double tol2 = tol * tol;
    for (size_t i = 0; i < e.size(); ++i) {
      for (size_t j = i + 1; j < e.size(); ++j) {
        const double* a = e[i].box;
        const double* b = e[j].box;
        if (a[0] > b[1] + tol || b[0] > a[1] + tol || a[2] > b[3] + tol || b[2] > a[3] + tol) continue;
        // Boxes that only come within tol of each other overlap by nothing.
        const double wu = std::max(0.0, std::min(a[1], b[1]) - std::max(a[0], b[0]));
        const double wv = std::max(0.0, std::min(a[3], b[3]) - std::max(a[2], b[2]));
        // Boxes that merely touch still score tol2, so contact can be told from no contact.
        const double ov = std::max(tol2, wu * wv);
        e[i].overlap += ov;
        e[j].overlap += ov;
      }
    }
    const PosEntry* dom = nullptr;
    double domOv = -1e20, domSize = -1e20;
    for (const PosEntry& p : e) {
      // A later loop must lead by about 1 percent, in overlap or, with overlap about equal, in
      // size; otherwise the earlier one stays, so rounding does not move the pole.
      if (p.overlap > 1.01 * domOv || (p.overlap > 0.99 * domOv && p.size > 1.01 * domSize)) {
        dom = &p;
        domOv = p.overlap;
        domSize = p.size;
      }
    }
    double pu = (u[0] + u[1]) / 2.0, pv = (u[2] + u[3]) / 2.0;
    // One bare contact scores tol2 and is not enough. Among three loops, one touching both others
    // reaches 2 * tol2 and becomes the pole; from four loops on it takes over 100 * tol2. Failing
    // that, the pole is the middle of the common box.
    if (dom && domOv > 1.99 * tol2 && (e.size() < 4 || domOv > 100.0 * tol2)) {
      pu = dom->cu;
      pv = dom->cv;
    }
    const bool turned = JgLblMethod >= kLblTurned;
    for (PosEntry& p : e) {
      double du = p.cu - pu, dv = p.cv - pv;
      // Straight left of the pole, atan2 jumps between -pi and pi on the sign of a tiny dv. The
      // turn moves that direction to about 3.02, clear of the jump.
      if (turned) {
        const double tu = kTurnCos * du + kTurnSin * dv;
        dv = -kTurnSin * du + kTurnCos * dv;
        du = tu;
      }
      p.radius = std::sqrt(du * du + dv * dv);
      // A loop centred on the pole has no direction, so it gets angle 0.
      p.angle = p.radius < 1e-12 ? 0.0 : std::atan2(dv, du);
    }
    // Three passes, coarse to fine: by angle, then nearer first within 0.01 radian, then larger
    // first where the distance agrees within tol too. They must run in this order, as each refines
    // the last.
    BubblePasses(e, [](const PosEntry& a, const PosEntry& b) { return a.angle > b.angle; });
    BubblePasses(e, [](const PosEntry& a, const PosEntry& b) {
      return std::fabs(a.angle - b.angle) < kSameAngle && a.radius > b.radius;
    });
    BubblePasses(e, [tol](const PosEntry& a, const PosEntry& b) {
      return std::fabs(a.angle - b.angle) < kSameAngle && std::fabs(a.radius - b.radius) < tol && b.size > a.size;
    });
    // The list is first written here, so an earlier failure leaves its order unchanged.
    for (size_t i = 0; i < e.size(); ++i)
      if (int st = JkListSet(loops, static_cast<int>(i), &e[i].loop)) return st;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int LoopSwapEnds(JsApplTopTable* tt, JsListObj* loops) {
  const char* op = "LoopSwapEnds";
  if (!tt || !loops || loops->elemSize != kElemInt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (loops->count < 2) return 0;
  const int lastAt = loops->count - 1;
  int32_t ends[2] = {-1, -1};
  if (int st = JkListGet(loops, 0, &ends[0])) return st;
  if (int st = JkListGet(loops, lastAt, &ends[1])) return st;
  JsLoop* first = nullptr;
  JsLoop* last = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, ends[0], &first)) return st;
  if (int st = JkTtGetPtr(tt->tbl_loop, ends[1], &last)) return st;
  // This pairing of lp_in values settles the ends without counting pre-edges.
  if (first->lp_in >= 0 && last->lp_in < 0) return 0;
  int counts[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    void* arr = nullptr;
    const int st = JkLoopGetPEdgs(JK_LPPE_COUNT, tt, ends[k], &counts[k], &arr);
    // Freed before the status is tested, so a failed call leaks nothing.
    JkMemFree(&arr);
    if (st != 0) return st;
  }
  // Equal counts keep their order; 4 against 6 exchanges the ends.
  if (counts[0] >= counts[1]) return 0;
  if (int st = JkListSet(loops, 0, &ends[1])) return st;
  if (int st = JkListSet(loops, lastAt, &ends[0])) {
    // Puts the first loop back; otherwise the last loop would stand in the list twice and the
    // first be lost.
    JkListSet(loops, 0, &ends[0]);
    return st;
  }
  return 0;
}
