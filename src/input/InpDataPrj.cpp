// Projection of input records into persistent feature data, the update of a
// feature's data and the dimensions of number inputs.
#include "input/InpDataPrj.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "access/CdTargSet.h"
#include "access/UndoOffScope.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "input/InpDataCopy.h"
#include "input/InpNet.h"
#include "input/JkInp.h"
#include "input/JkInpEnt.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kMaxPickAll = 4;
constexpr int kVarNumDim = 94;

// (member, field) pairs of the last projection.
JsOmList gPairs{0, 0, nullptr};

// Adding an object to the target's history and drawing it belong to the
// target and display operations; until they are bound here they fail.
int InpSeamTargAddTo(int, int) { return DbErrLog(kDbErrNoService, "CdDataMoveDim: CdTargAddTo"); }
int InpSeamDraw(int) { return DbErrLog(kDbErrNoService, "CdDataMoveDim: CdDraw"); }

JsOmObj* Header(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (OmBinObjGet(InpActiveBin(), index, &h) != 0) return nullptr;
  return h.obj;
}

bool HasFilter(int index) {
  JsObjHandle h{index, nullptr, 0}, inh{-1, nullptr, 0};
  return OmBinObjGetInh(InpActiveBin(), &h, kCdClsPpathFilter, &inh) == 0 && inh.idx >= 1;
}

// Resolves member in slot 0 with the inactive check skipped and tells
// whether its entity is explicit; slot 1's binding and the slot come back.
bool Explicit(int member) {
  ActiveSlotScope keep(kInpSlotInput);
  std::string slot1 = JgOm && JgOm->bins[1] ? JgOm->bins[1]->name : "";
  JsObjHandle ent{-1, nullptr, 0};
  bool is = JkInpOhUtil(1, member, &ent) == 0 && ent.idx >= 1 && CdObjIsExplicit(&ent) != 0;
  if (!slot1.empty()) OmBinSetTarget(slot1.c_str(), 1, 0);
  return is;
}

struct Detached {
  int index;
  int next;
  int prev;
};

struct Taken {
  int member;
  int field;
  bool out;  // taken out of its field already
};

struct Prep {
  std::vector<Detached> pickAll;
  std::vector<Taken> taken;
  int flag = 0;
};

// Takes every member collected so far out of its group and its field. A
// member taken for an earlier field is not taken again (it is in no group
// any more, and its field no longer names it).
int TakeOut(int source, Prep* p) {
  for (Taken& t : p->taken) {
    if (t.out) continue;
    JsOmObj* o = Header(t.member);
    if (!o) return 1;
    int next = -1;
    if (o->grpHead >= 1 || o->grpNext >= 1) {
      if (OmGrpNext(t.member, &next) != 0) return 1;
      if (OmGrpRemIdx(t.member) != 0) return 1;
    }
    t.out = true;
    p->flag = p->flag == 1 ? 1 : -1;
    if (InpEntry(source, t.field) != t.member) continue;
    JsObjHandle list{source, nullptr, 0};
    if (next < 1 || next == t.member) {
      if (OmIdxListSet(&list, -1, t.field, 1) != 0) return 1;
      p->flag = 1;
    } else if (OmIdxListSet(&list, next, t.field, 4) != 0) {
      return 1;
    }
  }
  return 0;
}

int Prepare(int source, int keepExplicit, Prep* p) {
  int n = 0;
  if (InpCount(source, &n) != 0) return DbErrLog(kDbErrBadArg, "CdDataPrjToPersist: not a record");
  for (int e = 0; e <= n; ++e) {
    const int obj = InpEntry(source, e);
    if (obj < 1 || InpClassOf(obj) != kCdClsPpath) continue;
    if (HasFilter(obj)) {
      JsOmObj* o = Header(obj);
      if (!o) return 1;
      p->pickAll.push_back({obj, o->grpNext, o->grpPrev});
      o->grpNext = obj;
      o->grpPrev = obj;
      if (static_cast<int>(p->pickAll.size()) == kMaxPickAll) break;
      continue;
    }
    if (keepExplicit) continue;
    int count = 0;
    int* members = nullptr;
    if (JkInpList_ActBin(source, e, &count, &members) != 0) return 1;
    std::vector<int> m(members, members + count);
    JkMemFree(&members);
    for (int member : m) {
      if (!Explicit(member)) continue;
      if (OmAddToList(&gPairs, member) != 0 || OmAddToList(&gPairs, e) != 0) return 1;
      p->taken.push_back({member, e, false});
    }
    if (TakeOut(source, p) != 0) return 1;
  }
  return 0;
}

// Puts the source back: ring words of the pick-all inputs, then every member
// taken out at the end of its field.
int Restore(int source, const Prep& p) {
  int st = 0;
  for (const Detached& d : p.pickAll) {
    JsOmObj* o = Header(d.index);
    if (!o) {
      st = 1;
      continue;
    }
    o->grpNext = d.next;
    o->grpPrev = d.prev;
  }
  for (const Taken& t : p.taken)
    if (t.out && JkLogIdx_Append_ActBin(source, t.field, t.member, 0) != 0) st = 1;
  return st;
}

int DimDelCb(JsObjHandle* h, JsObjMsg*) {
  if (InpClassOf(h->idx) != kCdClsNumber) return 0;
  int32_t dim = -1;
  if (CdObjVarGetIdx(h->idx, kVarNumDim, &dim) != 0) return 1;
  if (dim < -1) dim = -dim;
  if (dim >= 1 && OmObjInactiveIdx(dim) == 0 && OmDocNetDelIdx(JgOm, InpActiveBin(), dim) != 0) return 1;
  const int32_t none = -1;
  return CdObjVarSetIdx(h->idx, kVarNumDim, &none);
}

int MoveDimCb(JsObjHandle* h, JsObjMsg*) {
  if (InpClassOf(h->idx) != kCdClsNumber) return 0;
  int32_t dim = -1;
  if (CdObjVarGetIdx(h->idx, kVarNumDim, &dim) != 0) return 1;
  if (dim < 1 || !JgOm || JgOm->activeSlot != kInpSlotTarget || CdTargHasHist() == 0) return 0;
  if (InpSeamTargAddTo(dim, -1) != 0) return 1;
  if (CdObjSetFtrIdx(dim, JgFtrIndex) != 0) return 1;
  const int32_t number = h->idx;
  if (CdObjVarSetIdx(dim, 95, &number) != 0) return 1;
  if (InpSeamDraw(dim) != 0) return 1;
  const int32_t shown = -dim;
  return CdObjVarSetIdx(h->idx, kVarNumDim, &shown);
}

int Dims(const char* op, int record, JfOmTravCb cb) {
  try {
    ActiveSlotScope keep(JgOm ? JgOm->activeSlot : 0);
    if (CdTargBin_NoErr() != 0) return 0;
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodTrav);
    msg.arg2 = reinterpret_cast<uintptr_t>(cb);
    return OmIdxListNetMsg(record, &msg, cb);
  } catch (...) {
    return DbErrCaught(op);
  }
}

}  // namespace

void InpPrjPairsFree() {
  JkMemFree(&gPairs.array);
  gPairs = JsOmList{0, 0, nullptr};
}

const int* CdDataExplicitPairs(int* count) {
  if (count) *count = gPairs.count;
  return gPairs.array;
}

int CdDataPrjToPersist(int source, int keepExplicit, int* newRecord, int* explicitFlag) {
  if (!newRecord) return DbErrLog(kDbErrNullArg, "CdDataPrjToPersist");
  gPairs.count = 0;
  *newRecord = -1;
  if (!JgOm) return DbErrLog(kDbErrBadArg, "CdDataPrjToPersist: no document");
  Prep p;
  int st = 1;
  try {
    ActiveSlotScope keep(JgOm->activeSlot);
    {
      ActiveSlotScope input(kInpSlotInput);
      UndoOffScope off;
      st = Prepare(source, keepExplicit, &p);
    }
    if (st == 0 && (p.flag < 1 || explicitFlag)) {
      st = InpCopy(false, kInpSlotInput, source, kInpSlotTarget, newRecord);
      if (st == 0) {
        ActiveSlotScope target(kInpSlotTarget);
        st = CdDataPersist(*newRecord);
      }
    }
  } catch (...) {
    st = DbErrCaught("CdDataPrjToPersist");
  }
  try {
    ActiveSlotScope input(kInpSlotInput);
    UndoOffScope off;
    if (Restore(source, p) != 0) st = 1;
  } catch (...) {
    st = DbErrCaught("CdDataPrjToPersist");
  }
  if (explicitFlag) *explicitFlag = p.flag;
  return st;
}

int CdDataUpdate(int featureData, int source, int moveDims) {
  if (!JgOm || JgOm->activeSlot != kInpSlotTarget) return 0;
  try {
    int fresh = -1;
    if (CdDataPrjToPersist(source, 1, &fresh, nullptr) != 0) return 1;
    if (moveDims && CdDataMoveDim(fresh) != 0) return 1;
    if (CdDataDimDel(featureData) != 0) return 1;
    ActiveSlotScope target(kInpSlotTarget);
    JsObjHandle old{featureData, nullptr, 0};
    if (OmBinObjClassErr(InpActiveBin(), &old, kOmClassIdxList) != 0) return 1;
    // The old inputs go with the old data: they are not part of its net.
    int n = 0;
    if (InpCount(featureData, &n) != 0) return 1;
    for (int e = 0; e <= n; ++e)
      if (JkInpDel_ActBin(featureData, e) != 0) return 1;
    if (OmNetDelSub(&old) != 0) return 1;
    JsObjHandle repl{fresh, nullptr, 0};
    return OmObjReplace(&old, &repl, 0, 0, 0) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDataUpdate");
  }
}

int CdDataMoveDim(int record) { return Dims("CdDataMoveDim", record, MoveDimCb); }
int CdDataDimDel(int record) { return Dims("CdDataDimDel", record, DimDelCb); }
