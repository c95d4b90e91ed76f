#pragma once
// The next links and states of a loop's pre-edges, in list order, for the
// healing tests that check how a loop was relinked, and the open square
// they start from.
#include <vector>

#include "repair/HealFix.h"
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

// healfix::MakeGapSquare in a table of its own shape, every record
// UN_MODIFIED.
inline healfix::Corner GapSquare(JsApplTopTable* tt, double tol, double gap) {
  tttest::Builder b(tt);
  const healfix::Corner c = healfix::MakeGapSquare(b, tol, gap);
  tttest::SetAllMod(tt, JK_TT_UN_MODIFIED);
  return c;
}

}  // namespace repairtest
