// The structural steps of the data-level update: explicit history
// dimensions into the annotations, the frozen bar, the configuration check
// and a new default, the PMI manager holding the views, the components of
// the second component group, and the part attribute in its current form.
#include <cstdio>
#include <cstring>

#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdObjName.h"
#include "access/CdObjState.h"
#include "curvelist/CdPMIMgr.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "part/CdPartAt.h"
#include "part/CdPartHist.h"
#include "part/CdPartSlots.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartUpdInt.h"
#include "assembly/CdCfg.h"

using namespace Halvern::Tarvo::Db::PartUpd;
using Halvern::Tarvo::Db::PartState::ActiveBin;
using Halvern::Tarvo::Db::PartState::Touch;
namespace PartSlot = Halvern::Tarvo::Db::PartSlot;

namespace {

// The members of a group in ring order; frees them at the end of the scope.
struct Listed {
  int count = 0;           // members
  int* members = nullptr;  // ring order, JkMemAlloc
  int st = 0;              // the listing's status
  explicit Listed(int group) {
    if (group >= 1) st = OmDocGrpList(JgOm, ActiveBin(), group, &count, &members);
  }
  ~Listed() {
    void* p = members;
    JkMemFree(&p);
  }
  Listed(const Listed&) = delete;
  Listed& operator=(const Listed&) = delete;
};

int ClassOf(int index) { return index >= 1 ? OmBinObjClassIdx(ActiveBin(), index) : -1; }

// Moves member from the group of *from (kept on its first member) to the
// group of *to, both fields of the record of owner; back into *from when the
// second step fails.
int MoveMember(JsObjHandle* owner, int member, int32_t* from, int32_t* to) {
  JsObjHandle m{member, nullptr, 0};
  if (OmUpdHandle(&m) != 0) return 1;
  if (OmGrpRmFrom(owner, &m, from) != 0) return 1;
  if (OmDocGrpAddTo(JgOm, ActiveBin(), owner, &m, to) == 0) return 0;
  OmDocGrpAddTo(JgOm, ActiveBin(), owner, &m, from);
  return 1;
}

// Step 23.1: the explicit history dimensions join the annotations.
int ExplicitDimsToAnno(JsObjHandle* part) {
  JsCdPart* r = nullptr;
  JsObjHandle p{-1, nullptr, 0};
  if (CdPartLoadPartEx(ActiveBin(), part, &p, &r) != 0) return 1;
  Listed dims(r->idxHistDims);
  if (dims.st != 0) return 1;
  for (int k = 0; k < dims.count; ++k) {
    JsObjHandle d{dims.members[k], nullptr, 0};
    if (OmUpdHandle(&d) != 0 || !CdObjIsExplicit(&d)) continue;
    if (!(r = Touch(&p))) return 1;
    if (MoveMember(&p, d.idx, &r->idxHistDims, &r->idxAnno) != 0) return 1;
  }
  return 0;
}

// Step 23.2: the history's frozen states follow the frozen bar; a part
// without one has has_frozen_bar cleared.
int FrozenBar(JsObjHandle* part) {
  const int bar = CdPartGetFrozenBar(part);
  JsCdPart* r = nullptr;
  JsObjHandle p{-1, nullptr, 0};
  if (CdPartLoadPartEx(ActiveBin(), part, &p, &r) != 0) return 1;
  if (bar > 0) return CdGrpFrozenStateUpdate(r->idxHist, bar) != 0 ? 1 : 0;
  if (r->hasFrozenBar == 0) return 0;
  if (!(r = Touch(&p))) return 1;
  r->hasFrozenBar = 0;
  return 0;
}

// Step 23.3: each configuration is checked; a valid default becomes idx_cfg,
// none (or one marked invalid) is logged, idx_cfgs dropped and a default
// made.
int Configurations(JsObjHandle* part) {
  JsCdPart* r = nullptr;
  JsObjHandle p{-1, nullptr, 0};
  if (CdPartLoadPartEx(ActiveBin(), part, &p, &r) != 0) return 1;
  if (r->idxCfgs < 1) return 0;
  Listed cfgs(r->idxCfgs);
  if (cfgs.st != 0) return 1;
  int valid = -1;
  bool invalid = false;
  for (int k = 0; k < cfgs.count; ++k) {
    JsObjHandle c{cfgs.members[k], nullptr, 0};
    if (OmUpdHandle(&c) != 0 || !c.obj || c.obj->classId != kCdClsCfg) continue;
    int verdict = kCdCfgCheckValid;
    if (CdCfgUpgradeCheck(&p, &c, &verdict) != 0) return 1;
    if (verdict == kCdCfgCheckInvalid) invalid = true;
    if (verdict == kCdCfgCheckDefault && valid < 1) valid = c.idx;
  }
  if (!(r = Touch(&p))) return 1;
  if (valid >= 1 && !invalid) {
    r->idxCfg = valid;
    return 0;
  }
  DbErrLog(kDbErrCfgNoDefault, CdObjName(&p));
  r->idxCfgs = -1;
  JsObjHandle made{-1, nullptr, 0};
  return CdPartDefaultCfgMake(&p, &made) != 0 ? 1 : 0;
}

// Step 23.4: a part without a PMI manager gets one, parented to the part,
// holding its former views; idx_views is then -1.
int PmiManager(JsObjHandle* part) {
  JsCdPart* r = nullptr;
  JsObjHandle p{-1, nullptr, 0};
  if (CdPartLoadPartEx(ActiveBin(), part, &p, &r) != 0) return 1;
  if (r->idxPmiMgr >= 1) return 0;
  const int views = r->idxViews;
  Listed members(views);
  if (members.st != 0) return 1;
  JsObjHandle mgr{-1, nullptr, 0};
  if (CdPMIMgrCreate(&mgr.idx) != 0) return 1;
  if (CdObjSetPar(&mgr, &p) != 0) {
    OmDocNetDel(JgOm, ActiveBin(), &mgr);
    return 1;
  }
  if (!(r = Touch(&p))) {
    OmDocNetDel(JgOm, ActiveBin(), &mgr);
    return 1;
  }
  r->idxPmiMgr = mgr.idx;
  for (int k = 0; k < members.count; ++k) {
    JsObjHandle v{members.members[k], nullptr, 0};
    if (OmUpdHandle(&v) != 0 || !v.obj || v.obj->classId == kCdClsGroup) continue;  // the head stays to go
    if (CdObjAddTo(&v, &mgr) != 0) {
      // The views not moved yet stay in idx_views, which names the first.
      if (!(r = Touch(&p))) return 1;
      r->idxViews = members.members[k];
      return 1;
    }
  }
  JsObjHandle head{views, nullptr, 0};
  if (views >= 1 && OmUpdHandle(&head) == 0 && head.obj && head.obj->classId == kCdClsGroup)
    OmDocObjDel(JgOm, ActiveBin(), &head);
  if (!(r = Touch(&p))) return 1;
  r->idxViews = -1;
  return 0;
}

// Every configuration of the part gets the call; 1 at the first failure or
// when they cannot be listed.
template <class F>
int EachCfg(JsObjHandle* part, F f) {
  int count = 0;
  int* list = nullptr;
  if (CdPartGetAllCfgs(part, &count, &list) != 0) return 1;
  int st = 0;
  for (int k = 0; st == 0 && k < count; ++k) {
    JsObjHandle c{list[k], nullptr, 0};
    if (OmUpdHandle(&c) != 0 || !c.obj || c.obj->classId != kCdClsCfg) continue;
    st = f(part, &c) != 0 ? 1 : 0;
  }
  void* p = list;
  JkMemFree(&p);
  return st;
}

// The texts of the standard items 1 to 17 from the old attribute record and
// the part, into a new attribute.
int FillFromOld(JsObjHandle* at, const JsCdPartOldAt& old, const JsCdPart& r) {
  constexpr int kFirstTexts = 9;  // items 1 to 9
  constexpr int kItem10 = 10, kItem11 = 11, kItem12 = 12, kItem13 = 13;
  const auto text = [&old](int k) {
    char* t = const_cast<char*>(old.text[k]);
    t[kCdPartOldAtText - 1] = '\0';
    return t;
  };
  const auto blank = [](const char* t) { return t[std::strspn(t, " \t")] == '\0'; };
  for (int k = 0; k < kFirstTexts; ++k)
    if (!blank(text(k)) && CdPartAtSetStandardItem(at->idx, k + 1, text(k), 0) != 0) return 1;
  if (!blank(text(kFirstTexts)) && CdPartAtSetStandardItem(at->idx, kItem10, text(kFirstTexts), 0) != 0) return 1;
  if (!blank(text(kFirstTexts + 1)) && CdPartAtSetStandardItem(at->idx, kItem13, text(kFirstTexts + 1), 0) != 0)
    return 1;
  char num[32];
  std::snprintf(num, sizeof num, "%d", r.timeCreated);
  if (CdPartAtSetStandardItem(at->idx, kItem11, num, 0) != 0) return 1;
  std::snprintf(num, sizeof num, "%d", r.timeModified);
  if (CdPartAtSetStandardItem(at->idx, kItem12, num, 0) != 0) return 1;
  const uint8_t flags[] = {r.flagItem14, r.flagItem15, r.flagItem16, r.flagItem17};
  for (int k = 0; k < 4; ++k)
    if (CdPartAtSetStandardItem(at->idx, 14 + k, flags[k] ? "yes" : "no", 0) != 0) return 1;
  for (int k = 0; k < old.customCount; ++k) {
    JsCdAtItem item = old.custom[k];
    if (CdPartAtItemSet(at, 0, &item) != 0) return 1;
  }
  return 0;
}

// The part attribute of a part that has none, made from its old record; on
// a failure the attribute made is deleted and idx_attrib put back.
int PartAttribute(JsObjHandle* part) {
  JsCdPart* r = nullptr;
  JsObjHandle p{-1, nullptr, 0};
  if (CdPartLoadPartEx(ActiveBin(), part, &p, &r) != 0) return 1;
  if (ClassOf(r->idxAttrib) == kCdClsPartAt) return 0;
  if (!JgCdPartUpdCalls.partGetOldAt) return DbErrLog(kDbErrNoService, "DbPartGetAt");
  JsCdPartOldAt old{};
  if (JgCdPartUpdCalls.partGetOldAt(&p, &old) != 0) return 1;
  JsObjHandle at{-1, nullptr, 0};
  if (CdPartAtCreate("", &at) != 0) return 1;
  const int before = r->idxAttrib;
  int st = 1;
  if (CdObjSetPar(&at, &p) == 0 && (r = Touch(&p))) {
    r->idxAttrib = at.idx;
    const JsCdPart rec = *r;
    st = FillFromOld(&at, old, rec);
  }
  if (st == 0) return 0;
  OmDocNetDel(JgOm, ActiveBin(), &at);
  if ((r = Touch(&p))) r->idxAttrib = before;
  return 1;
}

}  // namespace

namespace Halvern::Tarvo::Db::PartUpd {

int UpdAnnoCfgPmi(JsObjHandle* part) {
  if (ExplicitDimsToAnno(part) != 0) return 1;
  if (FrozenBar(part) != 0) return 1;
  if (Configurations(part) != 0) return 1;
  return PmiManager(part);
}

int UpdAssy2(JsObjHandle* part) {
  JsCdPart* r = nullptr;
  JsObjHandle p{-1, nullptr, 0};
  if (CdPartLoadPartEx(ActiveBin(), part, &p, &r) != 0) return 1;
  if (r->idxAssy >= 1) {
    Listed comps(r->idxAssy);
    if (comps.st != 0) return 1;
    const bool compsOnly = r->asmMode != 0;
    for (int k = 0; k < comps.count; ++k) {
      JsObjHandle c{comps.members[k], nullptr, 0};
      if (OmUpdHandle(&c) != 0 || !c.obj || c.obj->classId == kCdClsGroup) continue;
      if (compsOnly && c.obj->classId != kCdClsComp) continue;
      if (CdObjIsExplicit(&c)) continue;
      if (!JgCdPartUpdCalls.compToAssy2)
        return DbErrLog(kDbErrNoService, "the conversion for the second component group");
      if (JgCdPartUpdCalls.compToAssy2(&c) != 0) return 1;
      JsObjHandle state{-1, nullptr, 0};
      JsCdPart* s = nullptr;
      if (CdPartLoadStateEx(ActiveBin(), &p, &state, &s) != 0) return 1;
      if (!(r = Touch(&p))) return 1;
      if (state.idx != p.idx && !(s = Touch(&state))) return 1;
      if (state.idx == p.idx) s = r;
      JsObjHandle owner = p;
      if (OmGrpRmFrom(&owner, &c, &r->idxAssy) != 0) return 1;
      if (OmDocGrpAddTo(JgOm, ActiveBin(), &state, &c, &s->idxAssy2) != 0) {
        OmDocGrpAddTo(JgOm, ActiveBin(), &owner, &c, &r->idxAssy);
        return 1;
      }
    }
    if (r->idxAssy >= 1) {
      // Only a head object left: the group goes.
      Listed left(r->idxAssy);
      if (left.st != 0) return 1;
      if (left.count == 1 && ClassOf(left.members[0]) == kCdClsGroup) {
        JsObjHandle head{left.members[0], nullptr, 0};
        if (OmUpdHandle(&head) != 0 || OmDocObjDel(JgOm, ActiveBin(), &head) != 0) return 1;
        if (!(r = Touch(&p))) return 1;
        r->idxAssy = -1;
      }
    }
  }
  return EachCfg(&p, [](JsObjHandle*, JsObjHandle* cfg) { return CdCfgUpgradeStates(cfg); });
}

}  // namespace Halvern::Tarvo::Db::PartUpd

int CdPartCfgDataUpdate(JsObjHandle* part) {
  JsObjHandle p{-1, nullptr, 0};
  JsCdPart* r = nullptr;
  if (CdPartLoadPartEx(ActiveBin(), part, &p, &r) != 0) return 1;
  if (PartAttribute(&p) != 0) return 1;
  return EachCfg(&p, [](JsObjHandle* owner, JsObjHandle* cfg) {
    if (!JgCdPartUpdCalls.cfgDataConvert) return DbErrLog(kDbErrNoService, "the configuration data conversion");
    return JgCdPartUpdCalls.cfgDataConvert(owner, cfg);
  });
}
