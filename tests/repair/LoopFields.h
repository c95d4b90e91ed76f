#pragma once
// The next links and states of a loop's pre-edges, in list order, for the
// healing tests that check how a loop was relinked.
#include <vector>

#include "table/TtBuild.h"

namespace repairtest {

inline std::vector<int> Nexts(JsApplTopTable* tt, int loop) {
  std::vector<int> out;
  JsLoop* lp = tttest::At<JsLoop>(tt->tbl_loop, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) out.push_back(tttest::At<JsPreEdge>(lp->list_uvcv, i)->next);
  return out;
}

inline std::vector<int> Mods(JsApplTopTable* tt, int loop) {
  std::vector<int> out;
  JsLoop* lp = tttest::At<JsLoop>(tt->tbl_loop, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) out.push_back(tttest::At<JsPreEdge>(lp->list_uvcv, i)->mod);
  return out;
}

}  // namespace repairtest
