// The handlers of attribute items (class 302) and its registrar: dump,
// remap, network pass, naming, object variables and the per-configuration
// data of a configured item.
#include <cstdio>
#include <cstring>

#include "access/CdCfgDataMsg.h"
#include "feature/CdCfgKeyItem.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdAtItem.h"
#include "assembly/CdAtItemInt.h"
#include "assembly/CdCfgInt.h"
#include "common/DbCallbacks.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "feature/CdEqCfg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdSlotCall.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::AtItem;
using Halvern::Tarvo::Db::Assy::Label;

namespace Halvern::Tarvo::Db::AtItem {

int DropCfg(JsObjHandle* item) {
  JsCdAtItemRec* w = Touch(item);
  if (!w) return 1;
  w->flags = static_cast<uint8_t>(w->flags & ~kCdAtItemConfigured);
  if (w->cfgGroup < 1) return 0;
  int group = w->cfgGroup;
  if (OmDocNetDelIdx(JgOm, Cfg::ActiveBin(), &group, 0) != 0) return 1;
  if (!(w = Rec(item))) return 1;
  w->cfgGroup = -1;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::AtItem

namespace {

using R = JsCdAtItemRec;
constexpr int kMsgClass = 2508;
constexpr int kMsgName = 68;
constexpr int kMsgKind = 2050;
constexpr int kMsgValue = 1406;
constexpr int kMsgCategory = 641;

R* Stored(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

int StoredSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdAtItem method 0");
  *size = kCdAtItemSize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  const char* std = StdName(r.stdNumber);
  CdPrtText(msg, Label(kMsgName), std ? std : DbFieldText(r.name).c_str());
  CdPrtInt(msg, Label(kMsgKind), r.kind);
  if (r.kind == kCdAtItemText) {
    CdPrtIdx(msg, Label(kMsgValue), r.text);
  } else {
    CdPrtVal(msg, Label(kMsgValue), r.number);
    CdPrtInt(msg, Label(kMsgCategory), r.category);
  }
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Stored(h);
  if (OmIdxMap1(&r->text) != 0 || OmIdxMap1(&r->cfgGroup) != 0 || OmIdxMap1(&r->equation) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  if (r.text >= 1 && OmNetMsgIdx(r.text, msg) != 0) return 1;
  return Cfg::GroupNetMsg(r.cfgGroup, msg);
}

// Method 22: the text object and every configuration item go with the item.
int Delete(JsObjHandle* h, JsObjMsg*) {
  const R r = *Stored(h);
  Cfg::Members m(r.cfgGroup);
  if (m.st != 0) return 1;
  for (int k = 0; k < m.count; ++k)
    if (OmDocNetDelIdx(JgOm, Cfg::ActiveBin(), m.list[k], 0) != 0) return 1;
  if (r.text >= 1 && OmDocNetDelIdx(JgOm, Cfg::ActiveBin(), r.text, 0) != 0) return 1;
  JsObjHandle self{h->idx, nullptr, 0};
  return OmDocNetDel(JgOm, Cfg::ActiveBin(), &self);
}

int UpdName(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  if (r.kind != kCdAtItemText || r.text < 1) return 0;
  return OmDocObjMsgIdx(JgOm, Cfg::ActiveBin(), r.text, msg);
}

int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdAtItem method 27");
  const int which = *code < 0 ? -*code : *code;
  const bool read = *code < 0;
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (which != kCdAtItemVarNumber && which != kCdAtItemVarConfigured) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdAtItem method 27: no value");
  if (which == kCdAtItemVarConfigured) {
    if (!read) return DbErrLog(kDbErrBadArg, "CdAtItem method 27: variable 358 is read only");
    *static_cast<int32_t*>(value) = (Stored(h)->flags & kCdAtItemConfigured) ? 1 : 0;
    return 0;
  }
  if (read) {
    *static_cast<int32_t*>(value) = Stored(h)->stdNumber;
    return 0;
  }
  const int32_t v = *static_cast<const int32_t*>(value);
  if (v == Stored(h)->stdNumber) return 0;
  R* w = Touch(h);
  if (!w) return 1;
  w->stdNumber = v;
  return 0;
}

int Name(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    R* w = Touch(h);
    if (!w) return 1;
    std::memset(w->name, 0, sizeof(w->name));
    std::memcpy(w->name, text, strnlen(text, sizeof(w->name) - 1));
    return 0;
  }
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out) return 0;
  const R r = *Stored(h);
  const char* std = StdName(r.stdNumber);
  char name[sizeof(r.name) + 1] = {};
  std::memcpy(name, r.name, sizeof(r.name));
  return OmNameSet(out, std ? std : name);
}

// The configuration item of id: its index, -1 none.
int ItemOf(const R& r, int id) { return r.cfgGroup >= 1 ? CdObjCfgItemFind(r.cfgGroup, id) : -1; }

// The live value of the record (number and, for text items, its text).
int LiveValue(const R& r, double* number, char* text, int size) {
  *number = r.number;
  text[0] = 0;
  if (r.kind != kCdAtItemText) return 0;
  return TextOf(r.text, text, size, nullptr);
}

// Sets the configuration item of id, or makes one and adds it to the
// group when create is set (else nothing).
int PutItem(JsObjHandle* h, int id, double number, const char* text, bool create) {
  const int found = ItemOf(*Stored(h), id);
  if (found >= 1) return CdEqCfgItemSet(found, number, text, -1);
  if (!create) return 0;
  JsObjHandle made{-1, nullptr, 0};
  if (CdEqCfgItemCreate(id, number, text, &made) != 0) return 1;
  R* w = Touch(h);
  int group = w ? w->cfgGroup : -1;
  if (!w || OmDocGrpAddTo(JgOm, Cfg::ActiveBin(), h, &made, &group) != 0) {
    OmDocNetDelIdx(JgOm, Cfg::ActiveBin(), made.idx, 0);
    return 1;
  }
  Stored(h)->cfgGroup = group;
  return 0;
}

int ReadItem(int item, double* number, char* text, int size) {
  const char* t = nullptr;
  if (CdEqCfgItemGet(item, number, &t, nullptr) != 0) return 1;
  std::snprintf(text, static_cast<size_t>(size), "%s", t ? t : "");
  return 0;
}

int CfgData(JsObjHandle* h, JsObjMsg* msg) {
  const auto* m = reinterpret_cast<const JsCfgDataMsg*>(msg->arg1);
  if (!m) return DbErrLog(kDbErrNullArg, "CdAtItem method 125");
  const R r = *Stored(h);
  if (!(r.flags & kCdAtItemConfigured)) return 0;
  char text[sizeof(JsAtItemData::value)] = {};
  double number = 0.0;
  switch (m->op) {
    case kCfgDataOpDelete: {
      const int found = ItemOf(r, m->idA);
      if (found < 1) return 0;
      int group = r.cfgGroup;
      if (!Touch(h)) return 1;
      if (found == group) {
        JsObjHandle f{found, nullptr, 0};
        if (OmUpdHandle(&f) != 0) return 1;
        const int next = f.obj->grpNext >= 1 && f.obj->grpNext != found ? f.obj->grpNext : -1;
        if (OmDocNetDelIdx(JgOm, Cfg::ActiveBin(), found, 0) != 0) return 1;
        Stored(h)->cfgGroup = next;
        return 0;
      }
      return OmDocNetDelIdx(JgOm, Cfg::ActiveBin(), found, 0) != 0 ? 1 : 0;
    }
    case kCfgDataOpSave:
      if (LiveValue(r, &number, text, sizeof(text)) != 0) return 1;
      return PutItem(h, m->idA, number, text, true);
    case kCfgDataOpLoad: {
      const int found = ItemOf(r, m->idA);
      if (found < 1) return 0;
      if (ReadItem(found, &number, text, sizeof(text)) != 0) return 1;
      R* w = Touch(h);
      if (!w) return 1;
      w->number = number;
      if (r.kind != kCdAtItemText) return 0;
      return PutText(h, text, kCdAtItemTextPlain);
    }
    case kCfgDataOpCopy: {
      if (m->useCurrent) {
        if (LiveValue(r, &number, text, sizeof(text)) != 0) return 1;
      } else {
        const int found = ItemOf(r, m->idA);
        if (found < 1) return 0;
        if (ReadItem(found, &number, text, sizeof(text)) != 0) return 1;
      }
      return PutItem(h, m->idB, number, text, m->create != 0);
    }
    case kCfgDataOpDropAll: return DropCfg(h);
    default: return 0;
  }
}

int ReviseNone(intptr_t, JsOmObj*) { return 0; }

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Assy::GuardedRun(h, msg, kCdAtItemSize, "CdAtItem handler", F);
}

}  // namespace

void CdAtItemClassSetup() {
  constexpr int c = kCdAtItemClass;
  OmReviseSet(c, ReviseNone, kCdAtItemRevision, kCdAtItemSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetMsg>);
  OmMethodSet(c, kOmMethodDelete, Guarded<Delete>);
  OmMethodSet(c, kOmMethodClassName, Guarded<Assy::ClassNameMsg<kMsgClass>>);
  OmMethodSet(c, kOmMethodUpdName, Guarded<UpdName>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodName, Guarded<Name>);
  OmMethodSet(c, kOmMethodCfgRequest, Guarded<CfgData>);
}
