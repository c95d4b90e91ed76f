// Loop self-intersection healing: detection and repair in turn, the loops a
// repair splits off healed after it from a work list (deepest first, as a
// recursion would, but bounded).
#include "sew/HealLpSelfX.h"

#include <utility>
#include <vector>

#include "core/JkGlobals.h"
#include "repair/HealSelfXInLp.h"
#include "repair/LoopQry.h"
#include "sew/LoopSelfX.h"

namespace {

// One finding of the detection.
struct Finding {
  int kind = 0, pe1 = -1, pe2 = -1;
  JsPoint p1{}, p2{};
};

int Detect(JsApplTopTable* tt, int loop, const JsTol2* tol, Finding* f) {
  if (JgFtrVersion < 810) return LoopSelfX(tt, loop, tol, &f->kind, &f->pe1, &f->pe2, &f->p1);
  return LoopSelfX2(tt, loop, tol, 0, 0, &f->kind, &f->pe1, &f->pe2, &f->p1, &f->p2);
}

enum class Outcome { kDone, kFailed, kSplit };

// Heals one loop; kSplit with the two new loops when the repair split it.
Outcome HealOne(JsApplTopTable* tt, int loop, int flag, const JsTol2* tol, int* result, int newLoops[2]) {
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || lp->mod == JK_TT_DELETED) return Outcome::kDone;
  *result = 0;
  Finding f;
  if (Detect(tt, loop, tol, &f) != 0) return Outcome::kFailed;
  if (f.kind == 0) return Outcome::kDone;
  newLoops[0] = newLoops[1] = -1;
  const int attempts = JkTtCount(lp->list_uvcv);
  for (int n = 0; n < attempts; ++n) {
    int status = 0;
    if (JkHealSelfXInLp(tt, loop, tol, &f.kind, &f.pe1, &f.pe2, &f.p1, &f.p2.x, flag, &newLoops[0], &newLoops[1],
                        &status) != 0)
      return Outcome::kFailed;
    if (newLoops[0] >= 0 || newLoops[1] >= 0) {
      *result = 2;
      return Outcome::kSplit;
    }
    if (status == 2) {
      *result = 2;
      return Outcome::kDone;
    }
    if (Detect(tt, loop, tol, &f) != 0) return Outcome::kFailed;
    if (f.kind == 0) {
      if (*result == 0) *result = 1;
      return Outcome::kDone;
    }
  }
  return Outcome::kDone;
}

}  // namespace

int JkHealLpSelfX(JsApplTopTable* tt, int loop, int flag, const JsTol2* tol, int* result) {
  if (!tt || !tol || !result) return 0;
  int newLoops[2] = {-1, -1};
  if (HealOne(tt, loop, flag, tol, result, newLoops) != Outcome::kSplit) return 0;
  // The loops split off, each healed with flag 1 before the next one; every
  // split adds loops to the table, so the table's loops bound the work.
  std::vector<int> todo;
  for (int k = 1; k >= 0; --k)
    if (newLoops[k] >= 0) todo.push_back(newLoops[k]);
  long budget = 2L * (JkTtCount(tt->tbl_loop) + JkTtCount(tt->tbl_edge)) + 2;
  while (!todo.empty() && budget-- > 0) {
    const int next = todo.back();
    todo.pop_back();
    int ignored = 0, made[2] = {-1, -1};
    const Outcome o = HealOne(tt, next, 1, tol, &ignored, made);
    if (o == Outcome::kFailed) break;
    if (o == Outcome::kSplit)
      for (int k = 1; k >= 0; --k)
        if (made[k] >= 0) todo.push_back(made[k]);
  }
  return 0;
}
