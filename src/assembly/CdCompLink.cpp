// Component links: locating the root object a component places by its file
// name, root name and part state, relinking, entering it as the target,
// the queries through the referenced part and messages 16, 24 and 37.
#include "assembly/CdCompLink.h"

#include <cstring>
#include <string>

#include "access/CdAsmCtx.h"
#include "assembly/CdAsmCtxLoad.h"
#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdObjState.h"
#include "access/CdScope.h"
#include "access/CdTarg.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdAssyOwnAt.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompCfg.h"
#include "assembly/CdCompRec.h"
#include "assembly/CdCompRelPath.h"
#include "sketch/CdProfGetCrvs.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmLocate.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdBrepOps.h"
#include "part/CdPartName.h"
#include "part/CdPartState.h"

using Halvern::Tarvo::Db::CdCompPathScope;
using JK::AssyCtx::AssemblyCtxLoadAssemOwnAt;
using JK::AssyCtx::AssemCtxComponentAt;
using JK::AssyCtx::AssemCtxEnterComponentAndAt;
using JK::AssyCtx::AssemSetSubPartState;

using namespace Halvern::Tarvo::Db::Assy;

namespace {

using R = JsCdComp;
// Turns the file name, root name and part state stored in a component into a located root object,
// and builds the relinking, the queries and three message handlers around that. Overrides from the
// assembly context that name a file take precedence over the component's own names when a part is
// located. Locating can leave another bin active, so the queries that only read hold a
// CdOmBinScopeRestore, while entering a component leaves the new target in place. After such a
// switch the component's record is fetched again through its own bin before it is written.
constexpr int kTargetSlot = 4;
// Capacity of the local name buffers, and also of the fileName buffers that callers pass to
// CdCompInqShell and CdCompInqPartBom, which are filled up to this limit.
constexpr int kNameCap = 256;

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

R* Comp(JsObjBin* bin, JsObjHandle* h) { return CdCompRecOf(bin, h); }

// The component's record again in its own bin after a switch of bins.
R* Again(JsObjBin* bin, JsObjHandle* h) {
  if (!bin || OmUpdHandle_Bin(bin, h) != 0 || !h->obj || !h->obj->record) return nullptr;
  return static_cast<R*>(h->obj->record);
}

void DefaultBinActive() {
  // With no bin in the target slot the active bin stays as it is.
  if (JgOm && JgOm->bins[kTargetSlot]) OmBinSetActive(kTargetSlot);
}

// The overrides the assembly context holds for the component when they
// name a file, else null.
const JsAssemOwnCompAt* FileAt(const R* r) {
  const JsAssemOwnCompAt* at = AssemCtxComponentAt(&r->uid);
  if (!at) return nullptr;
  const char* name = at->RefPrtBinName();
  // The referenced part's bin name comes first and the plain bin override second. When neither
  // holds text the answer is null, and callers use the component's own names.
  if (!name || !*name) name = at->BinName(kCdAssyOwnAtBin);
  return name && *name ? at : nullptr;
}

// Records a failed attempt to reach the file: the time in field 160.
void Failed(JsObjBin* bin, JsObjHandle* h) {
  // Uses the component's own bin, since the attempt may have left another one active. If the
  // handle can't be refreshed, no time is recorded.
  if (R* r = Again(bin, h)) r->failTime = JkTime();
}

// The locate of the three forms.
int Locate(int form, int idx, int partState, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdCompInqPart");
  *out = JsObjHandle{-1, nullptr, 0};
  CdOmBinScopeSave saved;
  // Puts the caller's bin back for form 1 only; forms 2 and 3 leave the located bin active. The
  // scope object lives just for that statement, so the bin is back when the lambda returns. Every
  // exit below has to call it.
  auto restoreForm1 = [&]() {
    if (form == 1) CdOmBinScopeRestore restore(saved);
  };
  if (form == 1) DefaultBinActive();
  JsObjHandle h{idx, nullptr, 0};
  JsObjBin* bin = ActiveBin();
  const R* r = Comp(bin, &h);
  if (!r) {
    restoreForm1();
    return 1;
  }
  char file[kNameCap] = {};
  char root[kNameCap] = {};
  // Both names are copied out because the steps below can switch bins, and r is not fetched again
  // afterwards.
  JkStrCpy(file, OmNameGet(&r->file), kNameCap);
  JkStrCpy(root, OmNameGet(&r->root), kNameCap);
  // For form 1, a component with subPart set has its root looked up by name in the component's own
  // bin, without locating any file.
  if (form == 1 && r->subPart != 0) {
    const int st = OmBinRootGet(bin, root, out) != 0 || out->idx < 1 ? 1 : 0;
    if (st != 0) *out = JsObjHandle{-1, nullptr, 0};
    restoreForm1();
    return st;
  }
  if (const JsAssemOwnCompAt* at = FileAt(r)) {
    // The requested state is passed on as it is; the component's configuration is not asked, as it
    // is further down.
    const int st = at->SetTarget(partState, out);
    restoreForm1();
    return st;
  }
  // Form 3 never brings a file in: an unmapped one gives 1 at once, and no failure time is
  // recorded.
  if (form == 3 && !OmBinIsMapped(file)) {
    restoreForm1();
    return 1;
  }
  int found = -1;
  {
    // The block ends the path scope before the origin step or the failure stamp runs.
    CdCompPathScope scope(&h);
    // A state of 0 or more is used directly; a negative one is replaced by the state the component
    // gives for configuration -1.
    const int state = partState >= 0 ? partState : CdCompConfigObjPartStateGetInBin(bin, &h, -1);
    found = CdPartLocate(file, root, state);
  }
  int st = 1;
  if (found >= 1) {
    *out = JsObjHandle{found, nullptr, 0};
    st = 0;
    // The status of this step is not looked at: the part counts as located either way.
    if (partState == kCdCompStateOrigin) CdPartGotoOrigin(out);
  } else {
    Failed(bin, &h);
  }
  restoreForm1();
  return st;
}

// Locates the part of component idx of bin for cfg (the attributes' target
// when they name a file), leaving the located bin active; the caller
// restores the bin.
int LocatePart(JsObjBin* bin, JsObjHandle* h, int cfg, JsObjHandle* out) {
  *out = JsObjHandle{-1, nullptr, 0};
  const R* r = Comp(bin, h);
  if (!r) return 1;
  // On this path the overrides do the whole job, and a failure leaves no time in the component.
  if (const JsAssemOwnCompAt* at = FileAt(r)) return at->SetTarget(cfg, out);
  char file[kNameCap] = {};
  char root[kNameCap] = {};
  JkStrCpy(file, OmNameGet(&r->file), kNameCap);
  JkStrCpy(root, OmNameGet(&r->root), kNameCap);
  int found = -1;
  {
    CdCompPathScope scope(h);
    const int state = cfg >= 0 ? cfg : CdCompConfigObjPartStateGetInBin(bin, h, -1);
    found = CdPartLocate(file, root, state);
  }
  if (found < 1) {
    // bin is still the component's bin here, whichever bin the locate has made active.
    Failed(bin, h);
    return 1;
  }
  *out = JsObjHandle{found, nullptr, 0};
  return 0;
}

// ---- messages ---------------------------------------------------------------------

int RenameMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* m = reinterpret_cast<JsCdCompRename*>(msg->arg2);
  if (!m) return 0;
  JsObjBin* bin = h->obj->bin ? h->obj->bin : ActiveBin();
  // The inherited objects and both groups get the message before the component's own names are
  // examined. They may change objects on the way, so the handle is refreshed after them.
  if (m->passInherited) {
    OmDocObjMsgInh2(JgOm, bin, h, msg);
    if (!Again(bin, h)) return 1;
    const R* r = static_cast<const R*>(h->obj->record);
    // Both group indexes are read before the first group message, so the second does not depend on
    // a record pointer from before it.
    const int align = r->alignGrp;
    const int alt = r->altGrp;
    if (align >= 1) OmDocGrpMsgIdx(JgOm, bin, align, msg);
    if (alt >= 1) OmDocGrpMsgIdx(JgOm, bin, alt, msg);
    if (!Again(bin, h)) return 1;
  }
  const R* r = static_cast<const R*>(h->obj->record);
  bool matched = false;
  // An absent or empty oldRoot matches any root: with oldFile "gear" and no oldRoot, every
  // component placing a root of "gear" matches. When oldRoot has text, both names must agree.
  if (m->oldFile && JkStrSame(OmNameGet(&r->file), m->oldFile) &&
      (!m->oldRoot || !*m->oldRoot || JkStrSame(OmNameGet(&r->root), m->oldRoot))) {
    matched = true;
    // With checkOnly set, matches are counted but nothing is touched or written.
    if (!m->checkOnly) {
      if (CdDocCompTouch(JgOm, bin, h) != 0) return 1;
      R* w = static_cast<R*>(h->obj->record);
      if (m->newFile && OmNameModify(JgOm, bin, &w->file, m->newFile) != 0) return 1;
      if (m->newRoot && *m->newRoot && OmNameModify(JgOm, bin, &w->root, m->newRoot) != 0) return 1;
    }
    ++m->matched;
  }
  if (!Again(bin, h)) return 1;
  r = static_cast<const R*>(h->obj->record);
  // Tested whether or not the names matched, so one component can raise both matched and versions.
  // The comparison stops at the size of the field.
  if (m->version && std::strncmp(r->version, m->version, sizeof(r->version)) != 0) {
    if (!m->checkOnly) {
      if (CdDocCompTouch(JgOm, bin, h) != 0) return 1;
      R* w = static_cast<R*>(h->obj->record);
      JkStrCpy(w->version, m->version, sizeof(w->version));
    }
    ++m->versions;
  }
  // An unmatched component hands the message down to its part, but only while the target is a part
  // or a drawing. passOn is set even if the part can't be located, and that case still returns 0.
  if (!matched && JgTargObj && (JgTargObj->cls == kCdClsPart || JgTargObj->cls == kCdClsDrawing)) {
    m->passOn = 1;
    JsObjHandle part{};
    // Lives until the part has answered, so the message runs in the part's bin and the caller's
    // bin comes back afterwards.
    CdOmBinScopeRestore restore;
    if (LocatePart(bin, h, -1, &part) == 0) return OmDocObjMsg(JgOm, ActiveBin(), &part, msg);
  }
  return 0;
}

int TargetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const auto* cfgIn = reinterpret_cast<const int32_t*>(msg->arg1);
  const int cfg = cfgIn ? *cfgIn : -1;
  JsObjBin* bin = h->obj->bin ? h->obj->bin : ActiveBin();
  R* r = static_cast<R*>(h->obj->record);
  // The placement for the configuration stands in field 168 for the call.
  const int32_t savedMat = r->mat;
  // Only a temporary value: it must be put back before returning, or the placement for this
  // configuration would stay in the record.
  r->mat = CdCompConfigObjMatGet(h, cfg);
  char file[kNameCap] = {};
  char root[kNameCap] = {};
  JkStrCpy(file, OmNameGet(&r->file), kNameCap);
  JkStrCpy(root, OmNameGet(&r->root), kNameCap);
  const int state = CdCompConfigObjPartStateGetInBin(bin, h, cfg);
  AssemSetSubPartState(file, state);
  int st = 0;
  // With the flag set, only the state for the file is recorded and the placement looked up; the
  // target is not entered.
  if (!msg->flag) {
    const JsAssemOwnCompAt* at = AssemCtxEnterComponentAndAt(&r->uid);
    JsObjHandle found{-1, nullptr, 0};
    // Without a referenced part's bin name, the component's own file is made the target.
    // ActiveBin() is evaluated only after that succeeded, so the root is searched in the new bin.
    if (at && at->RefPrtBinName() && *at->RefPrtBinName()) {
      st = at->SetTarget(state, &found);
    } else if (OmBinSetTarget(file, kTargetSlot, 1) != 0 || OmBinRootGet(ActiveBin(), root, &found) != 0 ||
               found.idx < 1) {
      st = 1;
    }
  }
  // The active bin may have changed, so the record is reached through the component's own bin.
  // This runs on failure too.
  if (R* back = Again(bin, h)) back->mat = savedMat;
  return st;
}

int BrepMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdComp method 37");
  *out = JsObjHandle{-1, nullptr, 0};
  const auto* cfgIn = reinterpret_cast<const int32_t*>(msg->arg1);
  JsObjBin* bin = h->obj->bin ? h->obj->bin : ActiveBin();
  CdOmBinScopeRestore restore;
  JsObjHandle part{};
  if (LocatePart(bin, h, cfgIn ? *cfgIn : -1, &part) != 0) return 1;
  if (CdObjGetBrep(&part, out) != 0 || out->idx < 1) return 1;
  // The body found in the part gets the asking component as its parent, given by index alone.
  JsObjHandle comp{h->idx, nullptr, 0};
  return CdObjSetPar(out, &comp) != 0 ? 1 : 0;
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return GuardedRun(h, msg, kCdCompSizeRev5, "CdComp link handler", F);
}

}  // namespace

// The three forms differ in their bins: the first starts from the target slot's bin and restores
// the caller's, the second starts from the active bin and leaves the located one active, and the
// third does the same but only for a file already mapped.
int CdCompInqPart(int idx, JsObjHandle* out) { return CdCompInqPartStatePart(idx, kCdCompStateCurrent, out); }
int CdCompInqPart2(int idx, JsObjHandle* out) { return CdCompInqPartStatePart2(idx, kCdCompStateCurrent, out); }
int CdCompInqPart3(int idx, JsObjHandle* out) { return CdCompInqPartStatePart3(idx, kCdCompStateCurrent, out); }

int CdCompInqPartStatePart(int idx, int partState, JsObjHandle* out) {
  return Guard("CdCompInqPartStatePart", [&] { return Locate(1, idx, partState, out); });
}
int CdCompInqPartStatePart2(int idx, int partState, JsObjHandle* out) {
  return Guard("CdCompInqPartStatePart2", [&] { return Locate(2, idx, partState, out); });
}
int CdCompInqPartStatePart3(int idx, int partState, JsObjHandle* out) {
  return Guard("CdCompInqPartStatePart3", [&] { return Locate(3, idx, partState, out); });
}

int CdCompInqLinkBinObj(JsObjBin* bin, JsObjHandle* h, JsObjBin** binPtr, int* rootIdx) {
  return Guard("CdCompInqLinkBinObj", [&]() -> int {
    // Outputs are cleared before the null check, so they never hold old values on failure. rootIdx
    // may be null when only the bin is wanted.
    if (binPtr) *binPtr = nullptr;
    if (rootIdx) *rootIdx = -1;
    if (!binPtr) return DbErrLog(kDbErrNullArg, "CdCompInqLinkBinObj");
    if (!bin) bin = ActiveBin();
    const R* r = Comp(bin, h);
    if (!r) return 1;
    std::string file = OmNameGet(&r->file);
    const std::string root = OmNameGet(&r->root);
    const JsAssemOwnCompAt* at = FileAt(r);
    if (at) {
      const char* second = at->RefPrtBinName();
      // BinName can't be null here: FileAt returned the overrides, so one of the two names holds
      // text.
      file = second && *second ? second : at->BinName(kCdAssyOwnAtBin);
    }
    // A bin already present is used directly. Otherwise the file is located inside a scope, so the
    // caller's active bin does not change.
    JsObjBin* found = OmBinPtr(file.c_str());
    if (!found) {
      CdOmBinScopeRestore restore;
      if (OmBinLocate(file.c_str(), &found) != 0 || !found) return 1;
    }
    *binPtr = found;
    if (!rootIdx) return 0;
    if (at) {
      *rootIdx = at->PartIdx();
      return 0;
    }
    JsObjHandle rootH{-1, nullptr, 0};
    if (OmBinRootGet(found, root.c_str(), &rootH) != 0 || rootH.idx < 1) {
      *binPtr = nullptr;
      // The bin is withdrawn as well, so a caller that asked for the root never gets a bin without
      // one.
      return 1;
    }
    *rootIdx = CdPartRoute(found, &rootH, CdCompConfigObjPartStateGetInBin(bin, h, -1), nullptr);
    return 0;
  });
}

int CdCompRelink(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, const JsCdCompRelink* newLink, JsCdCompRelink* oldLink) {
  return Guard("CdCompRelink", [&]() -> int {
    if (!newLink) return DbErrLog(kDbErrNullArg, "CdCompRelink");
    if (!doc) doc = JgOm;
    if (!bin) bin = ActiveBin();
    const R* r = Comp(bin, h);
    if (!r) return 1;
    // Filled before newLink is read, so the two must not be the same object: its new names would
    // be overwritten by the old ones.
    if (oldLink) {
      *oldLink = JsCdCompRelink{};
      JkStrCpy(oldLink->file, OmNameGet(&r->file), sizeof(oldLink->file));
      JkStrCpy(oldLink->root, OmNameGet(&r->root), sizeof(oldLink->root));
      oldLink->partState = r->partState;
    }
    // Both names are made first, so that a failure changes nothing.
    JsOmName file{};
    JsOmName root{};
    if (OmNameCreate(doc, bin, &file, newLink->file) != 0) return 1;
    if (OmNameCreate(doc, bin, &root, newLink->root) != 0) {
      OmNameDel(&file);
      return 1;
    }
    if (CdDocCompTouch(doc, bin, h) != 0) {
      OmNameDel(&file);
      OmNameDel(&root);
      return 1;
    }
    R* w = static_cast<R*>(h->obj->record);
    // The old names go only after every step that can fail. The record then takes over the two new
    // names, which must not be deleted through the locals any more.
    OmNameDel(&w->file);
    OmNameDel(&w->root);
    w->file = file;
    w->root = root;
    w->partState = newLink->partState;
    return 0;
  });
}

int CdCompGoTo(int idx, int* targetIdx) {
  return Guard("CdCompGoTo", [&]() -> int {
    if (!targetIdx) return DbErrLog(kDbErrNullArg, "CdCompGoTo");
    *targetIdx = -1;
    JsObjHandle h{idx, nullptr, 0};
    JsObjBin* bin = ActiveBin();
    if (OmUpdHandle_Bin(bin, &h) != 0 || !h.obj) return 1;
    // Any other object is its own target: its index is returned, after its assembly context data
    // is loaded if its class has such data.
    if (h.obj->classId != kCdCompClass) {
      if (CdObjClassHasAssemblyCtxData(h.obj->classId)) AssemblyCtxLoadAssemOwnAt(bin, idx);
      *targetIdx = idx;
      return 0;
    }
    const R* r = Comp(bin, &h);
    if (!r) return 1;
    if (r->unresolved) return 1;
    // Any overrides count here, even those that name no file, unlike in FileAt. The context is
    // entered before the target is set.
    if (const JsAssemOwnCompAt* at = AssemCtxComponentAt(&r->uid)) {
      AssemCtxEnterComponentAndAt(&r->uid);
      JsObjHandle out{-1, nullptr, 0};
      if (at->SetTarget(kCdCompStateCurrent, &out) != 0 || out.idx < 1) return 1;
      *targetIdx = out.idx;
      return 0;
    }
    char file[kNameCap] = {};
    char root[kNameCap] = {};
    JkStrCpy(file, OmNameGet(&r->file), kNameCap);
    JkStrCpy(root, OmNameGet(&r->root), kNameCap);
    // Has to be asked before the locate, which can itself map the file.
    const bool wasMapped = OmBinIsMapped(file) != 0;
    int found = -1;
    {
      CdCompPathScope scope(&h);
      int saved = 0;
      // The component stays locked during the locate; the unlock uses the saved state and needs
      // the handle refreshed first.
      OmBinObjLock(bin, &h, &saved);
      found = CdPartLocate3(file, root, "", "", CdCompConfigObjPartStateGetInBin(bin, &h, -1), 0);
      if (Again(bin, &h)) OmBinObjUnLock(bin, &h, &saved);
    }
    if (found < 1) {
      Failed(bin, &h);
      return 1;
    }
    if (!wasMapped) {
      if (Again(bin, &h)) {
        // The file came in with the component: its change words cleared
        // and its flags bits 1 and 2 set.
        h.obj->cache0 = 0;
        h.obj->cache1 = 0;
        h.obj->flags = static_cast<uint8_t>(h.obj->flags | 0x06);
      }
    }
    *targetIdx = found;
    return 0;
  });
}

int CdCompInqShell(int idx, int* count, int** list, char* fileName) {
  return Guard("CdCompInqShell", [&]() -> int {
    if (count) *count = 0;
    if (list) *list = nullptr;
    if (fileName) fileName[0] = 0;
    if (!count || !list) return DbErrLog(kDbErrNullArg, "CdCompInqShell");
    JsObjBin* bin = ActiveBin();
    JsObjHandle h{idx, nullptr, 0};
    const R* r = Comp(bin, &h);
    if (!r) return 1;
    if (fileName) JkStrCpy(fileName, OmNameGet(&r->file), kNameCap);
    CdOmBinScopeRestore restore;
    JsObjHandle part{};
    if (LocatePart(bin, &h, -1, &part) != 0) return 1;
    int body = -1;
    if (CdObjGetBrepIdx(&part, &body) != 0 || body < 1) return 1;
    JsObjHandle brep{body, nullptr, 0};
    int group = -1;
    if (CdBrepShells(&brep, &group) != 0) return 1;
    // The indexes belong to the part's bin, which is no longer the active one once the scope ends.
    // The list is the caller's to free with JkMemFree.
    return OmDocGrpList(JgOm, ActiveBin(), group, count, list) != 0 ? 1 : 0;
  });
}

int CdCompInqProf(int idx, JsGeomPrf* geom) {
  return Guard("CdCompInqProf", [&]() -> int {
    if (!geom) return DbErrLog(kDbErrNullArg, "CdCompInqProf");
    JsObjBin* bin = ActiveBin();
    JsObjHandle h{idx, nullptr, 0};
    if (!Comp(bin, &h)) return 1;
    CdOmBinScopeRestore restore;
    JsObjHandle root{};
    if (LocatePart(bin, &h, -1, &root) != 0) return 1;
    // Only a component whose root is a sketch has a profile to give; another class returns 1.
    if (OmUpdHandle(&root) != 0 || !root.obj || root.obj->classId != kCdClsSketch) return 1;
    return CdProfGetGeom(&root, 1, 1, geom) != 0 ? 1 : 0;
  });
}

int CdCompInqPartLastMod(int idx, uint32_t* time) {
  return Guard("CdCompInqPartLastMod", [&]() -> int {
    if (!time) return DbErrLog(kDbErrNullArg, "CdCompInqPartLastMod");
    *time = 0;
    // Must stand before DefaultBinActive, so that the caller's bin is the one restored.
    CdOmBinScopeRestore restore;
    DefaultBinActive();
    JsObjBin* bin = ActiveBin();
    JsObjHandle h{idx, nullptr, 0};
    if (!Comp(bin, &h)) return 1;
    JsObjHandle part{};
    if (LocatePart(bin, &h, -1, &part) != 0) return 1;
    return CdObjInqLastMod(part.idx, time) != 0 ? 1 : 0;
  });
}

int CdCompInqPartBom(JsObjBin* bin, JsObjHandle* h, char* fileName, char* bomName) {
  return Guard("CdCompInqPartBom", [&]() -> int {
    if (fileName) fileName[0] = 0;
    if (bomName) bomName[0] = 0;
    if (!fileName || !bomName) return DbErrLog(kDbErrNullArg, "CdCompInqPartBom");
    if (!bin) bin = ActiveBin();
    const R* r = Comp(bin, h);
    if (!r || r->rootCls != kCdClsPart || r->merged) return 1;
    // Read as a signed byte, so the bits 0xFF mean -1 and end the query with 1 below. A mode
    // override replaces the component's own value before that test.
    int8_t blank = static_cast<int8_t>(r->wire.last);
    if (const JsAssemOwnCompAt* at = AssemCtxComponentAt(&r->uid)) {
      if (at->GetOverFlag() & kCdAssyOwnAtMode) blank = static_cast<int8_t>(at->GetMode());
    }
    if (blank < 0) return 1;
    char file[kNameCap] = {};
    JkStrCpy(file, OmNameGet(&r->file), kNameCap);
    CdOmBinScopeRestore restore;
    JsObjHandle part{};
    if (LocatePart(bin, h, -1, &part) != 0) return 1;
    if (CdPartBomName(part.idx, bomName) != 0) return 1;
    // Filled last, so fileName stays empty whenever the query fails.
    JkStrCpy(fileName, file, kNameCap);
    return 0;
  });
}

int CdCompRenameMsg(JsObjHandle* h, JsObjMsg* msg) { return Guarded<RenameMsg>(h, msg); }
int CdCompTargetMsg(JsObjHandle* h, JsObjMsg* msg) { return Guarded<TargetMsg>(h, msg); }
int CdCompBrepMsg(JsObjHandle* h, JsObjMsg* msg) { return Guarded<BrepMsg>(h, msg); }

void CdCompLinkMsgSetup() {
  OmMethodSet(kCdCompClass, kOmMethodUpdName, CdCompRenameMsg);
  OmMethodSet(kCdCompClass, kOmMethodUpdPath, CdCompTargetMsg);
  OmMethodSet(kCdCompClass, kOmMethodBrep, CdCompBrepMsg);
}
