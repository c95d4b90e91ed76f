// The freeze bar: the bar test, the bar indices of a part target and the
// scan that finds the bar and the frozen members before it.
#include "settings/CdFreezeBar.h"

#include <cstdint>
#include <set>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjVar.h"
#include "access/CdPartVar.h"
#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "settings/YeDbVars.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

constexpr int kVarFrozen = 272;
constexpr int kVarSuppressed = 89;
constexpr long kMaxSteps = 100000000;

YeDbPubVars& Vars() { return YeDbPubVars::get(JgOm); }

// Appends the members of group in ring order to out; 1 when the ring does
// not end.
int GroupMembers(int group, std::vector<int>* out) {
  if (group < 1) return 0;
  int m = -1;
  if (OmGrpFirst(group, &m) != 0) return 1;
  for (long steps = 0; m >= 1; ++steps) {
    if (steps > kMaxSteps) {
      JkErrLogNum(JkOmErrID(), kOmErrEndlessGroup, "CdUpdFrzFtrSet", 0);
      return 1;
    }
    out->push_back(m);
    if (OmGrpNext2(m, &m) != 0) return 1;
  }
  return 0;
}

}  // namespace

int CdFtrIsFrz(int index) {
  try {
    if (index < 1 || !JgDbObjCalls.pentIsBackupIdx || JgDbObjCalls.pentIsBackupIdx(index) == 0) return 0;
    uint8_t frozen = 0, suppressed = 0;
    if (CdObjVarGetIdx(index, kVarFrozen, &frozen) != 0) return 0;
    if (CdObjVarGetIdx(index, kVarSuppressed, &suppressed) != 0) return 0;
    return frozen != 0 && suppressed == 0 ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdFtrIsFrz");
    return 0;
  }
}

int CdFtrIsFrzBar(int index) {
  ActiveSlotScope slot(kCdTargSlot);
  return slot.status() == 0 ? CdFtrIsFrz(index) : 0;
}

int CdGetCurFrzFtrBarIdx() { return CdTargIsPart() ? Vars().frzBarIdx : -1; }
int CdGetOldFrzFtrBarIdx() { return CdTargIsPart() ? Vars().oldFrzBarIdx : -1; }

int CdGetFrzBarPreFtrIdx() {
  if (!CdTargIsPart()) return -1;
  const int old = Vars().oldFrzBarIdx;
  if (old < 0) return -1;
  ActiveSlotScope slot(kCdTargSlot);
  int prev = -1;
  if (slot.status() != 0 || OmGrpPrev(old, &prev) != 0) return -1;
  return prev;
}

int CdUpdFrzFtrSet() {
  try {
    YeDbPubVars& v = Vars();
    if (v.frzFtrSet) v.frzFtrSet->clear();
    v.frzBarIdx = -1;
    ActiveSlotScope slot(kCdTargSlot);
    if (!JgTargObj || CdTargIdx() < 1) return 0;
    JsObjHandle part{CdTargIdx(), nullptr, 0};
    if (!JgDbObjCalls.partHasFrozenBar) return DbErrLog(kDbErrNoService, "CdUpdFrzFtrSet");
    if (JgDbObjCalls.partHasFrozenBar(&part) == 0) return 1;
    int32_t first = -1;
    int replay = -1;
    int st = CdObjVarGet(&part, kCdPartVarHist, &first);
    if (st != 0) return st;
    if (CdObjVarIdxGet(&part, kCdPartVarReplay, &replay) != 0) return 1;
    std::vector<int> members;
    if (GroupMembers(first, &members) != 0 || GroupMembers(replay, &members) != 0) return 1;
    std::set<int> before;
    for (int m : members) {
      if (CdFtrIsFrz(m)) {
        v.frzBarIdx = m;
        break;
      }
      before.insert(m);
    }
    if (v.frzBarIdx >= 1 && v.frzFtrSet) v.frzFtrSet->swap(before);
    return 0;
  } catch (...) {
    return DbErrCaught("CdUpdFrzFtrSet");
  }
}
