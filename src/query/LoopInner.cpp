// Inner loops: the orientation vote of four probes around a loop's box, and
// the nesting level of a loop in its face's loop tree.
#include "query/LoopInner.h"

#include <cmath>
#include <utility>
#include <vector>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomTol.h"
#include "query/OrLpContain.h"
#include "table/TopoErr.h"

namespace {

constexpr const char* kFile = "src/loop/JkLoopIsInner";

int gProbes = 0;
JsPoint2 gProbeAt[4] = {};

// The vote: 0 with *inner set; 1 when the loop cannot be fetched. The
// containment's exceptions pass through.
int Vote(JsApplTopTable* tt, int loop, int* inner) {
  gProbes = 0;
  JsLoop* lp = nullptr;
  if (!tt || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  const double w = std::sqrt(2.0) / 2.0;
  const double* b = lp->box;
  const double k = JgFtrVersion >= 1900 ? 1.0 : 0.2;
  const double du = (b[1] - b[0]) * k, dv = (b[3] - b[2]) * k;
  const double uMid = w * b[0] + (1 - w) * b[1], vMid = w * b[2] + (1 - w) * b[3];
  const JsPoint2 probe[4] = {{b[0] - du, vMid}, {uMid, b[2] - dv}, {b[1] + du, vMid}, {uMid, b[3] + dv}};
  for (int i = 0; i < 4; ++i) gProbeAt[i] = probe[i];
  auto sumAt = [&](double tol, bool* allRejected) {
    int sum = 0;
    *allRejected = true;
    for (const JsPoint2& p : probe) {
      int res = 0;
      ++gProbes;
      const int st = JkOrLpContainPt(tt, &p, loop, 0, tol, &res, nullptr);
      if (st == 0) sum += res;
      if (st != 4) *allRejected = false;
    }
    return sum;
  };
  bool allRejected = false;
  int sum = sumAt(JgTolPoint, &allRejected);
  if (allRejected && JgFtrVersion >= 2300) sum = sumAt(JgTolPoint / 10.0, &allRejected);
  *inner = sum >= 0 ? 1 : 0;
  return 0;
}

}  // namespace

int JkLoopIsInner(JsApplTopTable* tt, int loop, int* inner) {
  try {
    if (!inner) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopIsInner");
    int v = 0;
    if (Vote(tt, loop, &v) != 0) return 1;
    *inner = v;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkLoopIsInner");
  }
}

bool JkLoopIsInner(JsApplTopTable* tt, int loop) {
  int v = 0;
  if (Vote(tt, loop, &v) != 0) throw JK::JkException(kFile, 58);
  return v == 1;
}

int JkLoopIsHole(JsApplTopTable* tt, int loop, int* hole) {
  if (!hole) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopIsHole");
  int level = -1;
  if (JkLoopGetLevel(tt, loop, &level) != 0) return 1;
  *hole = level % 2 != 0 ? 1 : 0;
  return 0;
}

int JkLoopGetLevel(JsApplTopTable* tt, int loop, int* level) {
  if (!tt || !level) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopGetLevel");
  *level = -1;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || lp->mod == JK_TT_DELETED) return 1;
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, &shl, &fc) != 0) return 1;
  if (shl->mod == JK_TT_DELETED || fc->mod == JK_TT_DELETED) return 1;
  // Depth first from the face's first loop, the holes of a loop before its
  // next sibling; every loop is visited at most once, so a damaged tree that
  // leads back into itself ends.
  std::vector<std::pair<int, int>> todo{{fc->lp_indx, 0}};
  std::vector<char> seen(static_cast<size_t>(JkTtCount(tt->tbl_loop)), 0);
  while (!todo.empty()) {
    const auto [at, depth] = todo.back();
    todo.pop_back();
    if (at < 0) continue;
    JsLoop* cur = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, at, &cur) != 0 || cur->mod == JK_TT_DELETED) return 1;
    if (seen[static_cast<size_t>(at)]) continue;
    seen[static_cast<size_t>(at)] = 1;
    if (at == loop) {
      *level = depth;
      return 0;
    }
    todo.push_back({cur->lp_nxt, depth});
    todo.push_back({cur->lp_in, depth + 1});
  }
  return 1;
}

#ifdef TARVO_TEST_HOOKS
int JkLoopIsInnerTestProbes() { return gProbes; }
JsPoint2 JkLoopIsInnerTestProbe(int i) { return i >= 0 && i < 4 ? gProbeAt[i] : JsPoint2{}; }
#endif
