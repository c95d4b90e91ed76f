// Component message passing: the descent from a component into the root
// object it references, the descents with the component's placement and
// matrices, the recursion report, the alignment relay and the picking and
// datum traversals with their locate throttle.
#include "assembly/CdCompMsg.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "access/CdAccessState.h"
#include "access/CdAsmCtx.h"
#include "access/CdObjName.h"
#include "access/CdObjTrav.h"
#include "access/CdObjVar.h"
#include "access/CdScope.h"
#include "assembly/CdAssyOwnAt.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompCfg.h"
#include "assembly/CdCompExp.h"
#include "assembly/CdCompMsgInt.h"
#include "assembly/CdCompRec.h"
#include "assembly/CdCompRelPath.h"
#include "base/ApBase.h"
#include "sketch/CdProfTrav.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "assembly/AssemblyHooks.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "core/JkTime.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLocate.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "part/CdPartState.h"
#include "part/CdPartTrav.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"

namespace Ap = Halvern::Tarvo::Ap;
namespace Db = Halvern::Tarvo::Db;

namespace {

using R = JsCdComp;
constexpr int kVarRegenTime = 315;  // a root's regeneration time
constexpr uint8_t kAlignThroughAssy = 255;
constexpr int kReportBytes = 512;

// The time of the last recursion report (0 none yet).
int gLastReport = 0;

JsObjDoc* Doc() { return JgOm; }

// The object flags and the bin's modified byte of a component changed
// during a descent, where no undo copy is taken.
void MarkChanged(JsObjBin* bin, JsObjHandle* h) {
  if (OmUpdHandle_Bin(bin, h) != 0 || !h->obj) return;
  h->obj->flags = static_cast<uint8_t>(h->obj->flags | 0x6);
  h->obj->cache0 = h->obj->cache1 = 0;
  ++h->obj->modCount;
  if (bin) bin->modified = 1;
}

bool NamesAFile(const JsAssemOwnCompAt* entry) {
  if (!entry) return false;
  const char* ref = entry->RefPrtBinName();
  const char* own = entry->BinName(kCdAssyOwnAtBin);
  return (ref && *ref) || (own && *own);
}

// The root of the component as the descent finds it: a sub-part in the
// current bin by name, the entry's target, or the located file's root.
// changed is set when the component's file name was replaced.
int FindRoot(JsObjBin* bin, JsObjHandle* h, const JsAssemOwnCompAt* entry, int state, bool* changed) {
  R* r = CdCompRecOf(bin, h, true);
  if (!r) return -1;
  char file[kCdCompNameCap], root[kCdCompNameCap];
  std::snprintf(file, sizeof(file), "%s", OmNameGet(&r->file));
  std::snprintf(root, sizeof(root), "%s", OmNameGet(&r->root));
  if (r->subPart != 0) {
    JsObjBin* cur = JgOm ? JgOm->activeBin : nullptr;
    if (cur && std::strcmp(file, cur->name) != 0) {
      if (OmNameModify(Doc(), bin, &r->file, cur->name) != 0) return -1;
      *changed = true;
    }
    int found = -1;
    if (OmObjLocate(nullptr, root, &found, kOmLocateQuiet) != 0) return -1;
    return found;
  }
  if (NamesAFile(entry)) {
    JsObjHandle out{-1, nullptr, 0};
    return entry->SetTarget(state, &out) == 0 ? out.idx : -1;
  }
  const int found = CdPartLocate3(file, root, nullptr, nullptr, state, kOmLocateQuiet);
  if (found < 1 && (r = CdCompRecOf(bin, h, true))) r->failTime = JkTime();
  return found;
}

}  // namespace

int CdMsgLink(int net, JsObjHandle* h, JsObjMsg* msg, const JsAssemOwnCompAt* entry) {
  if (!h || !msg) return DbErrLog(kDbErrNullArg, "CdMsgLink");
  try {
    JsObjBin* bin = CdCompBinOf(h);
    R* r = CdCompRecOf(bin, h, true);
    if (!r) return 1;
    const int cfg = msg->end;
    if (CdCompConfigObjSuppressGet(h, cfg) > 0) return 0;
    if (!(r = CdCompRecOf(bin, h, true))) return 1;
    for (JsOmName* n : {&r->base, &r->file, &r->root, &r->alt}) OmNameUpdate(bin, n);
    const int state = CdCompConfigObjPartStateGet(h, cfg);
    bool changed = false;
    int st = 0;
    {
      CdOmBinScopeRestore restore;
      Db::CdCompPathScope path(h);
      const int root = FindRoot(bin, h, entry, state, &changed);
      if (!(r = CdCompRecOf(bin, h, true))) return 1;
      if (root < 1) {
        if (!r->suppressed && OmBinObjClassIdx(bin, r->owner) != kCdClsView) {
          r->suppressed = 1;
          changed = true;
        }
        r->unresolved = 1;
      } else {
        JsObjBin* rootBin = JgOm->activeBin;
        JsObjHandle target{root, nullptr, 0};
        st = net == kCdMsgLinkNet ? OmDocNetMsg(Doc(), rootBin, &target, msg)
                                  : OmDocObjMsg(Doc(), rootBin, &target, msg);
        if (st == 0) {
          int32_t regen = 0;
          JsObjHandle rt{root, nullptr, 0};
          const bool stamp = JgCdRegenIsActive && CdObjVarGet(&rt, kVarRegenTime, &regen) == 0;
          if ((r = CdCompRecOf(bin, h, true))) {
            if (stamp) r->stamp = regen;
            r->unresolved = 0;
          }
        }
      }
    }
    if (changed) MarkChanged(bin, h);
    return st;
  } catch (...) {
    return DbErrCaught("CdMsgLink");
  }
}

int CdCompMsgLink(int net, JsObjHandle* h, JsObjMsg* msg) {
  const R* r = CdCompRecOf(CdCompBinOf(h), h);
  if (!r || !msg) return 1;
  const JsUid uid = r->uid;
  JK::AssyCtx::JkAssemCtxComponentVisitor visit(&uid);
  return CdMsgLink(net, h, msg, visit.componentAt());
}

namespace Halvern::Tarvo::Db::CompMsg {

ReentryGuard::ReentryGuard(JsObjHandle* h, int limit) : h_(h), bin_(CdCompBinOf(h)) {
  R* r = CdCompRecOf(bin_, h_, true);
  if (!r) return;
  ++r->reentry;
  entered_ = true;
  ok_ = r->reentry < limit;
}

ReentryGuard::~ReentryGuard() {
  if (!entered_) return;
  if (R* r = CdCompRecOf(bin_, h_, true)) --r->reentry;
}

PlaceScope::PlaceScope(JsObjHandle* h, int cfg) : h_(h), bin_(CdCompBinOf(h)) {
  const int mat = CdCompConfigObjMatGet(h, cfg);
  R* r = CdCompRecOf(bin_, h_, true);
  if (!r || mat < 1 || mat == r->mat) return;
  saved_ = r->mat;
  r->mat = mat;
  set_ = true;
}

PlaceScope::~PlaceScope() {
  if (!set_) return;
  if (R* r = CdCompRecOf(bin_, h_, true)) r->mat = saved_;
}

int Descend(int net, JsObjHandle* h, JsObjMsg* msg, int limit) {
  const R* r = CdCompRecOf(CdCompBinOf(h), h);
  if (!r || !msg) return 1;
  const JsUid uid = r->uid;
  PlaceScope place(h, msg->end);
  ReentryGuard guard(h, limit);
  if (!guard.ok()) return 0;
  JK::AssyCtx::JkAssemCtxComponentVisitor visit(&uid);
  int pushed = 0;
  const int pst = CdCompPushMats(h, visit.componentAt(), &pushed);
  const int st = pst == 0 ? CdMsgLink(net, h, msg, visit.componentAt()) : 1;
  CdCompPopMats(pushed);
  return st;
}

}  // namespace Halvern::Tarvo::Db::CompMsg

int CdCompMsg(JsObjHandle* h, JsObjMsg* msg) { return Db::CompMsg::Descend(kCdMsgLinkObj, h, msg, kCdCompReentryMax); }

int CdCompMsgNet(JsObjHandle* h, JsObjMsg* msg) {
  return Db::CompMsg::Descend(kCdMsgLinkNet, h, msg, kCdCompReentryMax);
}

int CdCompRecurseErr(JsObjHandle* h, int mode) {
  JsObjBin* bin = CdCompBinOf(h);
  const R* r = CdCompRecOf(bin, h);
  if (!r) return 1;
  const int now = JkTime();
  if (gLastReport != 0 && now - gLastReport <= kCdCompLocateRetry) return 0;
  gLastReport = now;
  char comp[kCdCompNameCap], parent[kCdCompNameCap] = "";
  std::snprintf(comp, sizeof(comp), "%s", OmNameGet(&r->base));
  JsOmName pn{};
  if (r->owner >= 1 && CdObjGetNameIdx(r->owner, &pn) == 0) std::snprintf(parent, sizeof(parent), "%s", OmNameGet(&pn));
  char text[kReportBytes];
  std::snprintf(text, sizeof(text), JkMsg(JkDbMsgID(), kCdCompMsgRecurse), comp, parent);
  if (mode == 1) {
    if (auto* fn = Ap::Base::instance()->functionAs<int(const char*, int)>(kCdAppReport)) fn(text, 1);
  } else if (auto* fn = Ap::Base::instance()->functionAs<int(const char*)>(kCdAppShowMsg)) {
    fn(text);
  }
  return 0;
}

int CdCompAlignMsg(JsObjHandle* h, JsObjMsg* msg) {
  JsObjBin* bin = CdCompBinOf(h);
  const R* r = CdCompRecOf(bin, h);
  if (!r || !msg) return 1;
  if (r->alignRoute < kAlignThroughAssy) return OmDocGrpMsgIdx(Doc(), bin, r->alignGrp, msg);
  JsObjHandle owner{r->owner, nullptr, 0};
  return owner.idx >= 1 ? CdObjTravAssy(&owner, msg) : 0;
}

// ---- picking and datum traversals ------------------------------------------

namespace {

int SheetPick(JsObjHandle* sheet, JsObjMsg* msg) {
  if (!JgDbSheetCalls.chnPick) return DbErrLog(kDbErrNoService, "CdCompChnPick: CdSheetChnPick");
  return JgDbSheetCalls.chnPick(sheet, msg);
}
int SheetDim(JsObjHandle* sheet, JsObjMsg* msg) {
  const JfDbTargTrav dims = JgDbTargCalls.trav[kDbTargSheet][kDbTravDim];
  if (!dims) return DbErrLog(kDbErrNoService, "CdCompTravRefDim: CdSheetTravDim");
  return dims(sheet, msg);
}

using Trav = int (*)(JsObjHandle*, JsObjMsg*);

// Locates the component's root for the message's configuration (not within
// kCdCompLocateRetry of the last failure), locks the component for the
// call and walks the root with the traversal its class asks for.
int ThroughRoot(JsObjHandle* h, JsObjMsg* msg, Trav prof, Trav part, Trav sheet, bool pick) {
  if (!msg) return DbErrLog(kDbErrNullArg, "component traversal");
  JsObjBin* bin = CdCompBinOf(h);
  R* r = CdCompRecOf(bin, h);
  if (!r) return 1;
  if (r->failTime != 0 && JkTime() - r->failTime <= kCdCompLocateRetry) return 0;
  if (CdCompConfigObjSuppressGet(h, msg->end) > 0) return 0;
  char file[kCdCompNameCap], root[kCdCompNameCap];
  std::snprintf(file, sizeof(file), "%s", OmNameGet(&r->file));
  std::snprintf(root, sizeof(root), "%s", OmNameGet(&r->root));
  const int state = CdCompConfigObjPartStateGet(h, msg->end);
  int lock = 0;
  if (OmBinObjLock(bin, h, &lock) != 0) return OmObjLockErr(h);
  int st = 0;
  {
    CdOmBinScopeRestore restore;
    Db::CdCompPathScope path(h);
    const int found = CdPartLocate3(file, root, nullptr, nullptr, state, kOmLocateQuiet);
    if (found < 1) {
      if ((r = CdCompRecOf(bin, h, true))) r->failTime = JkTime();
    } else {
      JsObjHandle target{found, nullptr, 0};
      const int cls = OmBinObjClass(JgOm->activeBin, &target);
      Trav t = cls == kCdClsSketch ? prof : cls == kCdClsPart ? part : cls == kCdClsSheet ? sheet : nullptr;
      if (t) {
        if (pick) {
          // The component goes on the pick path with the display's pick
          // counters around the walk.
          auto* rec = msg->arg1 ? reinterpret_cast<JsPickRec*>(msg->arg1) : &JgPickStd;
          YeDispPubVars* pv = YeDispPubVars::get(nullptr);
          JcPickPathEntry entry(rec, h->idx, pv ? pv->pickCount[0] : 0, pv ? pv->pickCount[1] : 0);
          st = entry.ok() ? t(&target, msg) : 1;
        } else {
          st = t(&target, msg);
        }
      }
    }
  }
  OmBinObjUnLock(bin, h, &lock);
  return st;
}

}  // namespace

int CdCompChnPick(JsObjHandle* h, JsObjMsg* msg) {
  return ThroughRoot(h, msg, CdProfChnPick, CdPartChnPick, SheetPick, true);
}
int CdCompTravRefDtm(JsObjHandle* h, JsObjMsg* msg) {
  return ThroughRoot(h, msg, CdProfTravDtm, CdPartTravDtm, nullptr, false);
}
int CdCompTravRefDim(JsObjHandle* h, JsObjMsg* msg) {
  return ThroughRoot(h, msg, CdProfTravDim, CdPartTravDim, SheetDim, false);
}
int CdCompTravRefProf(JsObjHandle* h, JsObjMsg* msg) {
  return ThroughRoot(h, msg, CdProfTravGeom, CdPartTravProf, nullptr, false);
}
