// The cell link object (class 177): its creation and accessors and the
// handlers of its messages.
#include "annotobj/CdCellLink.h"

#include "annotobj/AnnotObjMsg.h"
#include "annotobj/AnnotText.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "entity/CdPointMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::AnnotObj;

namespace {

using R = JsCdCellLinkRec;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsCellLink;
// Message numbers DumpLabel turns into the labels of the dump; the last two are the wordings of
// the state, chosen by whether the state byte is zero.
constexpr int kMsgClassName = 2182;
constexpr int kMsgText1 = 2174;
constexpr int kMsgText2 = 2175;
constexpr int kMsgStamp = 2176;
constexpr int kMsgState = 2177;
constexpr int kMsgStateSet = 2178;
constexpr int kMsgStateClear = 2179;

// True when the handle leads to a record of at least 36 bytes, so that Rec<R> can be read in full.
// The handle itself must not be null; the callers test that first.
bool Live(JsObjHandle* h) { return h->obj && h->obj->record && h->obj->size >= kSize; }

int ClassNameL(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtIdx(msg, DumpLabel(kMsgText1), r.text1);
  CdPrtIdx(msg, DumpLabel(kMsgText2), r.text2);
  CdPrtText(msg, DumpLabel(kMsgStamp), JkTimeToAsc(r.stamp));
  CdPrtText(msg, DumpLabel(kMsgState), DumpLabel(r.state != 0 ? kMsgStateSet : kMsgStateClear));
  return DumpInherited(h, msg);
}

// Rewrites the two string indexes in place through OmIdxMap, then lets CdLblMap do its part. The
// record pointer is taken only after Touch, so it refers to the record as Touch left it.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (OmIdxMap(&r->text1) != 0 || OmIdxMap(&r->text2) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Message 5: the first text's string, then the second's; 1 at the first
// that fails.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  return Halvern::Tarvo::Db::AnnotMsg::AnnotNetLinks1(msg, {r.text1, r.text2});
}

// The sign of the code gives the direction: -35 returns the stamp as a 32-bit integer, 35 stores a
// state. A code of another number is set to 0 with status 0, which tells the caller that the class
// does not know it.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdCellLink method 27");
  if (*code != kCdCellLinkVarStamp && *code != -kCdCellLinkVarStamp) {
    *code = 0;
    return 0;
  }
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!value) return DbErrLog(kDbErrNullArg, "CdCellLink method 27");
  if (*code < 0) {
    *static_cast<int32_t*>(value) = Rec<R>(h)->stamp;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  // The value passed in is the state byte, not a time: code 35 with a byte of 1 gives state 1 and
  // the current time as stamp.
  r->stamp = JkTime();
  r->state = *static_cast<const uint8_t*>(value);
  return 0;
}

// The strings belong to the link and go with it. The record is copied first, so the indexes stay
// readable while objects are being deleted.
int Delete(JsObjHandle* h, JsObjMsg*) {
  const R r = *Rec<R>(h);
  return DeleteOwned(h, {r.text1, r.text2});
}

// Undoes a string made earlier in a failed creation; an index of -1, meaning no text, is passed
// over.
void Drop(int index) {
  if (index > 0) OmDocNetDelIdx(JgOm, ActiveBin(), index);
}

}  // namespace

int CdCellLinkCreate(const JsCdCellLink* block, int* index) {
  if (!block || !index) return DbErrLog(kDbErrNullArg, "CdCellLinkCreate");
  R r{};
  if (TextMake(block->text1, &r.text1) != 0) return 1;
  if (TextMake(block->text2, &r.text2) != 0) {
    Drop(r.text1);
    return 1;
  }
  r.stamp = JkTime();
  int made = -1;
  if (AddRecord(kCls, kCdCellLinkRevision, &r, kSize, &made) != 0) {
    Drop(r.text2);
    Drop(r.text1);
    return 1;
  }
  *index = made;
  return 0;
}

int CdCellLinkGet(JsObjHandle* h, JsCdCellLink* block) {
  if (!h || !block) return DbErrLog(kDbErrNullArg, "CdCellLinkGet");
  *block = JsCdCellLink{};
  if (OmBinObjClassErr(ActiveBin(), h, kCls) != 0 || !Live(h)) return 1;
  const R r = *Rec<R>(h);
  // The block was zeroed above, so after a failure at either text the release finds a copy or null
  // in each pointer.
  if (TextCopy(r.text1, &block->text1) != 0 || TextCopy(r.text2, &block->text2) != 0) {
    CdCellLinkFree(block);
    return 1;
  }
  block->index = h->idx;
  return 0;
}

int CdCellLinkSet(JsObjHandle* h, const JsCdCellLink* block) {
  if (!h || !block) return DbErrLog(kDbErrNullArg, "CdCellLinkSet");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCls) != 0 || !Live(h)) return 1;
  // The indexes are changed in locals, because TextPut may add or remove objects; no record
  // pointer is held across those calls.
  int text1 = Rec<R>(h)->text1;
  int text2 = Rec<R>(h)->text2;
  const int st1 = TextPut(&text1, block->text1);
  const int st2 = st1 == 0 ? TextPut(&text2, block->text2) : 0;
  // The handle is renewed and the indexes stored even when a text failed, so the record keeps step
  // with the strings already changed. The failure is returned only afterwards.
  if (OmUpdHandle(h) != 0 || !Live(h)) return 1;
  Rec<R>(h)->text1 = text1;
  Rec<R>(h)->text2 = text2;
  return st1 != 0 || st2 != 0 ? 1 : 0;
}

void CdCellLinkFree(JsCdCellLink* block) {
  if (!block) return;
  if (block->text1) JkMemFree(&block->text1);
  if (block->text2) JkMemFree(&block->text2);
}

void CdCellLinkClassSetup() {
  // Revision 0 is the first layout, so there is nothing to upgrade from and the handler is null.
  OmReviseSet(kCls, nullptr, kCdCellLinkRevision, kSize);
  OmMethodSet(kCls, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(kCls, kOmMethodDelete, Guarded<R, Delete>);
  OmMethodSet(kCls, kOmMethodClassName, ClassNameL);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
}
