// The legacy table-settings object: its hand-over into a table format and
// its message handlers.
#include "sheet/CdObj137.h"

#include "access/CdXform.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"
#include "tablesym/CdTable.h"

namespace {

using R = JsCdObj137;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClass = 2647;  // "Table settings"

R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, h->obj->bin, h); }
int NoneAsMinus(int32_t v) { return v == 0 ? -1 : v; }

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "table settings handler");
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "table settings handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("table settings handler");
  }
}

int Size(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "table settings method 0");
  *size = kSize;
  return 0;
}

const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// Method 1: the class, the percentage, the four indices, the anchor point,
// the first two choices as their texts (563 or 564; 566 onwards), the real
// setting, then the inherited dump.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  constexpr int kMsgPercent = 647, kMsgIdx = 1428, kMsgChoice1 = 563, kMsgChoice2 = 566, kMsgReal = 274;
  const R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtInt(msg, Label(kMsgPercent), r.percent);
  for (int idx : {r.first, r.second, r.third, r.fourth}) CdPrtIdx(msg, Label(kMsgIdx), idx);
  CdPrtPnt2(msg, r.anchor, Label(7));
  CdPrtLine(msg, Label(kMsgChoice1 + (r.choice[0] ? 1 : 0)));
  CdPrtLine(msg, Label(kMsgChoice2 + (r.choice[1] > 0 ? r.choice[1] : 0)));
  CdPrtVal(msg, Label(kMsgReal), r.real);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  for (int32_t* f : {&r->first, &r->owner, &r->second, &r->third, &r->fourth})
    if (OmIdxMap(f) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  const int second = Rec(h)->second, third = Rec(h)->third;
  if (second >= 1)
    if (const int st = OmNetMsgIdx(second, msg); st != 0) return st;
  return third >= 1 ? OmNetMsgIdx(third, msg) : 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "table settings method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), kMsgClass));
  return 0;
}

// Method 27: 66 and 105 read and written, 103 read; others answer 0 with
// the number cleared.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* arg = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "table settings method 27");
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  int32_t R::*field = n == kCdObj137VarFirst             ? &R::first
                      : n == kCdObj137VarFourth          ? &R::fourth
                      : n == kCdObj137VarPercent && read ? &R::percent
                                                         : nullptr;
  if (!field) {
    *code = 0;
    return 0;
  }
  if (!arg) return DbErrLog(kDbErrNullArg, "table settings method 27");
  if (read) {
    *arg = Rec(h)->*field;
    return 0;
  }
  if (*arg == Rec(h)->*field) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->*field = *arg;
  return 0;
}

int OwnerGet(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "table settings method 33");
  *out = JsObjHandle{Rec(h)->owner, nullptr, 0};
  return 0;
}

int OwnerSet(JsObjHandle* h, JsObjMsg* msg) {
  const auto* in = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (!in) return DbErrLog(kDbErrNullArg, "table settings method 36");
  if (in->idx == Rec(h)->owner) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->owner = in->idx;
  return 0;
}

// Method 77: arg1 the matrix; touched, the message passed to the attached
// object, then the anchor point transformed.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "table settings method 77");
  if (Touch(h) != 0) return 1;
  if (const int st = OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg); st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  CdXformPnt2(mat, Rec(h)->anchor);
  return 0;
}

}  // namespace

int CdObj137DataGet(int index, JsCdTblFmt* settings, int* second, int* third) {
  if (!settings || !second || !third) return DbErrLog(kDbErrNullArg, "CdObj137DataGet");
  JsObjHandle h{index, nullptr, 0};
  if (OmUpdHandle(&h) != 0 || h.obj->classId != kCdObj137Class) return 1;
  if (!h.obj->record || h.obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdObj137DataGet: short record");
  R* r = Rec(&h);
  settings->orientation = static_cast<uint8_t>(r->choice[0]);
  settings->set2 = static_cast<uint8_t>(r->choice[1]);
  settings->set3 = r->choice[2];
  settings->fmtCount = static_cast<int32_t>(r->word);
  settings->set12 = r->sw;
  settings->source = NoneAsMinus(r->first);
  settings->fmtIdx14 = NoneAsMinus(r->fourth);
  settings->version = r->percent;
  settings->real1 = r->real;
  *second = NoneAsMinus(r->third);
  *third = NoneAsMinus(r->second);
  // Reset in place: the object is deleted by the caller next.
  r->choice[0] = r->choice[1] = r->choice[2] = 0;
  r->sw = 0;
  r->anchor[0] = r->anchor[1] = 0.0;
  r->real = 0.0;
  r->word = 0;
  r->percent = 0;
  r->first = r->second = r->third = r->fourth = -1;
  return 0;
}

void CdObjClass137Setup() {
  constexpr int c = kCdObj137Class;
  OmReviseSet(c, nullptr, kCdObj137Revision, kSize);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<Net>);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodParent, Guarded<OwnerGet>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<OwnerSet>);
  OmMethodSet(c, kOmMethodXform, Guarded<Xform>);
}
