// The members of a drawing table (adding and removing them) and the message
// handlers of the class with its registration.
#include <algorithm>
#include <cstring>
#include <vector>

#include "access/CdObjHelp.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdObjDisp.h"
#include "entity/CdPointMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTableInt.h"
#include "tablesym/CdTblList.h"
#include "tablesym/CdTblSize.h"

using namespace Halvern::Tarvo::Db::TableSym;

namespace {

using R = JsCdTableRec;
constexpr int kCls = kCdClsTable;
constexpr int kMsgClassName = 900;
constexpr int kClsViewRef = 139;
constexpr int kClsTref = 150;

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdTable method 0");
  *size = CdTableRevSize(h->obj->revision);
  return 0;
}

int ClassNameT(JsObjHandle*, JsObjMsg* msg) { return Halvern::Tarvo::Db::PointMsg::ClassName(msg, kMsgClassName); }

int AddToMsg(JsObjHandle* h, JsObjMsg* msg) { return CdTableAddTo(h, msg); }

// Appends to the index list of *field, made first when there is none.
int ListAppend(int32_t* field, int member) {
  if (*field < 1) {
    int made = -1;
    if (OmIdxListCreate(0, 0, &made) != 0) return 1;
    *field = made;
  }
  return OmIdxListAdd(*field, member, 0);
}

// The stored sizes multiplied in place (a factor of 0 or below leaves them).
int ScaleReals(int index, double by) {
  if (index < 1 || !(by > 0.0)) return 0;
  JsObjHandle a{index, nullptr, 0};
  if (OmDocObjTouch(JgOm, ActiveBin(), &a) != 0 || !a.obj || !a.obj->record) return 1;
  auto* bytes = static_cast<char*>(a.obj->record);
  for (int i = 0; i + static_cast<int>(sizeof(double)) <= a.obj->size; i += static_cast<int>(sizeof(double))) {
    double v = 0.0;
    std::memcpy(&v, bytes + i, sizeof v);
    v *= by;
    std::memcpy(bytes + i, &v, sizeof v);
  }
  return 0;
}

// The computed sizes into the stored array, as many as both hold.
int CopyReals(int index, const JsListObj* list) {
  if (index < 1 || !list || list->count == 0) return 0;
  if (list->elemSize != static_cast<int>(sizeof(double))) return JkListSizeError();
  JsObjHandle a{index, nullptr, 0};
  if (OmDocObjTouch(JgOm, ActiveBin(), &a) != 0 || !a.obj || !a.obj->record) return 1;
  const int n = std::min(list->count, a.obj->size / static_cast<int>(sizeof(double)));
  std::memcpy(a.obj->record, list->data, static_cast<size_t>(n) * sizeof(double));
  return 0;
}

// Method 101: the anchors' display data cleared, the break data told, and
// sizes kept in display units or marked for a recomputation brought up to
// date.
int Regen(JsObjHandle* h, JsObjMsg* msg) {
  const R r0 = *TableRec(h);
  if (CdObjZeroDispOkay(h)) {
    for (int a : {r0.anchor, r0.hilite}) {
      if (a > 0 && OmDocObjZero(JgOm, ActiveBin(), a) != 0) return 1;
    }
  }
  if (JgOmFileOpActive) return 0;
  if (OmUpdHandle(h) != 0) return 1;
  if (const int st = CdTableTravBrkData(h, msg); st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  const int state = TableRec(h)->sizeState;
  if (state == 0) return 0;
  const bool stored = TableRec(h)->rowHgts > 0 || TableRec(h)->colWids > 0;
  // The sizes to recompute are computed first: a failure leaves the table
  // as it was.
  JsCdTbl tbl{};
  int st = 0;
  if (state == 2 && stored) {
    st = CdTableGet(2, h, &tbl);
    if (st == 0) st = CdTblRCSize(&tbl);
    if (st == 0 && OmUpdHandle(h) != 0) st = 1;
  }
  if (st == 0 && !TouchTable(h)) st = 1;
  if (st != 0) {
    CdTblFree(&tbl);
    return st;
  }
  TableRec(h)->sizeState = 0;
  const R r = *TableRec(h);
  if (state == 1) {
    const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!pv) return 1;
    if (ScaleReals(r.rowHgts, pv->tblScaleY > 0.0f ? 1.0 / pv->tblScaleY : 0.0) != 0) return 1;
    return ScaleReals(r.colWids, pv->tblScaleX > 0.0f ? 1.0 / pv->tblScaleX : 0.0);
  }
  if (state == 2 && stored) {
    st = CopyReals(r.rowHgts, tbl.rowHgts);
    if (st == 0) st = CopyReals(r.colWids, tbl.colWids);
  }
  CdTblFree(&tbl);
  return st;
}

}  // namespace

int CdTableAddTo(JsObjHandle* h, JsObjMsg* msg) {
  constexpr const char* kOp = "CdTableAddTo";
  if (!h || !msg) return DbErrLog(kDbErrNullArg, kOp);
  auto* member = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!member) return DbErrLog(kDbErrNullArg, kOp);
  try {
    if (!IsTable(h, true)) return 1;
    const int cls = OmBinObjClass(ActiveBin(), member);
    const int kind = TableRec(h)->kind;
    const bool known = cls == kCdClsLine3 || cls == kClsTref || cls == kCdClsCell || cls == kCdClsDim ||
                       cls == kCdClsBOMRef || (cls == kClsViewRef && kind == kCdTableBom);
    if (!known) return 1;
    const bool hole = cls == kCdClsDim && CdHoleCallIsDim(member);
    if (!TouchTable(h)) return 1;
    R* r = TableRec(h);
    switch (cls) {
      case kCdClsLine3:
      case kClsTref: return OmDocGrpAddTo(JgOm, ActiveBin(), h, member, &r->refs) != 0 ? 1 : 0;
      case kCdClsBOMRef: return OmDocGrpAddTo(JgOm, ActiveBin(), h, member, &r->bomRefs) != 0 ? 1 : 0;
      case kCdClsCell: return r->cells < 1 ? DbErrLog(kCdTableErrNoCells, "") : OmIdxListAdd(r->cells, member->idx, 0);
      default: break;
    }
    int32_t field = cls == kClsViewRef ? r->viewRefs : hole ? r->holeDims : r->balloons;
    const int st = ListAppend(&field, member->idx);
    if (OmUpdHandle(h) != 0) return 1;
    r = TableRec(h);
    (cls == kClsViewRef ? r->viewRefs : hole ? r->holeDims : r->balloons) = field;
    return st != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdTableDelFrom(JsObjHandle* h, JsObjHandle* member) {
  constexpr const char* kOp = "CdTableDelFrom";
  if (!h || !member) return DbErrLog(kDbErrNullArg, kOp);
  try {
    if (!IsTable(h, true)) return 1;
    const int cls = OmBinObjClass(ActiveBin(), member);
    if (cls != kClsTref && cls != kCdClsColfmt && cls != kCdClsDim && cls != kCdClsBOMRef) return 1;
    if (!TouchTable(h)) return 1;
    R* r = TableRec(h);
    if (cls == kCdClsDim) return r->holeDims > 0 ? OmIdxListRem(r->holeDims, member->idx) : 0;
    int32_t* field = cls == kClsTref ? &r->refs : cls == kCdClsColfmt ? &r->colFmts : &r->bomRefs;
    return OmGrpRmFrom(h, member, field) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdTableDelBlnIdx(JsObjHandle* h, int index) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdTableDelBlnIdx");
  if (!IsTable(h, true)) return 1;
  const int list = TableRec(h)->balloons;
  return list > 0 ? OmIdxListRem(list, index) : 0;
}

void CdClass144Setup() {
  using Halvern::Tarvo::Db::PointMsg::Guarded;
  OmReviseSet(kCls, CdTableRevise, kCdTableRevision, static_cast<int>(sizeof(R)));
  OmMethodSet(kCls, kOmMethodSize, StoredSize);
  OmMethodSet(kCls, kOmMethodClassName, ClassNameT);
  OmMethodSet(kCls, kOmMethodAddTo, Guarded<R, AddToMsg>);
  OmMethodSet(kCls, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(kCls, kOmMethodGrpName, CdObjNameMatch);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(kCls, kOmMethodZeroDisp, Guarded<R, Regen>);
  TableObjMsgSetup();
}
