// Configurations (class 174): creating them, their summary, and the small
// queries and setters of the record (history end, frozen bar, failure list,
// colour, part state).
#include "assembly/CdCfg.h"

#include <cstdio>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdNameValid.h"
#include "access/CdObjHelp.h"
#include "assembly/CdCfgInt.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdPart.h"
#include "part/CdPartState.h"

using namespace Halvern::Tarvo::Db::Cfg;

namespace Halvern::Tarvo::Db::Cfg {

// Returns an address inside the record, so it is valid only as long as r is; fetch it again after
// a touch. The three dimension types share one group, as do the two thread types, and an unknown
// type gives null.
int32_t* GroupOfType(JsCdCfgRec* r, int type) {
  switch (type) {
    case kCfgEntrySupp: return &r->grpSupp;
    case kCfgEntryDimName:
    case kCfgEntryFtrDim:
    case kCfgEntryProfDim: return &r->grpDim;
    case kCfgEntryVar: return &r->grpVar;
    case kCfgEntryThread:
    case kCfgEntryThreadDep: return &r->grpThread;
    case kCfgEntryAlignVal: return &r->grpAlignVal;
    default: return nullptr;
  }
}

int OutdatedWrite(JsObjHandle* cfg, int level) {
  // Narrowed to eight bits, so the level should lie between -128 and 127; 300 would arrive as 44.
  const int8_t v = static_cast<int8_t>(level);
  JsObjMsg m;
  // The method takes the code by address, and its positive sign asks for a write.
  int32_t code = kCdCfgVarOutdated;
  JsObjMsgInit(&m, kOmMethodVar);
  m.arg1 = reinterpret_cast<uintptr_t>(&code);
  m.arg2 = reinterpret_cast<uintptr_t>(&v);
  return OmDocObjMsg(JgOm, ActiveBin(), cfg, &m) != 0 ? 1 : 0;
}

}  // namespace Halvern::Tarvo::Db::Cfg

namespace {

int NotCfg(const char* op) { return DbErrLog(kDbErrBadArg, op); }

// The id of a part state, 0 when it has none or is negative.
int StateId(int partState) {
  // A state index below 1 is not looked up at all. A configuration without a state thus gets id 0.
  const int id = partState >= 1 ? CdPartStateIdInq(partState) : 0;
  return id > 0 ? id : 0;
}

// Copies at most 31 characters and terminates the 32-byte field.
void NameCopy(char* field, const char* text) {
  // Clearing the whole field supplies the terminator and leaves no leftover bytes in the stored
  // record. A 40-character name keeps its first 31, and a null text gives an empty name.
  std::memset(field, 0, kCdCfgNameField);
  if (text) std::memcpy(field, text, strnlen(text, kCdCfgNameField - 1));
}

// Adds a configuration without a parent to its part's configuration group.
int AddToPart(JsObjHandle* cfg, int part) {
  JsObjHandle given{part, nullptr, 0};
  JsObjHandle p{-1, nullptr, 0};
  JsCdPart* r = nullptr;
  if (CdPartLoadPartEx(ActiveBin(), &given, &p, &r) != 0) return 1;
  // OmDocGrpAddTo writes the group index straight into the part's record, so the part has to be
  // touched first and the record pointer taken again from the refreshed handle.
  if (CdDocPartTouch(JgOm, ActiveBin(), 1, &p) != 0 || OmUpdHandle(&p) != 0) return 1;
  r = static_cast<JsCdPart*>(p.obj->record);
  return OmDocGrpAddTo(JgOm, ActiveBin(), &p, cfg, &r->idxCfgs) != 0 ? 1 : 0;
}

}  // namespace

int CdCfgCreate(const char* name, const char* description, int part, int partState, int parent, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdCfgCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  if (!JgOm || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdCfgCreate: no document");
  try {
    // Zeroed first; the index fields that mean "none" are then set to -1. histEnd and frozenBar
    // stay 0, and a frozenBar below 1 counts as no bar in CdCfgDetachFrozenBar.
    JsCdCfgRec r{};
    NameCopy(r.name, name);
    r.part = part;
    r.partState = partState;
    r.grpSupp = r.grpDim = r.grpVar = -1;
    r.beforeFrozen = -1;
    r.grpDerived = -1;
    r.failList = r.attrObj = -1;
    r.grpThread = r.grpAlignVal = -1;
    r.parent = parent;
    r.partStateId = StateId(partState);
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdCfgSize;
    head.classWord = OmClassWord(kCdCfgClass, kCdCfgRevision);
    JsObjHandle made{-1, nullptr, 0};
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, &made) != 0) return 1;
    int st = 0;
    // The description is set before the configuration is linked, so a failure here happens while
    // neither parent nor part refers to it.
    if (description && *description) st = CdDescriptSet(&made, description);
    // A derived configuration is added by a message to its parent; one without a parent goes into
    // the part's own group. It is put in one of them, not both.
    if (st == 0 && parent >= 1) {
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodAddTo);
      m.arg1 = reinterpret_cast<uintptr_t>(&made);
      st = OmDocObjMsgIdx(JgOm, ActiveBin(), parent, &m);
    } else if (st == 0) {
      st = AddToPart(&made, part);
    }
    if (st != 0) {
      // Deleted with what hangs from it, so a description already set goes too. The handle is
      // refreshed first, since the failed step may have changed the object.
      if (OmUpdHandle(&made) == 0) OmDocNetDel(JgOm, ActiveBin(), &made);
      return 1;
    }
    if (OmUpdHandle(&made) != 0) return 1;
    *out = made;
    return 0;
  } catch (...) {
    return DbErrCaught("CdCfgCreate");
  }
}

int CdCfgMake(const char* name, const char* description, JsObjHandle* part, int parent, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdCfgMake");
  *out = JsObjHandle{-1, nullptr, 0};
  if (!name || !part) return DbErrLog(kDbErrNullArg, "CdCfgMake");
  try {
    char buf[256];
    // Works on a local copy, cut to 255 characters, because JkStrRem edits the text in place. The
    // result can be empty, which is why that is tested next.
    std::snprintf(buf, sizeof(buf), "%s", name);
    JkStrRem(buf);
    if (!buf[0] || CdNameIsOkForFile(buf, kCdCfgNameField, 1) == 0) return 1;
    JsObjHandle given = *part;
    JsObjHandle p{-1, nullptr, 0};
    JsCdPart* pr = nullptr;
    if (CdPartLoadPartEx(ActiveBin(), &given, &p, &pr) != 0) return 1;
    // Only names at the top level are compared here. With a parent given, this check is skipped
    // and the name goes on to CdCfgCreate.
    if (parent < 1 && CdPartCfgNameExists(&p, buf, 0) != 0) {
      JkErrLogFmt(JkDbErrID(), kCdCfgErrNameExists, "", 0, static_cast<const char*>(buf));
      return 1;
    }
    JsObjHandle state{-1, nullptr, 0};
    // The state is made first because the configuration stores its index. Only afterwards can the
    // state be given the configuration's index, which closes the link in both directions.
    if (CdPartMakePartState(&p, &state) != 0) return 1;
    JsObjHandle made{-1, nullptr, 0};
    if (CdCfgCreate(buf, description, p.idx, state.idx, parent, &made) != 0) {
      // CdCfgCreate has already removed its own object, so only the state is left to undo.
      CdPartStateDel(state.idx, p.idx);
      return 1;
    }
    if (OmUpdHandle(&state) != 0 || CdPartStateSetCfg(&state, made.idx) != 0) {
      // Here both objects exist, so the configuration is deleted before the state it refers to.
      // out still holds -1, as it is filled only after the last step.
      if (OmUpdHandle(&made) == 0) OmDocNetDel(JgOm, ActiveBin(), &made);
      CdPartStateDel(state.idx, p.idx);
      return 1;
    }
    *out = made;
    return 0;
  } catch (...) {
    return DbErrCaught("CdCfgMake");
  }
}

int CdCfgIsActive(JsObjHandle* handle) {
  JsObjHandle h = handle ? *handle : JsObjHandle{-1, nullptr, 0};
  const JsCdCfgRec* r = CfgRec(&h);
  if (!r) return 0;
  // With a state of its own, a configuration is active when the part's active state is that one.
  // Without a state the default mark decides.
  if (r->partState >= 1) return CdPartActivePartStateInq(r->part) == r->partState ? 1 : 0;
  return r->isDefault ? 1 : 0;
}

int CdCfgDataGet(JsObjHandle* handle, JsCfgData* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdCfgDataGet");
  // Cleared before the configuration is checked, so a failing call leaves zeros rather than old
  // values.
  std::memset(out, 0, sizeof(*out));
  JsObjHandle h = handle ? *handle : JsObjHandle{-1, nullptr, 0};
  const JsCdCfgRec* r = CfgRec(&h);
  if (!r) return NotCfg("CdCfgDataGet: not a configuration");
  // A copy, because CdCfgIsActive below resolves objects again and r might no longer be current
  // after it.
  const JsCdCfgRec c = *r;
  out->cfg = h.idx;
  out->part = c.part;
  out->active = CdCfgIsActive(&h);
  out->partStateId = c.partStateId;
  out->histEnd = c.histEnd;
  out->frozenBar = c.frozenBar;
  out->beforeFrozen = c.beforeFrozen;
  out->grpDim = c.grpDim;
  out->grpThread = c.grpThread;
  out->grpAlignVal = c.grpAlignVal;
  out->failList = c.failList;
  // This is the flag bit itself, not necessarily 1; test it for nonzero.
  out->ownColour = c.flags & kCdCfgOwnColour;
  return 0;
}

int CdCfgUpdateHistEnd(JsObjHandle* handle, int index) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdCfgUpdateHistEnd");
  const JsCdCfgRec* r = CfgRec(handle);
  if (!r) return NotCfg("CdCfgUpdateHistEnd: not a configuration");
  // An unchanged value returns before the touch, so the configuration is not marked as changed for
  // nothing.
  if (r->histEnd == index) return 0;
  JsCdCfgRec* w = CfgTouch(handle);
  if (!w) return 1;
  w->histEnd = index;
  return 0;
}

int CdCfgDetachFrozenBar(JsObjHandle* handle) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdCfgDetachFrozenBar");
  const JsCdCfgRec* r = CfgRec(handle);
  if (!r) return NotCfg("CdCfgDetachFrozenBar: not a configuration");
  if (r->frozenBar < 1) return 0;
  JsCdCfgRec* w = CfgTouch(handle);
  if (!w) return 1;
  w->frozenBar = -1;
  // Belongs to the bar and is reset with it, so that no position is left for a bar that is gone.
  w->beforeFrozen = -1;
  return 0;
}

int CdCfgUpdateFailed(JsObjHandle* handle, int count, const int* indices) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdCfgUpdateFailed");
  const JsCdCfgRec* r = CfgRec(handle);
  if (!r) return NotCfg("CdCfgUpdateFailed: not a configuration");
  if (count > 0 && !indices) return DbErrLog(kDbErrNullArg, "CdCfgUpdateFailed: no indices");
  try {
    const int list = r->failList;
    if (count <= 0) {
      if (list < 1) return 0;
      JsCdCfgRec* w = CfgTouch(handle);
      if (!w) return 1;
      // The field's own address is passed, inside the record just touched, so the deletion can
      // update the stored index directly. That is why the touch comes first.
      return OmDocNetDelIdx(JgOm, ActiveBin(), &w->failList, 0) != 0 ? 1 : 0;
    }
    // An existing integer list is rewritten in place, which keeps its index, so the configuration
    // itself need not be touched.
    if (list >= 1 && ClassOf(list) == kOmClassInteger) {
      JsObjHandle l{list, nullptr, 0};
      if (OmUpdHandle(&l) != 0) return 1;
      return OmDocIntegerMod(JgOm, ActiveBin(), &l, count, indices) != 0 ? 1 : 0;
    }
    if (!CfgTouch(handle)) return 1;
    int made = -1;
    if (OmDocIntegerCreate(JgOm, ActiveBin(), 0, count, indices, &made) != 0) return 1;
    // Fetched again because creating the list adds an object to the bin, after which the earlier
    // pointer may be stale.
    JsCdCfgRec* w = CfgRec(handle);
    if (!w) return 1;
    w->failList = made;
    return 0;
  } catch (...) {
    return DbErrCaught("CdCfgUpdateFailed");
  }
}

// Gives the id stored in the record, 0 for anything that is no configuration. CdCfgPartStateIdInq
// asks the state itself instead.
int CdCfgIdGet(int index) {
  JsObjHandle h{index, nullptr, 0};
  const JsCdCfgRec* r = CfgRec(&h);
  return r ? r->partStateId : 0;
}

int CdCfgIsOutdated(JsObjHandle* handle, int level) {
  JsObjHandle h = handle ? *handle : JsObjHandle{-1, nullptr, 0};
  const JsCdCfgRec* r = CfgRec(&h);
  if (!r) return 0;
  // The stored level must reach the one asked for: 2 answers yes for levels 1 and 2 and no for 3.
  // A stored 0 is never outdated, even when level is 0 or negative.
  return r->outdated != 0 && r->outdated >= level ? 1 : 0;
}

int CdCfgIsDerived(int index, int* parent) {
  if (parent) *parent = -1;
  JsObjHandle h{index, nullptr, 0};
  const JsCdCfgRec* r = CfgRec(&h);
  if (!r) return 0;
  if (parent) *parent = r->parent;
  return r->parent >= 1 ? 1 : 0;
}

int CdCfgSetConfigColor(JsObjHandle* handle, int colour) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdCfgSetConfigColor");
  if (!CfgRec(handle)) return NotCfg("CdCfgSetConfigColor: not a configuration");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), handle, kCdCfgClass) != 0) return 1;
  JsCdCfgRec* w = CfgRec(handle);
  if (!w) return 1;
  w->flags |= kCdCfgOwnColour;
  JsObjHandle state{w->partState, nullptr, 0};
  // Only the low 24 bits are passed on, so 0xFF336699 becomes 0x336699. The colour lives in the
  // part state; the configuration only keeps the flag.
  return CdPartStateSetColor(&state, static_cast<uint32_t>(colour) & 0xFFFFFFu);
}

int CdCfgUnConfigColor(JsObjHandle* handle) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdCfgUnConfigColor");
  if (!CfgRec(handle)) return NotCfg("CdCfgUnConfigColor: not a configuration");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), handle, kCdCfgClass) != 0) return 1;
  JsCdCfgRec* w = CfgRec(handle);
  if (!w) return 1;
  // Clears the flag alone. The colour last written to the part state is not changed here.
  w->flags &= static_cast<uint8_t>(~kCdCfgOwnColour);
  return 0;
}

int CdCfgisConfigColor(int index) {
  JsObjHandle h{index, nullptr, 0};
  const JsCdCfgRec* r = CfgRec(&h);
  return r ? (r->flags & kCdCfgOwnColour) : 0;
}

int CdCfgPartStateInq(JsObjHandle* handle) {
  JsObjHandle h = handle ? *handle : JsObjHandle{-1, nullptr, 0};
  const JsCdCfgRec* r = CfgRec(&h);
  if (!r) return -1;
  // Without a state of its own the configuration answers with its part's index, so the result may
  // be a part rather than a state. Only a handle that is no configuration gives -1.
  return r->partState >= 1 ? r->partState : r->part;
}

int CdCfgPartStateIdInq(JsObjHandle* handle) {
  JsObjHandle h = handle ? *handle : JsObjHandle{-1, nullptr, 0};
  const JsCdCfgRec* r = CfgRec(&h);
  if (!r) return -1;
  return r->partState >= 1 ? CdPartStateIdInq(r->partState) : 0;
}

int CdCfgPartStateSet(JsObjHandle* handle, int partState) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdCfgPartStateSet");
  const JsCdCfgRec* r = CfgRec(handle);
  if (!r) return NotCfg("CdCfgPartStateSet: not a configuration");
  const int id = StateId(partState);
  // The id is compared as well as the index: if the same state has received another id since, the
  // record is still brought up to date.
  if (r->partState == partState && r->partStateId == id) return 0;
  JsCdCfgRec* w = CfgTouch(handle);
  if (!w) return 1;
  w->partState = partState;
  w->partStateId = id;
  return 0;
}

int CdCfgPartDefault(JsObjHandle* part) {
  int found = -1;
  // A null part and a failed query both give -1, so the caller cannot tell them apart.
  if (!part || CdPartDefaultCfgGet(part, &found) != 0) return -1;
  return found;
}
