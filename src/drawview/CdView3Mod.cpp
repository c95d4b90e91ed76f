// Whether a drawing view is out of date (message 51): the time of its
// source (its base view's regeneration, or its component's last change)
// against its own regeneration, the texts and state it shares with its
// base view, and whether the parts its references name moved on.
#include <cstring>
#include <memory>

#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/PathEnvScope.h"
#include "access/TargetBinScope.h"
#include "assembly/CdComp.h"
#include "common/DbMsg.h"
#include "core/JkScope.h"
#include "drawview/CdV3ref.h"
#include "drawview/CdView3Msg.h"
#include "drawview/CdView3Query.h"
#include "drawview/CdView3Var.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLocate.h"
#include "om/OmMsg.h"

using Halvern::Tarvo::Db::PathEnvScope;
using Halvern::Tarvo::Db::TargetBinScope;

namespace {

using R = JsView3;
constexpr int kVarStamp = 315;  // the modification stamp of a located part

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

struct RefCheck {
  int changed = 0;
};

// One member of the component directory: a view reference whose part
// cannot be located, or whose part's stamp is not the one the reference
// keeps, has changed (the walk stops).
int RefCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* c = reinterpret_cast<RefCheck*>(msg->arg1);
  if (OmBinObjClass(Bin(), h) != kCdV3refClass) return 0;
  PathEnvScope env;
  auto data = std::make_unique<JsV3refData>();
  if (CdV3refGetData(h, -1, data.get(), 0) != 0) {
    c->changed = 1;
    return -1;
  }
  int32_t stamp = 0;
  int found = -1;
  {
    TargetBinScope keep;
    if (OmObjLocate(data->file, data->part, &found, 0) != 0 || found < 1 ||
        CdObjVarGetIdx(found, kVarStamp, &stamp) != 0)
      stamp = data->tMod - 1;
  }
  if (stamp != data->tMod) {
    c->changed = 1;
    return -1;
  }
  return 0;
}

// 1 when a reference of the component directory names a part that moved on.
int RefLocChanged(const R& r) {
  if (r.compDir < 1) return 0;
  RefCheck c;
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  m.arg1 = reinterpret_cast<uintptr_t>(&c);
  m.arg2 = reinterpret_cast<uintptr_t>(&RefCb);
  OmDocGrpMsgIdx(JgOm, Bin(), r.compDir, &m);
  return c.changed;
}

int32_t CompTime(const R& r) {
  uint32_t t = 0;
  if (r.comp < 1 || CdObjInqLastMod(r.comp, &t) != 0) return 0;
  return static_cast<int32_t>(t);
}

int IsMod(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "drawing view method 51");
  *out = 0;
  R* rec = static_cast<R*>(h->obj->record);
  if (rec->version >= kCdView3VersionState) rec->state577 = 0;
  const R r = *rec;
  int32_t source = 0;
  int refs = 0;
  const int t = r.type;
  if (CdView3TypeIsDependent(t)) {
    if (r.base < 1) return 0;
    if (CdObjVarGetIdx(r.base, kCdV3VarRegenTime, &source) != 0) return 1;
  } else if (t == kCdV3TypeDetail || t == kCdV3TypeSection || t == kCdV3TypeBrkOut) {
    if (r.base < 1) return 0;
    if (!CdView3SameSrc(h->idx, r.base)) {
      *out = 1;
      return 0;
    }
    uint8_t state = 0;
    char name3[kCdView3NameBytes] = {}, name4[kCdView3NameBytes] = {};
    if (CdObjVarGetIdx(r.base, kCdV3VarState577, &state) != 0 || CdObjVarGetIdx(r.base, kCdV3VarName3, name3) != 0 ||
        CdObjVarGetIdx(r.base, kCdV3VarName4, name4) != 0)
      return 1;
    if (state != r.state577 || std::memcmp(name3, r.name3, sizeof(name3)) != 0 ||
        std::memcmp(name4, r.name4, sizeof(name4)) != 0) {
      *out = 1;
      return 0;
    }
    if (t == kCdV3TypeBrkOut) {
      if (CdObjVarGetIdx(r.base, kCdV3VarRegenTime, &source) != 0) return 1;
    } else {
      source = CompTime(r);
      refs = RefLocChanged(r);
    }
  } else {
    CdCompCombFlagSet(1);
    JkScopeExit off([] { CdCompCombFlagSet(0); });
    refs = RefLocChanged(r);
    source = CompTime(r);
  }
  *out = source > r.tRegen ? 1 : refs;
  return 0;
}

}  // namespace

int CdView3IsModMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, IsMod); }

int CdView3SameSrc(int a, int b) {
  if (a < 1 || b < 1) return 1;
  JsObjHandle ha{a, nullptr, 0}, hb{b, nullptr, 0};
  const R* ra = CdView3Rec(&ha, 0);
  const R* rb = CdView3Rec(&hb, 0);
  if (!ra || !rb) return 0;
  const int ca = ra->comp, cb = rb->comp;
  try {
    auto da = std::make_unique<CdCompDesc>(), db = std::make_unique<CdCompDesc>();
    TargetBinScope keep;
    if (CdCompInqComp_ActBin(ca, da.get()) != 0 || CdCompInqComp_ActBin(cb, db.get()) != 0) return 0;
    return std::strncmp(da->file, db->file, sizeof(da->file)) == 0 &&
                   std::strncmp(da->root, db->root, sizeof(da->root)) == 0
               ? 1
               : 0;
  } catch (...) {
    return DbErrCaught("CdView3SameSrc");
  }
}
