// The dimension datum class (84): the reader and writer, the upgrade of
// revisions 0 to 5, the load-time fix-up, the registration and the handlers
// of its messages other than drawing and picking.
#include "annotobj/CdDat.h"

#include <cstring>

#include "access/CdDispIdx.h"
#include "access/CdIo.h"
#include "access/DbRevise.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/CdDatDisp.h"
#include "annotobj/CdDatDraw.h"
#include "annotobj/CdDatInt.h"
#include "common/DbDisplaySwitch.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "display/CdMatPush.h"
#include "entity/CdPointMsg.h"
#include "feature/CdDmat.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::DatInt;

namespace {

using R = JsCdDat;
using PointMsg::Guarded;
using PointMsg::Rec;
constexpr int kCls = kCdClsDimDat;

// Labels of the library's message file.
constexpr int kMsgClass = 178;
constexpr int kMsgPoints = 528;
constexpr int kMsgDisp = 529;
constexpr int kMsgValue = 530;
constexpr int kMsgValue88a = 2269;
constexpr int kMsgValue88b = 2270;
constexpr int kMsgCritDisp = 2519;

constexpr int kPickHitCode = 99999;        // a display object's answer to a pick that hits it
constexpr int kMethodPassDisp = 104;       // the 30-word pass block to the display object
constexpr int kDispKind = 1;               // display indices: a placeholder or a float-command object, else -1
constexpr int kFixDisp = -89;              // the integrity class of display indices
constexpr int kFixAny = -1;                // any class
constexpr int32_t kMarkNoSave = -9456790;  // the processing marks of message 101
constexpr int32_t kMarkNet = -9456789;
constexpr int32_t kMarkNetOut = -9456793;
constexpr uint8_t kFlagBackedUp = 0x1;  // head flag bits the backup skip reads
constexpr uint8_t kFlagChanged = 0x2;

const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// Runs op on a copy of one index field and writes the result back, the
// record found again (op may touch the object and so move it).
template <class Op>
int OnField(JsObjHandle* h, size_t at, Op op) {
  int32_t v = 0;
  std::memcpy(&v, static_cast<uint8_t*>(h->obj->record) + at, sizeof(v));
  const int st = op(&v);
  if (OmUpdHandle(h) != 0 || !h->obj->record) return 1;
  std::memcpy(static_cast<uint8_t*>(h->obj->record) + at, &v, sizeof(v));
  return st;
}

int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdDat method 0");
  *size = DatStoredSize(h->obj->revision);
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtIdx(msg, Label(kMsgPoints), r.points);
  CdPrtIdx(msg, Label(kMsgDisp), r.disp);
  CdPrtIdx(msg, Label(kMsgCritDisp), r.critDisp);
  int type = 0;
  if (DatDimType(r.dim, &type) && type == kDatTypeCoord) {
    CdPrtValUnit(msg, Label(kMsgValue88a), r.value[0]);
    CdPrtValUnit(msg, Label(kMsgValue88b), r.value[1]);
  } else {
    CdPrtValUnit(msg, Label(kMsgValue), r.value[0]);
  }
  CdPrtWireAt(msg, &r.at);
  CdPrtNewLine(msg);
  AnnotMsg::AnnotFwdInherited(h, msg);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  if (DatTouch(h) != 0) return 1;
  R* r = Rec<R>(h);
  for (int32_t* f : {&r->dim, &r->points, &r->disp, &r->critDisp, &r->altPoints})
    if (OmIdxMap(f) != 0) return 1;
  return OmIdxMap1(&r->ownAt) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  return AnnotMsg::AnnotNetLinks1(msg, {r.points, r.disp, r.critDisp, r.altPoints, r.ownAt});
}

// Message 22: the objects a datum owns (its point arrays, display objects
// and own attributes) go with it; a part already gone is passed over.
int Delete(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  for (int part : {r.points, r.disp, r.critDisp, r.altPoints, r.ownAt})
    if (part >= 1 && part != h->idx && OmBinObjClassIdx(DatBin(), part) >= 0 &&
        OmDocNetDelIdx(JgOm, DatBin(), part) != 0)
      return 1;
  if (OmUpdHandle(h) != 0) return 1;
  return CdObjNetDel(h, msg);
}

int ClassName(JsObjHandle*, JsObjMsg* msg) { return PointMsg::ClassName(msg, kMsgClass); }

int Check(JsObjHandle* h, JsObjMsg*) {
  R* r = Rec<R>(h);
  if (AnnotMsg::AnnotFixIdx(h, kFixAny, {&r->dim, &r->points}) != 0) return 1;
  r = Rec<R>(h);
  return AnnotMsg::AnnotFixIdx(h, kFixDisp, {&r->disp, &r->critDisp});
}

// Message 27: key 371 sets both display indices from the block {mode,
// display, critical display} (touching first when the mode is set), -371
// gets them; every other key is not answered.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  int32_t* key = nullptr;
  void* value = nullptr;
  if (!AnnotMsg::AnnotVarArgs(msg, &key, &value)) return 1;
  auto* block = static_cast<int32_t*>(value);
  if (*key == kCdDatVarDisp) {
    if (block[0] != 0 && DatTouch(h) != 0) return 1;
    Rec<R>(h)->disp = block[1];
    Rec<R>(h)->critDisp = block[2];
    return 0;
  }
  if (*key == -kCdDatVarDisp) {
    block[0] = 2;
    block[1] = Rec<R>(h)->disp;
    block[2] = Rec<R>(h)->critDisp;
    return 0;
  }
  return AnnotMsg::AnnotVarUnknown(key);
}

int Parent(JsObjHandle* h, JsObjMsg* msg) { return AnnotMsg::AnnotOwnerGet(msg, Rec<R>(h)->dim, "CdDat method 33"); }

int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  return AnnotMsg::AnnotOwnerSet(
      h, msg, [](JsObjHandle* o) { return &Rec<R>(o)->dim; }, [](JsObjHandle* o) { return DatTouch(o); },
      "CdDat method 36");
}

int GenAt(JsObjHandle* h, JsObjMsg* msg) { return AnnotMsg::AnnotGenAt(h, msg, {&Rec<R>(h)->at, nullptr, nullptr}); }

int Cop(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdDat method 110");
  *out = JsObjHandle{Rec<R>(h)->disp, nullptr, 0};
  return 0;
}

void MarkNet(int index, int32_t mark) {
  if (index >= 1) OmNetSetProcIdx(index, mark);
}

// Message 101: arg1 points to the code, or is null.
int ZeroDisp(JsObjHandle* h, JsObjMsg* msg) {
  if (h->obj->classId != kCls) return 1;
  const auto* codeP = reinterpret_cast<const int*>(msg->arg1);
  const int code = codeP ? *codeP : 0;
  if (code != -2 && code != -3) {
    for (size_t at : {offsetof(R, disp), offsetof(R, critDisp)})
      if (OnField(h, at, [&](int* v) { return CdFixIdx(h, kFixDisp, v); }) != 0) return 1;
  }
  const R r = *Rec<R>(h);
  int zero = 0;
  switch (code) {
    case -1:
    case -5:
      h->obj->procIdx = kMarkNoSave;
      MarkNet(r.disp, kMarkNet);
      MarkNet(r.critDisp, kMarkNet);
      return 0;
    case -2:
      for (size_t at : {offsetof(R, disp), offsetof(R, critDisp)})
        if (OnField(h, at, [&](int* v) { return CdDispIdxClear(h, v, &zero); }) != 0) return 1;
      return 0;
    case -3:
      for (size_t at : {offsetof(R, disp), offsetof(R, critDisp)})
        if (OnField(h, at, [&](int* v) { return CdDispPlaceholder(h, 0, v); }) != 0) return 1;
      return 0;
    case -6:
      for (size_t at : {offsetof(R, disp), offsetof(R, critDisp)})
        if (OnField(h, at, [&](int* v) { return CdDispIdxDelete(h, v, &zero); }) != 0) return 1;
      return 0;
    case -7:
      MarkNet(r.disp, kMarkNetOut);
      MarkNet(r.critDisp, kMarkNetOut);
      return 0;
    default:
      if (JgOmSkipAutoBackup && (h->obj->flags & kFlagBackedUp) && !(h->obj->flags & kFlagChanged)) return 0;
      // Only indices that name an object are emptied: "none" (-1, 0) and a
      // cleared index name nothing to empty.
      for (int idx : {r.disp, r.critDisp})
        if (idx >= 1 && OmDocObjZero(JgOm, DatBin(), idx) != 0) return 1;
      return 0;
  }
}

// Message 104: the pass block goes to the display object with the datum's
// wire attributes in its word 26, in a copy the display object may read
// whole; the caller's block is left as it was.
int PassDisp(JsObjHandle* h, JsObjMsg* msg) {
  const auto* given = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!given) return DbErrLog(kDbErrNullArg, "CdDat method 104");
  JsCdPassBlock copy{};
  std::memcpy(copy.words, given, sizeof copy.words);
  const R r = *Rec<R>(h);
  std::memcpy(&copy.words[kCdPassBlockWireWord], &r.at, sizeof(int32_t));
  const uintptr_t arg = msg->arg1;
  msg->arg1 = reinterpret_cast<uintptr_t>(copy.words);
  const int st = r.disp >= 1 ? OmDocObjMsgIdx(JgOm, DatBin(), r.disp, msg) : 0;
  msg->arg1 = arg;
  return st;
}

// The pick test of a datum: its value label where it is shown, then, when
// the label's drawer answered nothing, its display object in pick mode.
int PickDraw(JsObjHandle* h, void* ctx, YeDispPubVars*) {
  int flag = 0;
  if (CdDatLabelShown(h) && CdDatValLabelDraw(0, h, &flag) == 1 && flag != 0) return 1;
  if (flag != 0) return 0;
  const int disp = Rec<R>(h)->disp;
  return disp >= 1 && OmDocObjMsgIdx(JgOm, DatBin(), disp, static_cast<JsObjMsg*>(ctx)) == kPickHitCode ? 1 : 0;
}

// Message 25: the shared pick of the annotation classes over the datum's
// display object.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  const AnnotMsg::AnnotPickArgs args{kCls, Rec<R>(h)->at.last, 0, 0, nullptr, PickDraw, msg};
  return AnnotMsg::AnnotPick(h, msg, args);
}

// The defining points of a fix-up: one more point when the count falls
// short of what the type expects, the point at k = count - e1 - e2 stored
// twice (at k = count, the last point). Nothing when the points cannot be
// opened or grown.
void FixPoints(int revision, R* r, int type) {
  if (r->points < 1) return;
  JsObjHandle p{r->points, nullptr, 0};
  if (OmUpdHandle(&p) != 0 || !p.obj || p.obj->classId != kOmClassDouble || !p.obj->record) return;
  const int count = p.obj->size / kDatPointBytes;
  const int expected = DatExpectedPoints(type);
  const int k = count - r->extLines1 - r->extLines2;
  const bool grow = expected > 0 ? k < expected : revision < kCdDatRevision;
  if (!grow || count < 1 || k < 0 || k > count) return;
  void* data = p.obj->record;
  if (OmMemResize((count + 1) * kDatPointBytes, &data) != 0 || !data) return;
  auto* pts = static_cast<double*>(data);
  const int from = k < count ? k : count - 1;
  std::memmove(pts + 2 * (from + 1), pts + 2 * from, static_cast<size_t>(count - from) * kDatPointBytes);
  p.obj->record = data;
  p.obj->size = (count + 1) * kDatPointBytes;
  p.obj->cache0 = p.obj->cache1 = 0;
  p.obj->flags |= 0x3;
}

// The own attribute object of a member-attribute type: the dimension's
// attributes copied, with the display switch off.
void FixOwnAt(R* r) {
  JsObjHandle dim{r->dim, nullptr, 0};
  if (r->dim < 1) return;
  const int savedDisplay = JgDisplayIsActive;
  JgDisplayIsActive = 0;
  JsDimAttr at{};
  int index = -1;
  if (CdDimGetAt(&dim, &at) == 0 && CdDmatCreate("", "", &at, &index) == 0) r->ownAt = index;
  JgDisplayIsActive = savedDisplay;
}

// The fix-up of a read record, once the bin is in place.
int FixupStep(JsOmObj* owner, int32_t*, int revision) {
  if (owner && owner->record && owner->size >= kCdDatSize) CdDatFixup(revision, static_cast<R*>(owner->record));
  return 0;
}

}  // namespace

int CdDatPntCntBad(int type, int count) {
  const int expected = DatExpectedPoints(type);
  return expected > 0 && count != expected ? 1 : 0;
}

int CdDatFixup(int revision, JsCdDat* r) {
  if (!r) return DbErrLog(kDbErrNullArg, "CdDatFixup");
  if (revision < 3) {
    r->critDisp = -1;
    r->value[1] = 0.0;
  }
  if (revision < 4) {
    r->altReal[0] = r->altReal[1] = r->altReal[2] = 0.0;
    r->altPoints = -1;
  }
  if (revision < 5)
    for (double& o : r->overrun) o = 0.0;
  int type = 0;
  const bool typed = DatDimType(r->dim, &type);
  if (revision <= kCdDatRevision && typed && DatTypeHasPoints(type)) FixPoints(revision, r, type);
  if (revision < kCdDatRevision) {
    r->flags[2] = 0;
    r->extra = 0.0;
  }
  if (typed && DatMemberAttrType(type) && (revision < kCdDatRevision || r->ownAt < 1)) FixOwnAt(r);
  return 0;
}

int CdDatRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdDatRevise");
  const int rev = head->revision;
  if (rev >= kCdDatRevision) return 0;
  const int oldSize = DatStoredSize(rev);
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdDatRevise: short record");
  try {
    int size = 0;
    void* mem = nullptr;
    if (OmLblRevise(head, oldSize, kCdDatSize, &size, &mem) != 0 || !mem) return 1;
    std::memset(mem, 0, kCdDatSize);
    DatReviseFill(rev, static_cast<const uint8_t*>(head->record), static_cast<R*>(mem));
    if (DbReviseEnd(head, oldSize, mem, kCdDatSize, kCdDatRevision) != 0) return 1;
    CdDatFixup(rev, static_cast<R*>(head->record));
    return 0;
  } catch (...) {
    return DbErrCaught("CdDatRevise");
  }
}

int CdDatIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdDatIo");
  try {
    const bool reading = ctx == nullptr;
    if (!reading && (!head->record || head->size < kCdDatSize)) return DbErrLog(kDbErrBadArg, "CdDatIo");
    uint8_t version = 2;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kCdDatSize, &e, &r) != 0) return 1;
    for (double* d : {&r->param[0], &r->param[1], &r->param[2], &r->value[0], &r->value[1], &r->altReal[0],
                      &r->altReal[1], &r->altReal[2], &r->overrun[0], &r->overrun[1], &r->overrun[2], &r->overrun[3],
                      &r->extra, &r->reserved[0], &r->reserved[1], &r->reserved[2]})
      OmIoDouble(e, d);
    for (int32_t* w : {&r->extLines1, &r->extLines2, &r->dim, &r->points}) OmIoInt(e, w);
    CdIoDispIdx(e, head, kDispKind, &r->disp);
    CdIoDispIdx(e, head, kDispKind, &r->critDisp);
    OmIoInt(e, &r->altPoints);
    OmIoInt(e, &r->ownAt);
    for (uint8_t* b : {&r->flags[0], &r->flags[1], &r->flags[2], &r->oldFlag}) OmIoChar(e, b);
    CdIoChar4(e, reinterpret_cast<char*>(&r->at));
    OmIoLabel(e, head);
    // A current record is fixed up once its dimension and points are in
    // place; an older one is fixed up by its upgrade.
    if (reading && e->status == 0 && head->revision >= kCdDatRevision)
      OmLoadDefer(head, &r->points, FixupStep, head->revision);
    return OmEncodeEnd(ctx, e, kCdDatSize, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDatIo");
  }
}

void CdDatClassSetup() {
  OmIoSet(kCls, CdDatIo);
  OmReviseSet(kCls, CdDatRevise, kCdDatRevision, kCdDatSize);
  OmMethodSet(kCls, kOmMethodSize, Size);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(kCls, kOmMethodDelete, Guarded<R, Delete>);
  OmMethodSet(kCls, kOmMethodClassName, ClassName);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, Check>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(kCls, kOmMethodParent, Guarded<R, Parent>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodSetParent, Guarded<R, SetParent>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(kCls, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
  OmMethodSet(kCls, kMethodPassDisp, Guarded<R, PassDisp>);
  OmMethodSet(kCls, kOmMethodCop, Guarded<R, Cop>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodSnap, Guarded<R, DatNearItem>);
  for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(kCls, m, Guarded<R, CdDatDrawMsg>);
  OmMethodSet(kCls, kOmMethodVboAdd, Guarded<R, CdDatWireMsg>);
}
