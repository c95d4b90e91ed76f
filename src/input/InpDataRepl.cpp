// Replacing a field or an input object of a feature by a persistent copy,
// and a field by the value of an equation variable.
#include "input/InpDataRepl.h"

#include "access/ActiveSlotScope.h"
#include "annot/CdNum.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "core/JkTools.h"
#include "input/InpNet.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmInh.h"
#include "om/OmObj.h"
#include "pick/CdPpath.h"

using namespace Halvern::Tarvo::Db;
namespace Ap = Halvern::Tarvo::Ap;

namespace {

constexpr int kAppRelatedField = 86;
constexpr int kToolsErrReplaceClass = 54;
constexpr int kNoUnit = 255;

// A persistent pick path of the words, its index (-1 when none is made).
int NewPpath(uint8_t kind, int count, const int* words, int* out) {
  JsObjHandle h{-1, nullptr, 0};
  const int st = CdPpathCreate(kind, count, words, &h);
  *out = st == 0 ? h.idx : -1;
  return st;
}

// Step 1 of both replacements, from the active slot: the source field's
// object copied from slot 0 into that slot and made persistent there.
int PersistentCopy(int source, int field, int* copy) {
  *copy = -1;
  // Remembered before the scope below switches to slot 0, because this is the slot that receives
  // the copy.
  const int slot = JgOm->activeSlot;
  int obj = -1;
  {
    ActiveSlotScope input(kInpSlotInput);
    // InpEntry takes no slot, so the source field has to be read while slot 0 is active. The scope
    // ends right after, and obj is then just an index that means something only together with slot
    // 0.
    obj = InpEntry(source, field);
  }
  // Checked before anything is copied, so an empty source field leaves the target as it was.
  if (obj < 1) return DbErrLog(kDbErrBadArg, "input replacement: empty source field");
  if (InpCopy(false, kInpSlotInput, obj, slot, copy) != 0) return 1;
  // InpCvtLbl is given only an index, so the slot holding the copy must be the active one when it
  // runs.
  ActiveSlotScope back(slot);
  return InpCvtLbl(*copy, 0, nullptr);
}

// Gives -1 both when the application has no such function and when the target cannot be read. The
// caller acts only on 1 and above, so either case just means that no related field is touched.
int RelatedField(int target, int targetField) {
  auto* fn = Ap::Base::instance()->functionAs<int(int, int)>(kAppRelatedField);
  if (!fn) return -1;
  JsObjHandle h{target, nullptr, 0};
  if (OmBinObjGet(InpActiveBin(), target, &h) != 0) return -1;
  return fn(h.obj->carried[0], targetField);
}

}  // namespace

int CdDataReplace(int source, int sourceField, int target, int targetField) {
  if (!JgOm) return DbErrLog(kDbErrBadArg, "CdDataReplace: no document");
  try {
    ActiveSlotScope keep(JgOm->activeSlot);
    int copy = -1;
    // The copy comes before the deletion: if it fails, the target still has its old input.
    if (PersistentCopy(source, sourceField, &copy) != 0) return 1;
    const int old = InpEntry(target, targetField);
    if (old >= 1 && OmDocNetDelIdx(JgOm, InpActiveBin(), old) != 0) return 1;
    const int related = RelatedField(target, targetField);
    if (related >= 1) {
      // The related field is optional at each level: it may be empty or hold another class, and
      // then it is passed over without an error. Only a number that refuses the value ends the
      // replacement.
      const int num = InpEntry(target, related);
      if (num >= 1 && InpClassOf(num) == kCdClsNumber && CdNumSetValII(num, 1.0) != 0) return 1;
    }
    JsObjHandle list{target, nullptr, 0};
    return OmIdxListSet(&list, copy, targetField, 10);
  } catch (...) {
    return DbErrCaught("CdDataReplace");
  }
}

int CdDataReplaceItem(int source, int field, int target) {
  if (!JgOm) return DbErrLog(kDbErrBadArg, "CdDataReplaceItem: no document");
  try {
    ActiveSlotScope keep(JgOm->activeSlot);
    // The class is tested before the copy is made, so a refused target changes nothing in either
    // slot.
    const int cls = InpClassOf(target);
    if (cls != kCdClsNumber && cls != kCdClsPpath && cls != kCdClsPnt3 && cls != kOmClassString) {
      JkErrLogNum(JkToolsErrID(), kToolsErrReplaceClass, "", 0);
      return 1;
    }
    int copy = -1;
    if (PersistentCopy(source, field, &copy) != 0) return 1;
    JsObjHandle old{target, nullptr, 0};
    // Only what hangs from the target is deleted here. The object itself must remain, because
    // OmObjReplace needs it as the place the copy moves into.
    if (OmNetDelSub(&old) != 0) return 1;
    JsObjHandle repl{copy, nullptr, 0};
    return OmObjReplace(&old, &repl, 0, 0, 0) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDataReplaceItem");
  }
}

int CdFldObjFromVar(JsObjHandle* record, int field, const JsInpVarVal* value) {
  if (!record || !value) return DbErrLog(kDbErrNullArg, "CdFldObjFromVar");
  try {
    const int old = InpEntry(record->idx, field);
    const int oldCls = InpClassOf(old);
    // These defaults hold when the field had no number: sub-class 1 and no unit. An old number
    // overrides both, so its replacement keeps its unit.
    int sub = 1, unit = kNoUnit;
    if (oldCls == kCdClsNumber) {
      JsObjHandle n{old, nullptr, 0};
      if (CdNumInq(&n, &sub, nullptr) != 0) return 1;
      unit = CdNumGetUnit(old);
    }
    int made = -1;
    if (!value->text) {
      // Unit kind 1 gives sub-class 2 and kind 2 gives 3, whatever the old number was. With kind
      // 0, an old number of sub-class 3 stays 3, and a field without a number gets 1.
      const int kind = value->unitKind == 1 ? 2 : value->unitKind == 2 ? 3 : sub;
      JsObjHandle out{-1, nullptr, 0};
      if (CdNumCreate(kind, value->number, -1, -1, nullptr, unit, nullptr, &out) != 0) return 1;
      made = out.idx;
    } else if (!JkStrIsBlank(value->text)) {
      if (OmStringCreate(value->text, 0, &made) != 0) return 1;
      if (oldCls == kCdClsPpath) {
        const int entry = 0;
        int path = -1;
        if (NewPpath(0, 1, &entry, &path) != 0 || OmDocObjInherit(JgOm, InpActiveBin(), &path, &made) != 0) {
          OmDocNetDelIdx(JgOm, InpActiveBin(), made);
          return 1;
        }
        // From here on made names the pick path, so the store and its failure branch below deal
        // with the path and no longer with the bare string.
        made = path;
      }
    }
    JsObjHandle list{record->idx, nullptr, 0};
    // A blank text has created nothing, so made is still -1 and the field is emptied, with store
    // mode 1 in place of 2.
    if (OmIdxListSet(&list, made, field, made >= 1 ? 2 : 1) != 0) {
      if (made >= 1) OmDocNetDelIdx(JgOm, InpActiveBin(), made);
      return 1;
    }
    // Deleted last, once the field names the new object. The old number also had to live until its
    // sub-class and unit were read.
    if (old >= 1 && OmDocNetDelIdx(JgOm, InpActiveBin(), old) != 0) return 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFldObjFromVar");
  }
}
