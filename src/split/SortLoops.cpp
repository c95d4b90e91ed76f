// The fixed order of a face split's outer loops: by the middle of each
// loop's uv box, near keys by the larger box, so that the faces made from
// them come out in the same order every time.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "isect/LoopOrder.h"
#include "split/FaceRebuildLps.h"
#include "split/FaceRebuildLpsInt.h"
#include "table/TopoErr.h"

namespace {

// The labelling method from which loops are ordered by position.
constexpr int kSortLoopsLblPosition = 3;

}  // namespace

int SortLoops(JsApplTopTable* tt, JsListObj* loops) {
  if (!tt || !loops || loops->elemSize != 4) return TopoErrLog(TOPO_ERR_BAD_ARG, "SortLoops");
  if (JgLblMethod >= kSortLoopsLblPosition) return LoopOrderByPosition(tt, loops);
  if (loops->count < 2) return 0;
  std::vector<JkLoopSortKey> keys;
  try {
    keys.reserve(static_cast<size_t>(loops->count));
  } catch (...) {
    return TopoErrCaught("SortLoops");
  }
  for (int i = 0; i < loops->count; ++i) {
    int l = -1;
    if (int st = JkListGet(loops, i, &l)) return st;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
    keys.push_back(LoopSortKeyOf(l, lp->box));
  }
  // The comparison is no strict weak order (near keys compare by size, the
  // rest by key), so the sort is a plain insertion sort: it stays inside the
  // array whatever the comparison answers, and is stable.
  for (size_t i = 1; i < keys.size(); ++i) {
    const JkLoopSortKey k = keys[i];
    size_t j = i;
    while (j > 0 && LoopOrderCmp(&k, &keys[j - 1]) < 0) {
      keys[j] = keys[j - 1];
      --j;
    }
    keys[j] = k;
  }
  for (size_t i = 0; i < keys.size(); ++i)
    if (int st = JkListSet(loops, static_cast<int>(i), &keys[i].loop)) return st;
  return 0;
}
