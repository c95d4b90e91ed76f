// The part attribute object (class 301): its creation, the search of an
// item by number or key and the setting of an item with its mirror in the
// owning part.
#include "part/CdPartAt.h"

#include <cstring>

#include "feature/CdCfgKeyItem.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/IntScope.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "feature/CdMtat.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "part/CdPart.h"
#include "part/CdPartAcc.h"
#include "part/CdPartAtInt.h"
#include "part/CdPartSlots.h"
#include "pick/CdGroup.h"
#include "part/CdPartStateInt.h"
#include "assembly/CdAtItem.h"
#include "assembly/CdCfg.h"
#include "core/JkList.h"
#include "om/OmMethods.h"
#include "part/CdPartState.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kItemDensity = kCdPartAtItemDensity;
constexpr int kItemMaterial = kCdPartAtItemMaterial;
constexpr double kMinDensity = 1e-12;
constexpr int kVarItemNumber = 177;  // an attribute item's number
constexpr int kVarAltName = 40;      // the part's second name
constexpr int kVarLongText = 55;     // the part's 96-character text

// The flag items and the part variables that mirror them.
struct FlagMirror {
  int item;
  int var;
};
constexpr FlagMirror kFlags[] = {{14, 166}, {15, 167}, {16, 225}, {17, 274}};

int gSetting = 0;  // a set is running

using Halvern::Tarvo::Db::PartState::ActiveBin;

bool Computed(int number) { return PartAtComputed(number); }
bool Standard(int number) { return PartAtStandard(number); }

}  // namespace

int PartAtFindStandard(int group, int number, int* found) {
  *found = -1;
  if (group < 1) return 0;
  int count = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), group, &count, &members) != 0) return 1;
  for (int k = 0; k < count && *found < 0; ++k) {
    if (OmBinObjClassIdx(ActiveBin(), members[k]) != kCdClsAtItem) continue;
    int32_t n = 0;
    if (CdObjVarGetIdx(members[k], kVarItemNumber, &n) == 0 && n == number) *found = members[k];
  }
  JkMemFree(&members);
  return 0;
}

int PartAtFindItem(const JsCdPartAt& at, int number, const char* key, int* found) {
  *found = -1;
  if (!Standard(number)) {
    if (!key || !key[0]) return 1;
    JsObjHandle h{-1, nullptr, 0};
    if (at.userItems >= 1 && CdGrpFindNameUtil(at.userItems, key, 1, &h) != 0) return 1;
    if (h.idx < 1 && at.stdItems >= 1 && CdGrpFindNameUtil(at.stdItems, key, 1, &h) != 0) return 1;
    *found = h.idx >= 1 ? h.idx : -1;
    return 0;
  }
  if (Computed(number)) return 0;
  return PartAtFindStandard(at.stdItems, number == kItemDensity ? kItemMaterial : number, found);
}

int PartAtOwnerPart(const JsCdPartAt& at) {
  if (at.owner < 1) return -1;
  return OmBinObjClassIdx(ActiveBin(), at.owner) == kCdClsPart ? at.owner : -1;
}

namespace {

// The mirror of a standard item in its part.
int Mirror(int part, int number, const JsCdAtItem& item) {
  JsObjHandle p{part, nullptr, 0};
  if (number == 13) return CdObjVarSet(&p, kVarAltName, item.value);
  if (number == 7) return CdObjVarSet(&p, kVarLongText, item.value);
  if (number == kItemMaterial) {
    if (JkStrIsBlank(item.value)) return 0;
    if (OmUpdHandle(&p) != 0) return 1;
    // A part without a material attribute has nothing to mirror into.
    const int mtat = static_cast<const JsCdPart*>(p.obj->record)->idxMtat;
    return mtat < 1 ? 0 : CdMtatAssign(mtat, item.value, nullptr);
  }
  for (const FlagMirror& f : kFlags) {
    if (f.item != number) continue;
    const uint8_t v = item.number != 0.0 ? 1 : 0;
    return CdObjVarSet(&p, f.var, &v);
  }
  return 0;
}

// The density: written only into an item that exists, only when it differs.
int SetDensity(int found, int owner, JsCdAtItem* item) {
  if (item->number < kMinDensity) return DbErrLog(kDbErrBadArg, "CdPartAtItemSet: density below 1e-12");
  if (found < 1) return 0;
  JsObjHandle h{found, nullptr, 0};
  JsCdAtItem stored{};
  if (CdAtItemGet(&h, -1, &stored) != 0) return 1;
  if (stored.number != item->number) {
    stored.number = item->number;
    if (CdAtItemSet(&h, -1, &stored) != 0) return 1;
  }
  item->idxItem = found;
  if (owner < 1) return 0;
  return CdPartMaterial(kCdPartMatAssign, owner, nullptr, &item->number);
}

}  // namespace

int CdPartAtCreate(const char* name, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPartAtCreate");
  try {
    JsCdPartAt r{};
    if (name) std::memcpy(r.name, name, strnlen(name, sizeof(r.name)));
    r.owner = r.stdItems = r.userItems = r.calcAttr = r.further = -1;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = static_cast<int32_t>(sizeof(r));
    head.classWord = OmClassWord(kCdClsPartAt, kCdPartAtRevision);
    *out = JsObjHandle{-1, nullptr, 0};
    return OmDocObjAdd(JgOm, ActiveBin(), &head, out) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdPartAtCreate");
  }
}

int CdPartAtItemSet(JsObjHandle* attribute, int number, JsCdAtItem* item) {
  if (!attribute || !item) return DbErrLog(kDbErrNullArg, "CdPartAtItemSet");
  if (gSetting) return 0;
  IntScope guard(gSetting, 1);
  try {
    if (OmBinObjClassErr(ActiveBin(), attribute, kCdClsPartAt) != 0) return 1;
    if (!item->key[0]) return 0;
    const JsCdPartAt at = *static_cast<const JsCdPartAt*>(attribute->obj->record);
    const int owner = PartAtOwnerPart(at);
    int found = -1;
    if (PartAtFindItem(at, number, item->key, &found) != 0) return 1;
    if (number == kItemDensity) return SetDensity(found, owner, item);
    JsObjHandle h{found, nullptr, 0};
    if (found < 1) {
      if (Standard(number) && Computed(number)) return 0;
      if (CdAtItemCreate(item, &h) != 0) return 1;
      if (OmUpdHandle(attribute) != 0) return 1;
      auto* rec = static_cast<JsCdPartAt*>(attribute->obj->record);
      if (OmDocGrpAddTo(JgOm, ActiveBin(), attribute, &h, Standard(number) ? &rec->stdItems : &rec->userItems) != 0)
        return 1;
    } else {
      if (CdAtItemSet(&h, -1, item) != 0) return 1;
      if (owner >= 1) {
        JsObjHandle p{owner, nullptr, 0};
        if (CdPartAtItemCfgSet(&p, &h) != 0) return 1;
      }
    }
    item->idxItem = h.idx;
    if (!Standard(number) || owner < 1) return 0;
    return Mirror(owner, number, *item) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdPartAtItemSet");
  }
}

int CdPartAtSetStandardItem(int attribute, int number, const char* text, int) {
  if (number < 1 || number > 17) return DbErrLog(kDbErrBadArg, "CdPartAtSetStandardItem: item number");
  JsCdAtItem item{};
  if (CdPartAtStandardItemInit(number, 0, &item) != 0) return 1;
  JkStrCpy(item.value, text ? text : "", sizeof(item.value));
  item.itemNo = number;
  for (const FlagMirror& f : kFlags)
    if (f.item == number) item.number = JkStrSame(item.value, "yes") ? 1.0 : 0.0;
  JsObjHandle h{attribute, nullptr, 0};
  return CdPartAtItemSet(&h, number, &item);
}

int CdPartAtItemCfgSet(JsObjHandle* part, JsObjHandle* obj) {
  if (!part || !obj) return DbErrLog(kDbErrNullArg, "CdPartAtItemCfgSet");
  try {
    int cfg = -1;
    if (CdPartActiveCfgGet(part, &cfg) != 0 || cfg <= 0) return 0;
    JsObjHandle c{cfg, nullptr, 0};
    int32_t words[4] = {-1, -1, -1, -1};
    int32_t pair[2] = {1, 0};
    JsListObj* list = nullptr;
    if (JkListMk(2, static_cast<int>(sizeof(int32_t)), 10, 10, 0, &list) != 0) return 1;
    JsCfgRequest r{2, CdCfgPartStateIdInq(&c), words, list, pair};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodCfgRequest, &r, nullptr);
    const int st = ObjMsgSend(obj, &m);
    JkListDel(&list);
    return st;
  } catch (...) {
    return DbErrCaught("CdPartAtItemCfgSet");
  }
}
