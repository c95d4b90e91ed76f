// The column format object (class 138): creation and reading through the
// format block, the upgrade of revision 0 and the handlers of its messages.
#include "annotobj/CdColfmt.h"

#include "access/DbRevise.h"
#include "annotobj/AnnotText.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "entity/CdPointMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::AnnotObj;

namespace {

using R = JsCdColfmtRec;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsColfmt;
// Message numbers for the dump labels; the one for the attribute serves twice, also as the first
// label of the line showing word52.
constexpr int kMsgClassName = 573;
constexpr int kMsgAttr = 574;
constexpr int kMsgText1 = 575;
constexpr int kMsgText2 = 576;
constexpr int kMsgValue = 577;
constexpr int kMsgWord52 = 1342;

// The size test lets a longer record pass and stops a shorter one, whose last fields would lie
// outside the stored bytes. The handle must not be null.
bool Live(JsObjHandle* h) { return h->obj && h->obj->record && h->obj->size >= kSize; }

int ClassNameF(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// Prints from a copy of the record: the texts appear as object indexes, the value through the
// printer that adds a unit. The inherited part comes last and gives the status.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtInt(msg, DumpLabel(kMsgAttr), static_cast<int>(r.attrId));
  CdPrtIdx(msg, DumpLabel(kMsgText1), r.text1);
  CdPrtIdx(msg, DumpLabel(kMsgText2), r.text2);
  CdPrtValUnit(msg, DumpLabel(kMsgValue), r.value);
  CdPrtIdx2(msg, DumpLabel(kMsgAttr), DumpLabel(kMsgWord52), static_cast<int>(r.word52));
  return DumpInherited(h, msg);
}

// All three string indexes must be mapped, since Net and Delete follow them later. The first one
// that fails ends the work with 1, leaving those before it already mapped.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (OmIdxMap(&r->text1) != 0 || OmIdxMap(&r->text2) != 0 || OmIdxMap(&r->text3) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Passes the message on to the strings in the order first, second, third text; the first non-zero
// status stops the round and is returned unchanged.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  for (int t : {r.text1, r.text2, r.text3}) {
    if (const int st = OmNetMsgIdx(t, msg); st != 0) return st;
  }
  return 0;
}

// Reads 52, 118 and 193; writes 52 (a word), 221 and 224 (bytes).
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdColfmt method 27");
  const int n = *code;
  // A negative code reads and a positive one writes, and the two sets differ: 52 works both ways,
  // while 118 can only be read and 221 only written. So 118 or -221 is answered like an unknown
  // code, with the code set to 0 and status 0.
  const bool known = n == -kCdColfmtVarName || n == -kCdColfmtVarFormula || n == -kCdColfmtVarAttr ||
                     n == kCdColfmtVarName || n == kCdColfmtVarShown || n == kCdColfmtVarByte61;
  if (!known) {
    *code = 0;
    return 0;
  }
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!value) return DbErrLog(kDbErrNullArg, "CdColfmt method 27");
  // Reading fills a 32-bit integer whatever the field, so the caller's buffer must hold four
  // bytes. For the two texts it receives the index of the string object, not the characters.
  if (n < 0) {
    const R& r = *Rec<R>(h);
    auto* out = static_cast<int32_t*>(value);
    *out = n == -kCdColfmtVarName ? r.text2 : n == -kCdColfmtVarFormula ? r.text3 : static_cast<int32_t>(r.attrId);
    return 0;
  }
  // Touch comes before the first change, and a failure there leaves the record as it was.
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  // Only the index is stored here, and from then on Delete treats that string as the format's own.
  // The two other codes read a single byte from the value.
  if (n == kCdColfmtVarName) {
    r->text2 = *static_cast<const int32_t*>(value);
  } else if (n == kCdColfmtVarShown) {
    r->shown = *static_cast<const uint8_t*>(value);
  } else {
    r->byte61 = *static_cast<const uint8_t*>(value);
  }
  return 0;
}

// Revision 0 had no third text.
int Upgrade(intptr_t, JsOmObj* head) {
  if (!head || !head->record) return DbErrLog(kDbErrNullArg, "CdColfmt revise");
  if (head->revision >= kCdColfmtRevision) return 0;
  return Revise<R>(head, kSize, kCdColfmtRevision, [](R& r) { r.text3 = -1; });
}

// The format owns its three strings, so they are deleted with it; the copy keeps their indexes at
// hand meanwhile.
int Delete(JsObjHandle* h, JsObjMsg*) {
  const R r = *Rec<R>(h);
  return DeleteOwned(h, {r.text1, r.text2, r.text3});
}

// Takes back a string of a creation that failed; -1 from MakeOrNone is skipped.
void Drop(int index) {
  if (index > 0) OmDocNetDelIdx(JgOm, ActiveBin(), index);
}

// A text the caller gives becomes a string object; one that cannot be made
// stays -1 and is logged, the format made all the same.
int MakeOrNone(const char* text) {
  // Only null means no text here. An empty text still goes to OmStringCreate.
  if (!text) return -1;
  int made = -1;
  if (OmStringCreate(text, 0, &made) != 0) {
    DbErrLog(kDbErrInternal, "CdColfmtCreate: a column text without its string");
    return -1;
  }
  return made;
}

}  // namespace

int CdColfmtCreate(const JsCdColfmt* block, int* index) {
  if (!block || !index) return DbErrLog(kDbErrNullArg, "CdColfmtCreate");
  R r{};
  r.value = block->value;
  r.attrId = block->attrId;
  r.word52 = block->word24;
  // Each code is narrowed to a signed byte, so values from -128 to 127 are kept unchanged.
  for (int k = 0; k < 4; ++k) r.codes[k] = static_cast<int8_t>(block->codes[k]);
  r.shown = block->shown;
  r.byte61 = block->byte42;
  r.text1 = MakeOrNone(block->text1);
  r.text2 = MakeOrNone(block->name);
  r.text3 = MakeOrNone(block->formula);
  int made = -1;
  // Adding the record is the one step whose failure fails the creation. The strings already made
  // would then have no owner, so they are dropped, last made first, and the caller's index stays
  // untouched.
  if (AddRecord(kCls, kCdColfmtRevision, &r, kSize, &made) != 0) {
    Drop(r.text3);
    Drop(r.text2);
    Drop(r.text1);
    return 1;
  }
  *index = made;
  return 0;
}

int CdColfmtGet(JsObjHandle* h, JsCdColfmt* block) {
  if (!h || !block) return DbErrLog(kDbErrNullArg, "CdColfmtGet");
  *block = JsCdColfmt{};
  if (OmBinObjClassErr(ActiveBin(), h, kCls) != 0 || !Live(h)) return 1;
  const R r = *Rec<R>(h);
  // The texts are copied before any other field is filled, so a failure has only these copies to
  // release and the block goes back to zero.
  if (TextCopy(r.text1, &block->text1) != 0 || TextCopy(r.text2, &block->name) != 0 ||
      TextCopy(r.text3, &block->formula) != 0) {
    CdColfmtFree(block);
    *block = JsCdColfmt{};
    return 1;
  }
  block->attrId = r.attrId;
  for (int k = 0; k < 4; ++k) block->codes[k] = r.codes[k];
  // The block's index is the format object itself, taken from the handle; CdColfmtCreate does not
  // read it.
  block->index = h->idx;
  block->word24 = r.word52;
  block->shown = r.shown;
  block->byte42 = r.byte61;
  block->value = r.value;
  return 0;
}

// Frees only the texts that are present, so a zeroed or partly filled block can be passed as well
// as null.
void CdColfmtFree(JsCdColfmt* block) {
  if (!block) return;
  if (block->text1) JkMemFree(&block->text1);
  if (block->name) JkMemFree(&block->name);
  if (block->formula) JkMemFree(&block->formula);
}

void CdColfmtClassSetup() {
  // The current revision and size given here must agree with those CdColfmtCreate passes to
  // AddRecord, and Upgrade brings stored records to the same pair.
  OmReviseSet(kCls, Upgrade, kCdColfmtRevision, kSize);
  OmMethodSet(kCls, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(kCls, kOmMethodDelete, Guarded<R, Delete>);
  OmMethodSet(kCls, kOmMethodClassName, ClassNameF);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
}
