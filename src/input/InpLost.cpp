// The lost-input log of an input record.
#include "input/InpLost.h"

#include <vector>

#include "common/DbMsg.h"
#include "input/InpEval.h"
#include "input/InpNet.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmInh.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {

int DelLog(JsObjHandle* record) {
  return OmDocObjDelInh(JgOm, InpActiveBin(), record, kOmClassInteger, kCdDataLostTag);
}

// The member at 1-based position pos of the group obj starts, -1 none.
int Member(int obj, int pos) {
  int count = 0;
  if (OmGrpCntIdx(obj, &count) != 0 || pos < 1 || pos > count) return -1;
  int member = -1;
  return OmGrpGet(obj, pos, &member) == 0 ? member : -1;
}

}  // namespace

int CdDataLogInpLostId(int record, int n, int* pairs) {
  if (n == 0) return 0;
  if (InpClassOf(record) != kOmClassIdxList) return DbErrLog(kDbErrBadArg, "CdDataLogInpLostId: not a record");
  if (n < 0 || !pairs) return DbErrLog(kDbErrBadArg, "CdDataLogInpLostId");
  try {
    int count = 0;
    if (InpCount(record, &count) != 0) return 1;
    std::vector<int> kept;
    for (int k = 0; k < n; ++k) {
      const int field = pairs[2 * k], pos = pairs[2 * k + 1];
      if (field < 1 || field > count || pos < 0) continue;
      const int obj = InpEntry(record, field);
      JsObjHandle h{obj, nullptr, 0};
      if (obj < 1 || OmBinObjGet(InpActiveBin(), obj, &h) != 0) continue;
      int found = -1;
      if (pos == 0 && !(h.obj->flags & kCdDataFlagKeep))
        found = obj;
      else
        found = Member(obj, pos);
      if (found < 1) continue;
      kept.push_back(field);
      kept.push_back(found);
    }
    for (size_t k = 0; k < kept.size(); ++k) pairs[k] = kept[k];
    if (kept.empty()) return 0;
    JsObjHandle list{record, nullptr, 0};
    int log = -1;
    if (OmDocIntegerCreate(JgOm, InpActiveBin(), kCdDataLostTag, static_cast<int>(kept.size()), kept.data(), &log) != 0)
      return 1;
    JsObjHandle lh{log, nullptr, 0};
    if (OmDocObjInherit(JgOm, InpActiveBin(), &list, &lh) != 0) {
      OmDocNetDel(JgOm, InpActiveBin(), &lh);
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdDataLogInpLostId");
  }
}

int CdDataUnlinkInpLost(JsObjHandle* record) {
  if (!record) return DbErrLog(kDbErrNullArg, "CdDataUnlinkInpLost");
  try {
    if (OmBinObjClassErr(InpActiveBin(), record, kOmClassIdxList) != 0) return 1;
    JsObjHandle log{-1, nullptr, 0};
    if (OmBinObjGetInhSub(InpActiveBin(), record, kOmClassInteger, kCdDataLostTag, &log) != 0 || log.idx < 1) return 0;
    if (OmBinObjGet(InpActiveBin(), log.idx, &log) != 0) return 1;
    const int words = log.obj->size / 4;
    if (words % 2 != 0) {
      DelLog(record);
      return DbErrLog(kDbErrBadArg, "CdDataUnlinkInpLost: a log of an odd length");
    }
    const auto* w = static_cast<const int32_t*>(log.obj->record);
    const std::vector<int> pairs(w, w + words);
    int count = 0;
    if (InpCount(record->idx, &count) != 0) return 1;
    for (size_t k = 0; k + 1 < pairs.size(); k += 2) {
      const int field = pairs[k], obj = pairs[k + 1];
      if (field < 1 || field > count) continue;
      const int head = InpEntry(record->idx, field);
      int pos = 0;
      if (head < 1 || OmGrpElemPos(head, obj, &pos) != 0 || pos < 1) continue;
      if (OmIdxListDelObj(record, field, obj) != 0) {
        DelLog(record);
        return 1;
      }
    }
    return DelLog(record) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDataUnlinkInpLost");
  }
}

int CdDataRemInpLostId(int record) {
  if (InpClassOf(record) != kOmClassIdxList) return DbErrLog(kDbErrBadArg, "CdDataRemInpLostId: not a record");
  try {
    JsObjHandle h{record, nullptr, 0};
    return DelLog(&h);
  } catch (...) {
    return DbErrCaught("CdDataRemInpLostId");
  }
}
