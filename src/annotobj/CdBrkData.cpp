// The break-data object (class 176): creation from a break description, the
// accessors of its rows and corner, and the handlers of its messages.
#include "annotobj/CdBrkData.h"

#include "access/CdXform.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/CdBrkDataDisp.h"
#include "settings/CdPrt.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTblList.h"

#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdBrkData;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsBrkData;
constexpr int kMsgClassName = 176;  // the class's display name in the message file
// Labels of the dump (the library's message file).
constexpr int kMsgFirstRow = 2921;
constexpr int kMsgLastRow = 2922;
constexpr int kMsgPoint = 2923;
constexpr int kMsgDisp = 2924;

int ClassNameB(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// Method 1: the class with the index, the rows, the placement point and the
// piece's display object, then the inherited lines.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtInt(msg, DumpLabel(kMsgFirstRow), r.firstRow);
  CdPrtInt(msg, DumpLabel(kMsgLastRow), r.lastRow);
  const double p[2] = {r.x, r.y};
  CdPrtPnt2Unit(msg, p, DumpLabel(kMsgPoint));
  CdPrtIdx(msg, DumpLabel(kMsgDisp), r.disp1);
  return OmDocObjMsgInh2(JgOm, ActiveBin(), h, msg);
}

// The parent and both display objects follow the copy, then the label.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (OmIdxMap(&r->parent) != 0 || OmIdxMap(&r->disp1) != 0 || OmIdxMap(&r->disp2) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// The first display object, then the second, get the message.
int Forward(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  const int st = OmNetMsgIdx(r.disp1, msg);
  if (st != 0) return st;
  return OmNetMsgIdx(r.disp2, msg);
}

// No variables: the number is cleared.
int Var(JsObjHandle*, JsObjMsg* msg) {
  if (auto* n = reinterpret_cast<int32_t*>(msg->arg1)) *n = 0;
  return 0;
}

int Parent(JsObjHandle* h, JsObjMsg* msg) {
  return AnnotMsg::AnnotOwnerGet(msg, Rec<R>(h)->parent, "CdBrkData method 33");
}

// The object is touched only when the parent changes.
int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  return AnnotMsg::AnnotOwnerSet(
      h, msg, [](JsObjHandle* o) { return &Rec<R>(o)->parent; }, [](JsObjHandle* o) { return Touch(o); },
      "CdBrkData method 36");
}

// The drawn form is stale: both display objects are emptied.
int ZeroDisp(JsObjHandle* h, JsObjMsg*) {
  const R r = *Rec<R>(h);
  if (r.disp1 > 0 && OmDocObjZero(JgOm, ActiveBin(), r.disp1) != 0) return 1;
  if (r.disp2 > 0 && OmDocObjZero(JgOm, ActiveBin(), r.disp2) != 0) return 1;
  return 0;
}

// Method 77: the piece's corner moves; the piece that starts at the first
// row carries the table's insertion point with it, unless the table itself
// passed the transform on (it moved already).
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdBrkData method 77");
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  AnnotMsg::AnnotFwdInherited(h, msg);
  if (OmUpdHandle(h) != 0) return 1;
  R* r = Rec<R>(h);
  double p[2] = {r->x, r->y};
  CdXformPnt2(mat, p);
  r->x = p[0], r->y = p[1];
  const R now = *r;
  if (now.firstRow == 0 && now.parent > 0 && !(msg->flag & kCdBrkDataXformByTable)) {
    JsObjHandle t{now.parent, nullptr, 0};
    JsCdTbl tbl{};
    if (CdTableGet(0, &t, &tbl) != 0) return 1;
    double q[2] = {tbl.x, tbl.y};
    CdXformPnt2(mat, q);
    tbl.x = q[0], tbl.y = q[1];
    tbl.insert = 1;
    const int st = CdTableSet(&t, &tbl);
    CdTblFree(&tbl);
    if (st != 0) return 1;
  }
  if (OmUpdHandle(h) != 0) return 1;
  return ZeroDisp(h, msg);
}

int Cop(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdBrkData method 110");
  *out = JsObjHandle{Rec<R>(h)->disp1, nullptr, 0};
  return 0;
}

// A null object is deleted again after a later step failed.
void DropNull(int index) {
  if (index > 0) OmDocObjDelIdx(JgOm, ActiveBin(), index);
}

}  // namespace

int CdBrkDataCreate(const JsCdBrkDesc* desc, JsObjHandle* out) {
  if (!desc || !out) return DbErrLog(kDbErrNullArg, "CdBrkDataCreate");
  R r{};
  r.parent = -1;
  r.firstRow = desc->firstRow;
  r.lastRow = desc->lastRow;
  r.x = desc->x;
  r.y = desc->y;
  JsObjHandle n1{};
  if (OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &n1) != 0) return 1;
  r.disp1 = n1.idx;
  JsObjHandle n2{};
  if (OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &n2) != 0) {
    DropNull(r.disp1);
    return 1;
  }
  r.disp2 = n2.idx;
  if (AddRecord(kCls, kCdBrkDataRevision, &r, kSize, out) != 0) {
    DropNull(r.disp2);
    DropNull(r.disp1);
    return 1;
  }
  return 0;
}

int CdBrkDataGet(JsObjHandle* h, JsCdBrkDesc* desc) {
  if (!desc) return DbErrLog(kDbErrNullArg, "CdBrkDataGet");
  *desc = JsCdBrkDesc{};
  if (!h || OmBinObjClassErr(ActiveBin(), h, kCls) != 0 || !h->obj || !h->obj->record || h->obj->size < kSize) return 1;
  const R* r = Rec<R>(h);
  desc->index = h->idx;
  desc->firstRow = r->firstRow;
  desc->lastRow = r->lastRow;
  desc->x = r->x;
  desc->y = r->y;
  return 0;
}

int CdBrkDataSet(JsObjHandle* h, const JsCdBrkDesc* desc) {
  if (!h || !desc) return DbErrLog(kDbErrNullArg, "CdBrkDataSet");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCls) != 0 || !h->obj || !h->obj->record || h->obj->size < kSize)
    return 1;
  R* r = Rec<R>(h);
  r->firstRow = desc->firstRow;
  r->lastRow = desc->lastRow;
  r->x = desc->x;
  r->y = desc->y;
  return 0;
}

void CdClass176Setup() {
  OmReviseSet(kCls, nullptr, kCdBrkDataRevision, kSize);
  OmMethodSet(kCls, kOmMethodClassName, ClassNameB);
  OmMethodSet(kCls, kOmMethodCop, Guarded<R, Cop>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Forward>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(kCls, kOmMethodParent, Guarded<R, Parent>);
  OmMethodSet(kCls, kOmMethodSetParent, Guarded<R, SetParent>);
  OmMethodSet(kCls, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
  OmMethodSet(kCls, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  for (int m : {kOmMethodDisp, kOmMethodDispEdges}) OmMethodSet(kCls, m, Guarded<R, CdBrkDataDisp>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, CdBrkDataPick>);
}
