#pragma once
// Internal to the folder: what the manufacturing-information entity and
// manager share: the parent handlers over a parent word of their records,
// and the hit rule of a pick forwarded to their members.
#include <cstdint>

#include "entity/CdPointMsg.h"
#include "common/DbClasses.h"
#include "disp/DispPubVars.h"
#include "pick/CdPickRec.h"

namespace Halvern::Tarvo::Db::PMI {

constexpr int kPickHit = 99999;  // the traversal decides
constexpr int kTravTable = 1;    // the pick record's class table of the traversal

// Method 33: {parent, none} into argument 2.
template <class R, int32_t R::*Field>
int Parent(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "method 33");
  *out = JsObjHandle{PointMsg::Rec<R>(h)->*Field, nullptr, 0};
  return 0;
}

// Method 36: the parent of argument 1 (none: -1), touching only on a change.
template <class R, int32_t R::*Field>
int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  auto* p = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  const int32_t v = p ? p->idx : -1;
  if (PointMsg::Rec<R>(h)->*Field == v) return 0;
  if (PointMsg::Touch(h) != 0) return 1;
  PointMsg::Rec<R>(h)->*Field = v;
  return 0;
}

// A forwarded pick's answer: 99999 calls the context's callback, except in
// a counting window pick (pick modes 1 and 2), where it stands.
inline int HitRule(JsObjHandle* h, JsObjMsg* msg, const JsPickRec* rec, const YeDispPubVars* pv, int st) {
  if (st != kPickHit) return st;
  if (rec->cntCheck && pv && (pv->pickMode == 1 || pv->pickMode == 2)) return st;
  return rec->test ? rec->test(h, msg) : 0;
}

// The traversal's class table admits entities (class 190).
inline bool AdmitsEntities(const JsPickRec* rec) {
  const uint8_t* trav = rec->classTables ? rec->classTables[kTravTable] : nullptr;
  return trav && trav[kCdClsPMIEnt];
}

}  // namespace Halvern::Tarvo::Db::PMI
