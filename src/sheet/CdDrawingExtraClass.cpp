// The drawing-extra class (455): its making and its handlers, which pass
// display, pick and dependent messages to the markup comments it holds and
// add new comments to them.
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"
#include "sheet/CdDrawingExtra.h"

namespace {

using R = JsDrawingExtra;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kHit = 99999;
constexpr int kTableTrav = 1;       // the pick record's class filter
constexpr int kFiltAny = 1;         // the filter byte the extra's pick asks
constexpr int kVarGroup = 510;      // the comment group
constexpr int kCommentClass = 453;  // a markup comment
constexpr int kMsgGroup = 3432;     // dump: the comment group
constexpr const char* kClassName = "CdDrawingExtra";

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h); }

// Wraps a handler at compile time into a function of the method table's form. The handler may then
// use the record and msg without testing them, and an exception ends here as a logged error code
// instead of passing into the object manager.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdDrawingExtra handler");
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdDrawingExtra handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdDrawingExtra handler");
  }
}

// Needs no record and ignores the handle, so it is registered without the Guarded wrapper.
int Size(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdDrawingExtra method 0");
  *size = kSize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, kClassName, h->idx);
  CdPrtInt(msg, JkMsg(JkDbMsgID(), kMsgGroup), r.commentGrp);
  int* words = nullptr;
  int len = 0;
  // The label is optional: when it cannot be read or is null, the dump goes on without it.
  if (OmLblGet(h, &words, &len) == 0 && words) CdPrtLbl(words, msg);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, Bin(), h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  // The touch comes before the index is changed in place, and a failed touch leaves the record as
  // it was.
  if (Touch(h) != 0) return 1;
  return OmIdxMap1(&Rec(h)->commentGrp) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  const int group = Rec(h)->commentGrp;
  // An index below 1 means that no comment was ever added, so the walk ends here with 0.
  return group >= 1 ? OmNetMsgIdx(group, msg) : 0;
}

int GrpMsg(JsObjHandle* h, JsObjMsg* msg) { return CdDrawingExtraGrpMsg(h, msg); }

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdDrawingExtra method 9");
  // Hands out a pointer to a constant string, which the receiver must neither free nor write to.
  msg->arg2 = reinterpret_cast<uintptr_t>(kClassName);
  return 0;
}

int Check(JsObjHandle* h, JsObjMsg*) {
  // The check works on a copy, and the record is written only when the index really changed; a
  // failed check leaves the field alone.
  int32_t group = Rec(h)->commentGrp;
  if (CdFixIdx(h, kCdFixAnyClass, &group) != 0) return 1;
  if (group != Rec(h)->commentGrp) Rec(h)->commentGrp = group;
  return 0;
}

// Messages 25 and 40: the comments get the message; their hit is the
// owner callback's answer unless the pick counters decide.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdDrawingExtra method 25");
  const uint8_t* filt = rec->classTables ? rec->classTables[kTableTrav] : nullptr;
  // Without a filter table, or with its byte at 0, the comments are not asked at all and the
  // answer is 0, no hit.
  if (!filt || !filt[kFiltAny]) return 0;
  const int st = CdDrawingExtraGrpMsg(h, msg);
  // Only 99999 counts as a hit and is decided further below. Zero and error codes go back as they
  // came.
  if (st != kHit) return st;
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  // In pick modes 1 and 2 with cntCheck set, the hit stands and the callback is not called.
  if (rec->cntCheck && dv && (dv->pickMode == 1 || dv->pickMode == 2)) return st;
  // The callback gets the extra object's handle, not the comment's. Without a callback the hit is
  // answered with 0.
  return rec->test ? rec->test(h, msg) : 0;
}

// Method 27: variable 510, the comment group.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdDrawingExtra method 27");
  // The sign of the code gives the direction: -510 reads the group into *arg, 510 writes *arg into
  // the record.
  const bool read = *code < 0;
  // A variable this class does not have is marked by setting the code to 0, while the status stays
  // 0.
  if ((read ? -*code : *code) != kVarGroup) {
    *code = 0;
    return 0;
  }
  auto* arg = reinterpret_cast<int32_t*>(msg->arg2);
  if (!arg) return DbErrLog(kDbErrNullArg, "CdDrawingExtra method 27");
  if (read) {
    *arg = Rec(h)->commentGrp;
    return 0;
  }
  // Writing the value already held ends before the touch, so the object is not marked for nothing.
  if (*arg == Rec(h)->commentGrp) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->commentGrp = *arg;
  return 0;
}

// Method 31: arg1 the handle of a markup comment to add.
int AddTo(JsObjHandle* h, JsObjMsg* msg) {
  auto* member = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!member) return DbErrLog(kDbErrNullArg, "CdDrawingExtra method 31");
  // The member's handle is brought up to date before its class is read through obj.
  if (OmUpdHandle_NoSwap(member) != 0) return 1;
  if (member->obj->classId != kCommentClass) {
    OmErrAddItem(h, msg);
    return 1;
  }
  // The owner is touched before its group changes. The index goes through a local variable, so the
  // field keeps its old value when the adding fails, and the record is fetched anew for the final
  // write.
  if (Touch(h) != 0) return 1;
  int group = Rec(h)->commentGrp;
  if (OmDocGrpAddTo(JgOm, Bin(), h, member, &group) != 0) return 1;
  Rec(h)->commentGrp = group;
  return 0;
}

}  // namespace

int CdDrawingExtraCreate(JsObjHandle* handle) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdDrawingExtraCreate");
  *handle = JsObjHandle{-1, nullptr, 0};
  try {
    // The braces zero the whole record, including its 60 trailing bytes; then the group and the
    // four words get -1. With a group of -1 a new extra answers display messages with 0 until
    // AddTo files its first comment.
    R r{};
    r.commentGrp = -1;
    for (int32_t& w : r.words) w = -1;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    head.classWord = OmClassWord(static_cast<uint16_t>(kCdDrawingExtraClass), 0);
    return OmDocObjAdd(JgOm, Bin(), &head, handle);
  } catch (...) {
    return DbErrCaught("CdDrawingExtraCreate");
  }
}

// Ties the handlers to class 455 at revision 0. Size and ClassName are registered bare because
// they work without a record; the others go through Guarded. The display and box methods share
// GrpMsg, since the extra has nothing of its own to draw or measure, and both pick methods share
// Pick.
void CdDrawingExtraClassSetup() {
  constexpr int c = kCdDrawingExtraClass;
  OmReviseSet(c, nullptr, 0, kSize);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<Net>);
  for (int m :
       {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispEdges, kOmMethodDispMode, kOmMethodBox})
    OmMethodSet(c, m, Guarded<GrpMsg>);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<Check>);
  OmMethodSet(c, kOmMethodPick, Guarded<Pick>);
  OmMethodSet(c, kOmMethodFindName, Guarded<Pick>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodAddTo, Guarded<AddTo>);
}
