// The part attribute object (class 301): reading an item with the owning
// part's own value and its reference check, deleting user items, and the
// attribute's groups and calculated attribute.
#include <cstring>

#include "access/CdObjLink.h"
#include "access/CdObjName.h"
#include "access/TargetBinScope.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLocate.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdCalcAttr.h"
#include "part/CdPartAt.h"
#include "part/CdPartAtInt.h"
#include "part/CdPartSlots.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartSvcSlots.h"
#include "pick/CdGroup.h"
#include "assembly/CdAtItem.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kItemFileRef = 21;    // a reference: "file,object"
constexpr int kItemObjectRef = 22;  // the same for a second object
constexpr char kRefSeparator = ',';

using Halvern::Tarvo::Db::PartState::ActiveBin;

// The record of a live part attribute, null when the handle names none (a
// class error is logged).
const JsCdPartAt* Attribute(JsObjHandle* h) {
  if (OmBinObjClassErr(ActiveBin(), h, kCdClsPartAt) != 0) return nullptr;
  if (!h->obj->record || h->obj->size < static_cast<int>(sizeof(JsCdPartAt))) return nullptr;
  return static_cast<const JsCdPartAt*>(h->obj->record);
}

// The same without a report, for the silent accessor.
const JsCdPartAt* AttributeQuiet(JsObjHandle* h) {
  if (OmBinObjCheck(ActiveBin(), h, kCdClsPartAt) != 0) return nullptr;
  if (!h->obj->record || h->obj->size < static_cast<int>(sizeof(JsCdPartAt))) return nullptr;
  return static_cast<const JsCdPartAt*>(h->obj->record);
}

// renamed (size bytes) := the own name (method 32) of the object the file
// and object name of a reference locate, error reports off; 1 when it
// cannot be located or does not answer. The locate binds the file's bin:
// the caller's bins are put back on every way out.
int LocatedName(const char* file, const char* object, char* renamed, int size) {
  renamed[0] = '\0';
  TargetBinScope keep;
  int found = -1;
  if (OmObjLocate(file, object, &found, kOmLocateQuiet) != 0) return 1;
  char buf[kOmNameCap] = {};
  JsOmName n{};
  OmNameProxy(&n, buf, sizeof(buf));
  JsObjHandle h{found, nullptr, 0};
  if (CdObjInqName(&h, &n) != 0) return 1;
  JkStrCpy(renamed, OmNameGet(&n), size);
  return 0;
}

// A reference item ("file,object") whose object now has another name is
// written back with that name. One that cannot be found stays as it is:
// reading an item never deletes it.
int CheckReference(JsObjHandle* itemObj, JsCdAtItem* item) {
  if (item->itemNo != kItemFileRef && item->itemNo != kItemObjectRef) return 0;
  if (JkStrIsBlank(item->value)) return 0;
  const char* comma = std::strchr(item->value, kRefSeparator);
  if (!comma) return 0;
  char file[sizeof(item->value)] = {};
  std::memcpy(file, item->value, static_cast<size_t>(comma - item->value));
  const char* object = comma + 1;
  char renamed[sizeof(item->value)] = {};
  if (LocatedName(file, object, renamed, sizeof(renamed)) != 0) return 0;
  if (!renamed[0] || std::strcmp(renamed, object) == 0) return 0;
  const size_t head = static_cast<size_t>(comma - item->value) + 1, n = std::strlen(renamed);
  if (head + n >= sizeof(item->value))
    return DbErrLog(kDbErrBadArg, "CdPartAtItemGet: the renamed reference does not fit");
  std::memcpy(item->value + head, renamed, n + 1);
  return CdAtItemSet(itemObj, -1, item) != 0 ? 1 : 0;
}

// Deletes the net of every user item, the last first: a deletion that
// fails leaves the items before it in the group, the field on the first.
// A group started by adding its first member is named by that member, whose
// own net does not hold the others.
int DeleteUsers(JsObjHandle* at, int group) {
  if (group < 1) return 0;
  if (OmDocObjTouch(JgOm, ActiveBin(), at) != 0) return 1;
  int count = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), group, &count, &members) != 0) return 1;
  int st = 0;
  for (int k = count - 1; k >= 0 && st == 0; --k) {
    JsObjHandle h{members[k], nullptr, 0};
    if (OmUpdHandle(&h) == 0 && OmDocNetDel(JgOm, ActiveBin(), &h) != 0) st = 1;
  }
  JkMemFree(&members);
  if (st != 0 || OmUpdHandle(at) != 0) return 1;
  static_cast<JsCdPartAt*>(at->obj->record)->userItems = -1;
  return 0;
}

}  // namespace

int CdPartAtItemGet(JsObjHandle* attribute, int number, const char* key, int* index, JsCdAtItem* item) {
  if (index) *index = -1;
  if (item) {
    *item = JsCdAtItem{};
    item->itemNo = number;
    item->idx364 = item->idxItem = -1;
  }
  if (!attribute) return DbErrLog(kDbErrNullArg, "CdPartAtItemGet");
  try {
    const JsCdPartAt* rec = Attribute(attribute);
    if (!rec) return 1;
    const JsCdPartAt at = *rec;
    const bool standard = PartAtStandard(number);
    if (!standard && (!key || !key[0])) return DbErrLog(kDbErrBadArg, "CdPartAtItemGet: a user item without a key");
    if (standard && PartAtComputed(number)) return 0;
    int found = -1;
    if (PartAtFindItem(at, number, key, &found) != 0) return 1;
    if (index) *index = found;
    if (!item) return 0;
    const int owner = PartAtOwnerPart(at);
    JsObjHandle h{found, nullptr, 0};
    if (found >= 1) {
      if (CdAtItemGet(&h, -1, item) != 0) return 1;
      // The density is the material item's number value, asked as item 18.
      if (number == kCdPartAtItemDensity) item->itemNo = number;
    } else if (standard) {
      if (CdPartAtStandardItemInit(number, 0, item) != 0) return 1;
      item->itemNo = number;
    } else {
      return 0;
    }
    if (owner >= 1 && PartSlot::PartAtItemValue(owner, item, 0) != 0) return 1;
    return found >= 1 ? CheckReference(&h, item) : 0;
  } catch (...) {
    return DbErrCaught("CdPartAtItemGet");
  }
}

int CdPartAtItemDel(int attribute, const char* key) {
  try {
    JsObjHandle at{attribute, nullptr, 0};
    const JsCdPartAt* rec = Attribute(&at);
    if (!rec) return 1;
    const int users = rec->userItems;
    if (!key || !key[0]) return DeleteUsers(&at, users);
    JsObjHandle item{-1, nullptr, 0};
    if (users >= 1 && CdGrpFindNameUtil(users, key, 1, &item) != 0) return 1;
    if (item.idx < 1) return DbErrLog(kDbErrBadArg, "CdPartAtItemDel: no user item of that name");
    if (OmDocObjTouch(JgOm, ActiveBin(), &at) != 0 || OmUpdHandle(&item) != 0) return 1;
    auto* r = static_cast<JsCdPartAt*>(at.obj->record);
    return OmGrpDelFrom(&at, &item, &r->userItems) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdPartAtItemDel");
  }
}

int CdPartAtGetAttrIdx(int attribute, int kind) {
  JsObjHandle at{attribute, nullptr, 0};
  const JsCdPartAt* rec = AttributeQuiet(&at);
  if (!rec) return -1;
  const JsCdPartAt r = *rec;
  switch (kind) {
    case kCdPartAtStdGroup: return r.stdItems;
    case kCdPartAtUserGroup: return r.userItems;
    case kCdPartAtCalcAttr: {
      const int owner = PartAtOwnerPart(r);
      if (owner < 1) return r.calcAttr;
      JsObjHandle part{owner, nullptr, 0};
      int idx = -1;
      return CdPartGetCalcAttrIdx(&part, &idx) == 0 ? idx : -1;
    }
    default: return -1;
  }
}

int CdPartAtCalcAttrSet(JsObjHandle* attribute, const void* data, int value1, int value2, int value3) {
  if (!attribute) return DbErrLog(kDbErrNullArg, "CdPartAtCalcAttrSet");
  try {
    const JsCdPartAt* rec = Attribute(attribute);
    if (!rec) return 1;
    const int calc = rec->calcAttr;
    static const uint8_t kZero[kCdCalcAttrBytes] = {};
    const void* d = data ? data : kZero;
    if (calc >= 1) return CalcAttrSet(calc, d, value1, value2, value3) != 0 ? 1 : 0;
    int made = -1;
    if (CalcAttrNew(d, &made) != 0 || made < 1) return 1;
    // From here a failure takes the new object away and the field back.
    auto undo = [&]() {
      if (OmUpdHandle(attribute) == 0) {
        auto* r = static_cast<JsCdPartAt*>(attribute->obj->record);
        if (r->calcAttr == made) r->calcAttr = calc;
      }
      OmDocObjDelIdx(JgOm, ActiveBin(), made);
      return 1;
    };
    if (OmUpdHandle(attribute) != 0 || OmDocObjTouch(JgOm, ActiveBin(), attribute) != 0) return undo();
    static_cast<JsCdPartAt*>(attribute->obj->record)->calcAttr = made;
    if (CalcAttrSet(made, d, value1, value2, value3) != 0) return undo();
    JsObjHandle obj{made, nullptr, 0};
    if (CdObjSetPar(&obj, attribute) != 0) return undo();
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartAtCalcAttrSet");
  }
}
