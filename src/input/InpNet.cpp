// Copies of input records with their inputs, and the label-conversion
// message, shared by the feature-input operations.
#include "input/InpNet.h"

#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjHelp.h"
#include "common/DbMsg.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace Halvern::Tarvo::Db {

namespace {
// Label mapping and UID assignment off for one copy, put back on every way
// out.
class CopySwitchScope {
 public:
  CopySwitchScope() : lbl_(JgCdLblMapOff), uid_(JgUidDisable) {
    JgCdLblMapOff = 1;
    JgUidDisable = 1;
  }
  ~CopySwitchScope() {
    JgCdLblMapOff = lbl_;
    JgUidDisable = uid_;
  }
  CopySwitchScope(const CopySwitchScope&) = delete;
  CopySwitchScope& operator=(const CopySwitchScope&) = delete;

 private:
  int lbl_;
  int uid_;
};
}  // namespace

JsObjBin* InpActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

int InpClassOf(int index) {
  if (index < 1) return kOmNoClass;
  return OmBinObjClassIdx(InpActiveBin(), index);
}

int InpEntry(int record, int entry) {
  int n = 0;
  if (InpCount(record, &n) != 0 || entry > n) return -1;
  int idx = -1;
  JsObjHandle list{record, nullptr, 0};
  if (OmBinIdxListGet(InpActiveBin(), &list, entry, &idx) != 0) return -1;
  return idx;
}

int InpCount(int record, int* count) {
  *count = 0;
  if (InpClassOf(record) != kOmClassIdxList) return 1;
  JsObjHandle list{record, nullptr, 0};
  return OmBinIdxListCount(InpActiveBin(), &list, count);
}

int InpCopy(bool noGrp, int srcSlot, int index, int dstSlot, int* newIdx) {
  *newIdx = -1;
  if (!JgOm || srcSlot < 0 || srcSlot > 5 || dstSlot < 0 || dstSlot > 5)
    return DbErrLog(kDbErrBadArg, "input copy: slot");
  // roots: the object, then (for a record) the objects of entries 0 .. n.
  std::vector<int> roots{index};
  {
    ActiveSlotScope src(srcSlot);
    if (src.status() != 0) return 1;
    if (InpClassOf(index) == kOmClassIdxList) {
      int n = 0;
      if (InpCount(index, &n) != 0) return 1;
      for (int e = 0; e <= n; ++e) roots.push_back(InpEntry(index, e));
    }
  }
  CopySwitchScope switches;
  if (roots.size() == 1)
    return noGrp ? OmCopyDataNoGrp(srcSlot, index, dstSlot, newIdx) : OmCopyData(srcSlot, index, dstSlot, newIdx);
  // One copy of all the nets, so objects shared between inputs are copied
  // once and the copies name each other.
  std::vector<int> copies(roots.size(), -1);
  if (OmCopyListData(static_cast<int>(roots.size()), srcSlot, roots.data(), dstSlot, copies.data()) != 0) return 1;
  ActiveSlotScope dst(dstSlot);
  JsObjHandle list{copies[0], nullptr, 0};
  for (size_t k = 1; k < roots.size(); ++k) {
    const int entry = static_cast<int>(k) - 1;
    const int value = copies[k];
    if (OmIdxListSet(&list, value, entry, value >= 1 ? 2 : 1) != 0) {
      JsObjHandle made{copies[0], nullptr, 0};
      for (size_t j = 1; j < copies.size(); ++j)
        if (copies[j] >= 1) OmDocNetDelIdx(JgOm, InpActiveBin(), copies[j]);
      OmDocNetDel(JgOm, InpActiveBin(), &made);
      return 1;
    }
  }
  *newIdx = copies[0];
  return 0;
}

int InpCvtLbl(int index, int mode, JsOmList* list) {
  int32_t word = mode;
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodCvtLbl);
  msg.arg1 = reinterpret_cast<uintptr_t>(&word);
  msg.arg2 = reinterpret_cast<uintptr_t>(list);
  return OmNetMsgIdx(index, &msg);
}

int InpCvtLblOne(JsObjHandle* h, int mode, JsOmList* list) {
  const int cls = OmBinObjClass(InpActiveBin(), h);
  JfOmMethodFn fn = nullptr;
  if (cls == kOmNoClass || OmMethodGet(cls, kOmMethodCvtLbl, &fn) != 0 || !fn) return 0;
  int32_t word = mode;
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodCvtLbl);
  msg.arg1 = reinterpret_cast<uintptr_t>(&word);
  msg.arg2 = reinterpret_cast<uintptr_t>(list);
  return OmDocObjMsg(JgOm, InpActiveBin(), h, &msg);
}

}  // namespace Halvern::Tarvo::Db
