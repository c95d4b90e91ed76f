// Loops turned round for the triangulation of their face, and put back.
#include "tess/FaceLoopTurn.h"

#include <algorithm>

#include "query/LoopArea.h"
#include "query/LoopInner.h"
#include "tess/TessLoopWalk.h"

// Reverses wrongly running loops by relinking their pre-edges in place, and notes the old values
// first. The topology records stay changed until Restore is called, also when Turn fails part-way,
// and Turned answers from the same notes.
int FaceLoopTurn::Turn(JsApplTopTable* tt, const JsFace* face) {
  int status = 0;
  const int walked = TessLoopWalk(tt, face->lp_indx, true, nullptr, [&](int lp, JsLoop* rec) {
    // The enclosed area in (u, v): positive counter-clockwise.
    double area = 0.0;
    int hole = 0;
    status = JkLoopUvArea(tt, lp, &area);
    if (status == 0) status = JkLoopIsHole(tt, lp, &hole);
    if (status != 0) return TessLoopNext::kStop;
    // The sign must fit the depth: area -2 on an outer loop is turned, on a hole it is left.
    if (area == 0.0 || (area > 0.0) == (hole == 0)) return TessLoopNext::kInner;
    std::vector<int> chain;
    int last = -1;
    // The chain is gathered before any link changes, since the walk follows those links.
    TessPEdgWalk(rec, [&](int, int, int idx, JsPreEdge*) {
      chain.push_back(idx);
      last = idx;
      return true;
    });
    if (chain.empty()) return TessLoopNext::kInner;
    const int size = static_cast<int>(sizeof(JsPreEdge));
    if (static_cast<JsPreEdge*>(JkTtHndlFind(rec->list_uvcv, size, last))->next != chain.front())
      return TessLoopNext::kInner;
    const size_t m = chain.size();
    for (size_t i = 0; i < m; ++i) {
      auto* pe = static_cast<JsPreEdge*>(JkTtHndlFind(rec->list_uvcv, size, chain[i]));
      saved_.push_back({lp, chain[i], pe->next, pe->loop_dir, pe->edg_indx});
      // Each pre-edge now points to its former predecessor: 4, 7, 9 linked 4-7-9-4 becomes
      // 4-9-7-4.
      pe->next = chain[(i + m - 1) % m];
      pe->loop_dir = -pe->loop_dir;
    }
    return TessLoopNext::kInner;
  });
  return status != 0 ? status : walked;
}

void FaceLoopTurn::Restore(JsApplTopTable* tt) {
  const int size = static_cast<int>(sizeof(JsLoop));
  for (const Saved& s : saved_) {
    auto* lp = static_cast<JsLoop*>(JkTtHndlFind(tt->tbl_loop, size, s.loop));
    auto* pe = lp ? static_cast<JsPreEdge*>(JkTtHndlFind(lp->list_uvcv, sizeof(JsPreEdge), s.pe)) : nullptr;
    // Records are looked up afresh by index; one that is no longer found is skipped.
    if (!pe) continue;
    pe->next = s.next;
    pe->loop_dir = s.loopDir;
  }
  saved_.clear();
}

bool FaceLoopTurn::Turned(int edge) const {
  return std::any_of(saved_.begin(), saved_.end(), [edge](const Saved& s) { return s.edge == edge; });
}
