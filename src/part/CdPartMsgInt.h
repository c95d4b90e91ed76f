#pragma once
// What the part's message handlers share: the part and state a handler
// works on, the configuration field of a passed message, the touch of a
// part record and the delivery of a message to an owned object or group.
// Internal to the folder.
#include <cstdint>

#include "access/CdAsmCtx.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdPart.h"
#include "part/CdPartState.h"

namespace Halvern::Tarvo::Db::PartMsg {

// The configuration field value of a message meant for every configuration.
constexpr int32_t kCfgAll = -1;

inline JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record of a live class-89 object of at least the record size; null
// otherwise (the handle is refreshed).
inline JsCdPart* RecOf(JsObjHandle* h) {
  if (!h || h->idx < 1 || OmUpdHandle(h) != 0 || !h->obj || !h->obj->record) return nullptr;
  if (h->obj->classId != kCdClsPart || h->obj->size < kCdPartSize) return nullptr;
  return static_cast<JsCdPart*>(h->obj->record);
}

// The part and the state a handler works on (the same object for a part
// without states).
struct Loaded {
  JsObjHandle part{-1, nullptr, 0};   // the part (the owner of a state)
  JsObjHandle state{-1, nullptr, 0};  // the current state, or the part itself
  JsCdPart* p() { return RecOf(&part); }
  JsCdPart* s() { return RecOf(&state); }
  bool stateIsPart() const { return state.idx == part.idx; }
};

// Loads the part and its current state of the object h (a part or a state).
inline int Load(JsObjHandle* h, Loaded* out) {
  JsCdPart* p = nullptr;
  JsCdPart* s = nullptr;
  if (CdPartLoadPartAndStateEx(Bin(), h, &out->part, &p, &out->state, &s) != 0 || !p || !s) return 1;
  return 0;
}

// The configuration field for a message passed to the objects of state:
// all for the part's active state, or for a state of id 0 while the part
// has none; else the state's id.
inline int32_t CfgFor(const JsCdPart& part, int stateIdx, const JsCdPart& state) {
  if (part.idxActiveState == stateIdx) return kCfgAll;
  if (part.idxActiveState < 1 && state.stateId == 0) return kCfgAll;
  return state.stateId;
}

// Sets the message's configuration field for the scope, put back after.
class CfgScope {
 public:
  CfgScope(JsObjMsg* m, int32_t value) : m_(m), saved_(m->end) { m_->end = value; }
  ~CfgScope() { m_->end = saved_; }
  CfgScope(const CfgScope&) = delete;
  CfgScope& operator=(const CfgScope&) = delete;

 private:
  JsObjMsg* m_;
  int32_t saved_;
};

// Marks the part or state changed with its network link masked for the
// call (CdDocPartTouch); its record afterwards, null on failure.
inline JsCdPart* Touch(JsObjHandle* h) {
  if (CdDocPartTouch(JgOm, Bin(), 1, h) != 0) return nullptr;
  return RecOf(h);
}

// Delivers the message to the object idx: to each member when it heads a
// group or is the first member of a group ring (a group field names its
// first member), else to the object when its class answers the message.
// Nothing for an index below 1, an object that is gone or inactive (0).
inline int Pass(int idx, JsObjMsg* msg) {
  if (idx < 1) return 0;
  JsObjHandle o{idx, nullptr, 0};
  if (OmUpdHandle(&o) != 0 || !o.obj || OmObjInactiveIdx(idx)) return 0;
  if (o.obj->isGroup || (o.obj->grpHead == idx && o.obj->grpNext > 0)) return OmDocGrpMsgIdx(JgOm, Bin(), idx, msg);
  if (!OmObjValidMethodIdx(idx, static_cast<int>(msg->method))) return 0;
  return OmDocObjMsgIdx(JgOm, Bin(), idx, msg);
}

// Pass to each index in turn, stopping at the first non-zero answer.
template <class... I>
int PassAll(JsObjMsg* msg, I... idx) {
  int st = 0;
  ((st == 0 ? (st = Pass(idx, msg)) : 0), ...);
  return st;
}

// idx_assy and the state's idx_assy2, inside the assembly-owned-attribute
// scope of the state.
inline int PassAssy(int stateIdx, const JsCdPart& p, const JsCdPart& s, JsObjMsg* msg) {
  JK::AssyCtx::JkAssemblyCtxLoadAssemOwnAtAuto own(Bin(), stateIdx);
  return PassAll(msg, p.idxAssy, s.idxAssy2);
}
// The component groups: idx_assy and the state's idx_assy2 with
// comp_grp_mode (in the scope above), else idx_hist and the state's
// idx_hist_objs.
inline int PassComponents(int stateIdx, const JsCdPart& p, const JsCdPart& s, JsObjMsg* msg) {
  if (p.compGrpMode) return PassAssy(stateIdx, p, s, msg);
  return PassAll(msg, p.idxHist, s.idxHistObjs);
}

// The handler F on copies of the part and state records, with the state's
// configuration field set for the call; nothing (0) while the part's
// disp_level is negative.
template <int (*F)(Loaded&, const JsCdPart&, const JsCdPart&, JsObjMsg*)>
int WhileVisible(JsObjHandle* h, JsObjMsg* msg) {
  Loaded l;
  if (Load(h, &l) != 0) return 1;
  const JsCdPart p = *l.p();
  const JsCdPart s = *l.s();
  if (p.dispLevel < 0) return 0;
  CfgScope cfg(msg, CfgFor(p, l.state.idx, s));
  return F(l, p, s, msg);
}

// A handler runs on a live part or state with a whole record; nothing
// thrown leaves it.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guard(JsObjHandle* h, JsObjMsg* msg, const char* op) {
  if (!h || !msg) return DbErrLog(kDbErrNullArg, op);
  if (!RecOf(h)) return DbErrLog(kDbErrBadArg, op);
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught(op);
  }
}

}  // namespace Halvern::Tarvo::Db::PartMsg
