// Evaluation of feature inputs: the field walk, the clean-up of its marks,
// the evaluation of a copy and the partial-match rules.
#include "input/InpEval.h"

#include <string>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdErr.h"
#include "access/CdTargName.h"
#include "access/CdVersion.h"
#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "input/InData.h"
#include "input/InpDataCopy.h"
#include "input/InpNet.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;
namespace Ap = Halvern::Tarvo::Ap;

JsOmList JgDataList = {0, 0, nullptr};
int JgCdFtrDataRegen = 0;

namespace {

constexpr int kAppQuietBegin = 54;
constexpr int kAppQuietEnd = 55;
constexpr int kAppFieldText = 75;
constexpr int kAppVarEvaluating = 13;
constexpr int kRegenContextBytes = 288;
constexpr int kBoolAllField = 3;
constexpr int kBoolAllVersion = 2200;
constexpr int kNameSize = 256;

int gRecord = 0;
int gField = 0;
int gNoInexact = 0;

void CallApp(int n) {
  if (auto* fn = Ap::Base::instance()->functionAs<int()>(n)) fn();
}

JsOmObj* Header(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (index < 1 || OmBinObjGet(InpActiveBin(), index, &h) != 0) return nullptr;
  return h.obj;
}

// A message to the inputs of a record (entries from 1), or to the net of
// any other object.
int ToInputs(int index, JsObjMsg* msg) {
  if (InpClassOf(index) == kOmClassIdxList) return OmIdxListNetMsg(index, msg, nullptr);
  return OmNetMsgIdx(index, msg);
}

}  // namespace

int CdDataEvalRecord() { return gRecord; }
int CdDataEvalField() { return gField; }

int CdDataEval(int record, int quiet) {
  if (!JgOm) return DbErrLog(kDbErrBadArg, "CdDataEval: no document");
  const std::string slot1 = JgOm->bins[1] ? JgOm->bins[1]->name : "";
  int st = 0;
  {
    // A quiet evaluation logs nothing, not even an exception it ends with.
    const JkErrOffScope off(quiet != 0);
    try {
      ActiveSlotScope keep(JgOm->activeSlot);
      if (quiet) CallApp(kAppQuietBegin);
      gRecord = record;
      int n = 0;
      st = InpCount(record, &n) != 0 ? DbErrLog(kDbErrBadArg, "CdDataEval: not a record") : 0;
      for (int field = 1; st == 0 && field <= n; ++field) {
        const int obj = InpEntry(record, field);
        if (obj < 1) continue;
        JgDataList.count = 0;
        gField = field;
        st = InpCvtLbl(obj, 1, &JgDataList);
        CdDataZeroIdx(&JgDataList);
      }
      if (!slot1.empty()) OmBinSetTarget(slot1.c_str(), 1, 0);
    } catch (...) {
      st = DbErrCaught("CdDataEval");
    }
  }
  if (quiet) CallApp(kAppQuietEnd);
  gRecord = gField = 0;
  return st;
}

int CdDataZeroIdx(JsOmList* list) {
  if (!list || list->count < 1 || !list->array) return 0;
  try {
    ActiveSlotScope target(kInpSlotTarget);
    UndoOffScope off;
    for (int k = 0; k < list->count; ++k) {
      const int v = list->array[k];
      if (v < 0) {
        ActiveSlotScope input(kInpSlotInput);
        JsOmObj* o = Header(-v);
        if (!o || (o->grpHead < 1 && o->grpNext < 1) || (o->flags & kCdDataFlagKeep)) continue;
        JsObjHandle h{-v, o, 0};
        if (OmDocGrpRem(JgOm, InpActiveBin(), &h) != 0) continue;
        if (!(o->flags & kCdDataFlagInexact))
          JgDataModified = 1;
        else
          o->flags = static_cast<uint8_t>(o->flags & ~kCdDataFlagInexact);
      } else if (JsOmObj* o = Header(v)) {
        o->evalMark = o->evalMark < kCdDataMarkKeep ? 0 : o->evalMark - 1;
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdDataZeroIdx");
  }
}

int CdDataEvalInput(int source, int* copy) {
  if (!copy) return 0;
  *copy = -1;
  if (!JgOm) return DbErrLog(kDbErrBadArg, "CdDataEvalInput: no document");
  auto* flag = static_cast<int*>(ApBaseGetVariable(ApBase(), kAppVarEvaluating));
  const int savedFlag = flag ? *flag : 0;
  int st = 1;
  try {
    ActiveSlotScope keep(JgOm->activeSlot);
    UndoOffScope off;
    if (flag) *flag = 1;
    st = CdCopyData(kInpSlotTarget, source, kInpSlotInput, copy);
    if (st == 0) {
      ActiveSlotScope input(kInpSlotInput);
      int32_t mode = 1;
      JsObjMsg msg;
      JsObjMsgInit(&msg, kOmMethodCvtLbl);
      msg.arg1 = reinterpret_cast<uintptr_t>(&mode);
      st = ToInputs(*copy, &msg);
      if (st == 0) {
        unsigned char context[kRegenContextBytes] = {};
        JsObjMsgInit(&msg, kOmMethodRegen);
        msg.arg1 = reinterpret_cast<uintptr_t>(context);
        st = ToInputs(*copy, &msg);
      }
    }
  } catch (...) {
    st = DbErrCaught("CdDataEvalInput");
  }
  if (flag) *flag = savedFlag;
  return st;
}

int CdDataAcceptablePartialMatch() {
  if (CdVersionLessThan(kBoolAllVersion) || gRecord < 1 || gField < 1) return 10;
  if (!JkStrSame(JkDataName(gRecord), "FtBoolAll")) return 10;
  return gField == kBoolAllField ? 1 : 10;
}

int CdDataReportPartialMatch() {
  if (JgFtrIndex < 1 || !JgOm) return 0;
  try {
    ActiveSlotScope target(kInpSlotTarget);
    const char* name = OmDocObjNameIdx(JgOm, InpActiveBin(), JgFtrIndex, kNameSize);
    if (JkStrIsBlank(name)) return 0;
    const std::string feature = name;
    auto* fn = Ap::Base::instance()->functionAs<const char*(int, int)>(kAppFieldText);
    const char* text = fn ? fn(gRecord, gField) : nullptr;
    if (JkStrIsBlank(text)) return 0;
    CdErrStr2(kDbErrPartialMatch, feature.c_str(), text);
    return 0;
  } catch (...) {
    return DbErrCaught("CdDataReportPartialMatch");
  }
}

int CdDataLblConvertAll() { return JgEvalPartialInputEn == 0 ? 1 : 0; }

int CdDataLblNoPartialMatch() { return (JgEvalPartialInputEn && JgCdFtrDataRegen) || gNoInexact ? 1 : 0; }

int CdDataLblNoInexactMatch(int value) {
  gNoInexact = value;
  return value;
}
