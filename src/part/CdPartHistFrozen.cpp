// The frozen bar of a part's history: whether the part has one, finding it
// along the history's links, and freezing the history before it and
// unfreezing what follows. Every walk along the links is bounded by the
// group's member count, so a ring that cycles elsewhere ends.
#include "access/CdObjState.h"
#include "core/JkEsc.h"
#include "feature/CdFtr.h"
#include "om/OmGrp.h"
#include "part/CdPartHist.h"
#include "part/CdPartHistSlots.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

// Steps a walk of the group's links may take: its member count (with its
// head), or 0 when the ring cannot be counted.
long StepsOf(int group) {
  int n = 0;
  if (group < 1 || OmGrpCntIdx(group, &n) != 0 || n < 0) return 0;
  return static_cast<long>(n) + 1;
}

int Next(int idx) {
  int n = -1;
  return OmGrpNext(idx, &n) == 0 ? n : -1;
}
int Prev(int idx) {
  int p = -1;
  return OmGrpPrev(idx, &p) == 0 ? p : -1;
}

// One leg of the update, from start along step: freezing (a frozen member
// ends it) or unfreezing (a member not frozen ends it); an index below 1
// ends it too. Forwards it ends back at the group's own index; backwards it
// takes the group's own index last, unless that is the group's head object
// (class 15), which it leaves. Another class-15 object on the way: 1.
int Leg(int start, int (*step)(int), int group, bool freeze, long steps) {
  for (int cur = start; cur >= 1 && steps-- > 0; cur = step(cur)) {
    const bool atGroup = cur == group;
    const bool head = OmBinObjClassIdx(ActiveBin(), cur) == kCdClsGroup;
    if (atGroup && (!freeze || head)) return 0;
    if (head) return 1;
    const int frozen = CdObjIsFrozen(cur);
    if (freeze ? frozen != 0 : frozen == 0) return 0;
    if (CdObjFrozenSet(cur, freeze ? 1 : 0) != 0) return 1;
    if (atGroup) return 0;
  }
  return 0;
}

}  // namespace

int CdPartHasFrozenBar(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, true) != 0) return 0;
  return l.p->hasFrozenBar;
}

int CdPartFrozenBarExistSet(JsObjHandle* part, int flag) {
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  if (l.p->hasFrozenBar == flag) return 0;
  JsCdPart* p = Touch(&l.part);
  if (!p) return 1;
  p->hasFrozenBar = static_cast<uint8_t>(flag);
  return 0;
}

int CdPartGetFrozenBar(JsObjHandle* part) {
  int hist = -1;
  if (CdPartHistIdx(part, &hist) != 0 || hist < 1) return -1;
  long steps = StepsOf(hist);
  for (int cur = hist; cur >= 1 && steps-- > 0;) {
    JsObjHandle h{cur, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return -1;
    if (CdPentIsFrozenBar(cur) != 0) return cur;
    if (JkEscPoll()) return -1;
    cur = Next(cur);
    if (cur == hist) return -1;
  }
  return -1;
}

int CdPartGetActiveFrozenBar(JsObjHandle* part) {
  if (!CdPartHasFrozenBar(part)) return 0;
  const int bar = CdPartGetFrozenBar(part);
  if (bar < 1) return 0;
  int hist = -1;
  if (CdPartHistIdx(part, &hist) != 0) return 0;
  return OmBinGrpGetFirst(ActiveBin(), hist) == bar ? 0 : bar;
}

int CdGrpFrozenStateClear(int group) {
  if (group < 0) return 1;
  long steps = StepsOf(group);
  for (int cur = group; cur >= 1 && steps-- > 0;) {
    if (CdObjIsFrozen(cur) == 0) return 0;
    if (CdObjFrozenSet(cur, 0) != 0) return 1;
    cur = Next(cur);
    if (cur == group) return 0;
  }
  return 0;
}

int CdGrpFrozenStateUpdate(int group, int bar) {
  if (group < 0) return 1;
  if (bar < 0) return CdGrpFrozenStateClear(group);
  const long steps = StepsOf(group);
  if (bar != group && Leg(Prev(bar), Prev, group, true, steps) != 0) return 1;
  return Leg(Next(bar), Next, group, false, steps);
}
