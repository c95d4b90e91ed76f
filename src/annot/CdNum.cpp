// The number object (class 81): creation, reading with the application's
// refresh, the record upgrade and the handlers of the class.
#include "annot/CdNum.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "access/ActiveSlotScope.h"
#include "access/DbRevise.h"
#include "annot/AnnotHooks.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;
namespace Ap = Halvern::Tarvo::Ap;

namespace {

// Keeps a number as one record: a value plus index links to a text, a point, input data and a
// dimension. Creation fills a local record and adds it to the active bin. The value reads check
// the class, let an application callback refresh the number, then check again before using the
// record. Writers that touch the object look its handle up again first, because a touch may move
// the record. The object manager reaches the handlers through the table that CdNumClassSetup
// fills, and older records pass through CdNumRevise.
constexpr int kSizeOld = 32;
constexpr int kSize = static_cast<int>(sizeof(JsCdNum));
constexpr int kAppRefresh = 189;    // int(JsObjHandle*): may recompute the value
constexpr int kAppInpHook = 190;    // int(int data, int field, JsObjHandle*)
constexpr int kMsgClassName = 169;  // "Number"

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The order of the tests matters: a handle made from a bare index has a null obj, and the class
// query is what fills it in. Callers rely on that and use Rec or RecW straight after a true
// answer.
bool IsNum(JsObjHandle* h) { return OmBinObjClass(ActiveBin(), h) == kCdNumClass && h->obj && h->obj->record; }

// Checks nothing itself, so IsNum or a handler's own null tests must come first.
const JsCdNum* Rec(JsObjHandle* h) { return static_cast<const JsCdNum*>(h->obj->record); }

// Does nothing when the application has registered no such function. The callback's answer is
// ignored, so callers run IsNum again to learn whether the number is still there.
void Refresh(JsObjHandle* h) {
  if (auto* fn = Ap::Base::instance()->functionAs<int(JsObjHandle*)>(kAppRefresh)) fn(h);
}

// The number that field `field` of input record `data` of the active bin names
// (an index list); false when there is none.
bool FieldNum(int data, int field, JsObjHandle* h) {
  JsObjHandle list{data, nullptr, 0};
  int idx = -1;
  // An index below 1 means an empty link, here and in the other link tests.
  if (OmBinIdxListGet(ActiveBin(), &list, field, &idx) != 0 || idx < 1) return false;
  *h = JsObjHandle{idx, nullptr, 0};
  return IsNum(h);
}

JsCdNum* RecW(JsObjHandle* h) { return static_cast<JsCdNum*>(h->obj->record); }

// Adds record r as a number of the active bin; *out names it. 0 or 1.
int Add(JsCdNum& r, JsObjHandle* out) {
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = kSize;
  // The class word carries the current revision, so CdNumRevise leaves a newly made record alone.
  head.classWord = OmClassWord(kCdNumClass, kCdNumRevision);
  return OmDocObjAdd(JgOm, ActiveBin(), &head, out) != 0 ? 1 : 0;
}

// The size follows from the revision alone: 32 bytes up to 19, the full record from 20 on.
// CdNumRevise splits at the same point, and the two must stay in step.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdNum method 0");
  *size = h->obj->revision > 19 ? kSize : kSizeOld;
  return 0;
}

// Method 27: negative numbers read, positive ones write; 219 is read only.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  // The sign gives the direction: -51 copies ref to the buffer at arg2, 51 copies the buffer into
  // ref.
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdNum method 27");
  // A record still at its short old size is refused, since the fields below are addressed through
  // the full layout.
  if (!h || !h->obj || !h->obj->record || h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdNum method 27");
  auto* r = static_cast<JsCdNum*>(h->obj->record);
  const int n = *code < 0 ? -*code : *code;
  void* field = nullptr;
  bool byte = false;
  switch (n) {
    case 6:
      field = &r->unit;
      byte = true;
      break;
    case 51: field = &r->ref; break;
    case 94: field = &r->dim; break;
    case 165: field = &r->text; break;
    case 219: field = &r->point; break;
    case 226:
      field = &r->shown;
      byte = true;
      break;
    // An unknown code is answered by zeroing it, with success returned; arg2 is not looked at.
    default: *code = 0; return 0;
  }
  auto* value = reinterpret_cast<void*>(msg->arg2);
  if (!value) return DbErrLog(kDbErrNullArg, "CdNum method 27");
  // The unit and the shown flag are single bytes, the other fields four, so the sender's buffer
  // must match the field.
  const size_t width = byte ? 1 : 4;
  if (*code < 0) {
    std::memcpy(value, field, width);
    return 0;
  }
  if (n == 219) return 1;
  // Storing the same unit again avoids a touch; the other fields are touched even when the value
  // is equal.
  if (n == 6 && std::memcmp(value, field, 1) == 0) return 0;
  // The touch may move the record: write at the same offset of the one it leaves.
  const ptrdiff_t offset = static_cast<char*>(field) - reinterpret_cast<char*>(r);
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0) return 1;
  std::memcpy(static_cast<char*>(h->obj->record) + offset, value, width);
  return 0;
}

}  // namespace

int CdNumCreate(int subClass, double value, int ref, int refParam, const char* text, int unit, const double* point,
                JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdNumCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  // Tested before anything is created, so this failure leaves nothing to undo.
  if (point && !JkDbNumPntCreate) return DbErrLog(kDbErrNoService, "CdNumCreate: the shown point");
  try {
    JsCdNum r{};
    r.value = value;
    r.ref = ref;
    r.refParam = refParam;
    r.text = -1;
    r.point = -1;
    r.inData = -1;
    r.dim = -1;
    r.subClass = subClass;
    // The record holds the unit in one signed byte, so only -128 to 127 survive the cast.
    r.unit = static_cast<int8_t>(unit);
    // What was made before a failing step is deleted again.
    auto drop = [&r] {
      // The links start at -1 and are set only once their object exists, so this deletes just what
      // was made.
      if (r.text >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), r.text);
      if (r.point >= 1) OmDocObjDelIdx(JgOm, ActiveBin(), r.point);
    };
    // An empty string is treated like null: no text object is made, and CdNumInqText then prints
    // the value.
    if (text && *text) {
      int textIdx = -1;
      if (OmStringCreate(text, 0, &textIdx) != 0) return 1;
      r.text = textIdx;
    }
    if (point) {
      int pointIdx = -1;
      // The hook must both answer 0 and give an index of at least 1; otherwise the text made above
      // is dropped.
      if (JkDbNumPntCreate(point, &pointIdx) != 0 || pointIdx < 1) {
        drop();
        return 1;
      }
      r.point = pointIdx;
    }
    if (Add(r, out) != 0) {
      drop();
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdNumCreate");
  }
}

int CdNumInq(JsObjHandle* h, int* subClass, double* value) {
  // Cleared before any test, so a failed read leaves zeros and not old values.
  if (subClass) *subClass = 0;
  if (value) *value = 0.0;
  if (!h || !IsNum(h)) return 1;
  try {
    Refresh(h);
    // The refresh runs application code that may change or delete the object, so the earlier check
    // no longer counts.
    if (!IsNum(h)) return 1;
    if (subClass) *subClass = Rec(h)->subClass;
    if (value) *value = Rec(h)->value;
    return 0;
  } catch (...) {
    return DbErrCaught("CdNumInq");
  }
}

int CdNumInqText(JsObjHandle* h, char* text, int size) {
  if (!text || size < 1) return DbErrLog(kDbErrNullArg, "CdNumInqText");
  text[0] = '\0';
  if (!h || !IsNum(h)) return 1;
  try {
    Refresh(h);
    if (!IsNum(h)) return 1;
    const JsCdNum* r = Rec(h);
    if (r->text >= 1) {
      JsObjHandle s{r->text, nullptr, 0};
      char* entered = nullptr;
      if (OmObjInqString(&s, &entered) != 0 || !entered) return 1;
      const size_t n = std::strlen(entered);
      // The terminator needs room too: a text of 4 characters needs a size of 5. One that is too
      // long is refused, not cut, and the output stays empty.
      if (n >= static_cast<size_t>(size)) return 1;
      std::memcpy(text, entered, n + 1);
      return 0;
    }
    char buf[32];
    // Gives the shortest digits that read back as the same double, such as 2.5 or 0.1, independent
    // of the locale. At most 24 characters result, so the buffer suffices; no terminator is
    // written, hence the one added below.
    const auto res = std::to_chars(buf, buf + sizeof buf, r->value);
    const size_t n = static_cast<size_t>(res.ptr - buf);
    if (res.ec != std::errc() || n >= static_cast<size_t>(size)) return 1;
    std::memcpy(text, buf, n);
    text[n] = '\0';
    return 0;
  } catch (...) {
    return DbErrCaught("CdNumInqText");
  }
}

int CdNumSetValII(int index, double value) {
  try {
    JsObjHandle h{index, nullptr, 0};
    if (!IsNum(&h)) return DbErrLog(kDbErrBadArg, "CdNumSetValII: not a number");
    // The tolerance is absolute: a change of 1e-13 is dropped without a touch. A NaN fails this
    // comparison and so is stored.
    if (std::fabs(Rec(&h)->value - value) <= 1e-12) return 0;
    // The handle is looked up again after the touch, so that the write lands in the record's
    // present place.
    if (OmDocObjTouch(JgOm, ActiveBin(), &h) != 0 || OmUpdHandle(&h) != 0) return 1;
    static_cast<JsCdNum*>(h.obj->record)->value = value;
    return 0;
  } catch (...) {
    return DbErrCaught("CdNumSetValII");
  }
}

int CdNumGetData(int data, int field, int* subClass, double* value) {
  if (value) *value = 0.0;
  if (subClass) *subClass = 0;
  try {
    ActiveSlotScope slot(0);
    if (slot.status() != 0) return 1;
    JsObjHandle h{};
    if (!FieldNum(data, field, &h)) return 1;
    Refresh(&h);
    // Runs after the general refresh, so the application's field-specific hook has the last word
    // on the value read below.
    if (auto* fn = Ap::Base::instance()->functionAs<int(int, int, JsObjHandle*)>(kAppInpHook)) fn(data, field, &h);
    if (!IsNum(&h)) return 1;
    if (subClass) *subClass = Rec(&h)->subClass;
    if (value) *value = Rec(&h)->value;
    return 0;
  } catch (...) {
    return DbErrCaught("CdNumGetData");
  }
}

int CdNumGetUnit(int index) {
  JsObjHandle h{index, nullptr, 0};
  // A number whose unit is -1, as CdNumRevise sets it, gives the same answer as an object that is
  // not a number.
  return IsNum(&h) ? Rec(&h)->unit : -1;
}

int CdNumCreate2(int subClass, double value, int inData, int unit, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdNumCreate2");
  *out = JsObjHandle{-1, nullptr, 0};
  try {
    // Text, point and dimension stay 0 here, not -1 as in CdNumCreate; the link tests take both as
    // empty.
    JsCdNum r{};
    r.value = value;
    r.inData = inData;
    r.subClass = subClass;
    r.unit = static_cast<int8_t>(unit);
    return Add(r, out);
  } catch (...) {
    return DbErrCaught("CdNumCreate2");
  }
}

int CdNumGetInt(int index) {
  JsObjHandle h{index, nullptr, 0};
  double v = 0.0;
  // NaN is caught first because it would pass both range tests and its conversion to int is
  // undefined.
  if (CdNumInq(&h, nullptr, &v) != 0 || std::isnan(v)) return 0;
  // Values out of range are clamped: 3e9 gives INT32_MAX. Those inside lose their fraction toward
  // zero, so -2.7 gives -2.
  if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int>(v);
}

int CdNumSetUnit(int data, int field, int unit) {
  try {
    ActiveSlotScope slot(0);
    if (slot.status() != 0) return 1;
    JsObjHandle h{};
    if (!FieldNum(data, field, &h)) return 1;
    RecW(&h)->unit = static_cast<int8_t>(unit);
    return 0;
  } catch (...) {
    return DbErrCaught("CdNumSetUnit");
  }
}

// Answers 0 whether or not the value was stored, so the result tells a caller nothing about
// success.
int CdNumSetVal(int index, double value) {
  try {
    ActiveSlotScope slot(0);
    if (slot.status() != 0) return 0;
    JsObjHandle h{index, nullptr, 0};
    if (OmBinObjClassErr(ActiveBin(), &h, kCdNumClass) != 0 || !IsNum(&h)) return 0;
    RecW(&h)->value = value;
    return 0;
  } catch (...) {
    DbErrCaught("CdNumSetVal");
    return 0;
  }
}

int CdNumSetValIIPrj(int index, double value) {
  try {
    ActiveSlotScope slot(0);
    if (slot.status() != 0) return 1;
    // Undo recording is off while CdNumSetValII touches and writes. Declared after slot, this is
    // destroyed first, so the switch goes back before the slot scope ends.
    JkValueSet<int32_t> noUndo(&JgOm->undoOn, 0);
    return CdNumSetValII(index, value);
  } catch (...) {
    return DbErrCaught("CdNumSetValIIPrj");
  }
}

int CdNumSetPntIdx(JsObjHandle* h, int point) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdNumSetPntIdx");
    // The class of the target is checked before the number is touched, so a wrong index changes
    // nothing.
    if (OmBinObjClassIdx(ActiveBin(), point) != kCdClsPnt3)
      return DbErrLog(kDbErrBadArg, "CdNumSetPntIdx: not a point object");
    if (!IsNum(h)) return DbErrLog(kDbErrBadArg, "CdNumSetPntIdx: not a number");
    if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
    RecW(h)->point = point;
    return 0;
  } catch (...) {
    return DbErrCaught("CdNumSetPntIdx");
  }
}

int CdNumSetSubClass(int subClass, int index) {
  try {
    ActiveSlotScope slot(0);
    if (slot.status() != 0) return 1;
    JsObjHandle h{index, nullptr, 0};
    if (!IsNum(&h)) return 1;
    RecW(&h)->subClass = subClass;
    return 0;
  } catch (...) {
    return DbErrCaught("CdNumSetSubClass");
  }
}

int CdNumRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdNumRevise");
  const int rev = head->revision;
  if (rev >= kCdNumRevision) return 0;
  // The old size is used twice, to copy the record and later to free it, so both calls must get
  // the same one.
  const int oldSize = rev <= 19 ? kSizeOld : kSize;
  void* fresh = nullptr;
  if (DbReviseBegin(head, oldSize, kSize, &fresh) != 0) return 1;
  auto* r = static_cast<JsCdNum*>(fresh);
  // Up to revision 19 the revision byte also carried the sub-class: revision 4 gives sub-class 4,
  // and revision 13 gives 3. It must be read out before DbReviseEnd overwrites the revision.
  if (rev < 10) {
    r->subClass = rev;
    r->inData = -1;
  } else if (rev <= 19) {
    r->subClass = rev - 10;
  }
  // Set for each upgraded record, whichever revision it came from.
  r->unit = -1;
  return DbReviseEnd(head, oldSize, fresh, kSize, kCdNumRevision);
}

namespace {
// Method 9: the class name.
int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdNum method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), kMsgClassName));
  return 0;
}
// Method 5: the network message to text, point, input data and dimension,
// stopping at the first non-zero answer; the label conversion (49) travels
// with its third word cleared. Links below 1 are skipped.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdNum method 5");
  // A copy, so the loop does not depend on the record staying in place while the linked objects
  // handle the message.
  const JsCdNum r = *Rec(h);
  // Puts the caller's word back on each return, including the early one inside the loop.
  JkValueRestore<uintptr_t> third(&msg->arg2, msg->arg2);
  if (msg->method == kOmMethodCvtLbl) msg->arg2 = 0;
  for (const int32_t link : {r.text, r.point, r.inData, r.dim}) {
    if (link < 1) continue;
    if (const int st = OmNetMsgIdx(link, msg); st != 0) return st;
  }
  return 0;
}

// Method 8: passed to the text object; answers 0.
int ToText(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdNum method 8");
  const int32_t text = Rec(h)->text;
  // The text's own answer is dropped, so a failure there does not reach the sender.
  if (text >= 1) OmDocObjMsgIdx(JgOm, ActiveBin(), text, msg);
  return 0;
}

// Method 16: with the request's flag set, to the input data, the point and
// the text in this order; 1 at the first failure.
int UpdName(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdNum method 16");
  if (msg->flag == 0) return 0;
  const JsCdNum r = *Rec(h);
  // The input data gets the message in its network form, the point and text as plain object
  // messages.
  if (r.inData >= 1 && OmNetMsgIdx(r.inData, msg) != 0) return 1;
  for (const int32_t link : {r.point, r.text})
    if (link >= 1 && OmDocObjMsgIdx(JgOm, ActiveBin(), link, msg) != 0) return 1;
  return 0;
}

// Method 38: with an output (arg2, three words) the input data and two zero
// words; without, the input-data link is deleted.
int Data(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdNum method 38");
  if (auto* out = reinterpret_cast<int32_t*>(msg->arg2)) {
    out[0] = Rec(h)->inData;
    out[1] = 0;
    out[2] = 0;
    return 0;
  }
  const int32_t inData = Rec(h)->inData;
  // No input data counts as success, and the number is not touched.
  if (inData <= 0) return 0;
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
  // The link is cleared only after the deletion succeeds, so a failure leaves it in place.
  if (OmDocNetDelIdx(JgOm, ActiveBin(), inData) != 0) return 1;
  RecW(h)->inData = -1;
  return 0;
}

// Method 95: detach the number from what it holds: text and point links
// deleted, reference cleared, input data deleted, label deleted.
int Detach(JsObjHandle* h, JsObjMsg*) {
  if (!h || !IsNum(h)) return 1;
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
  // Taken after the touch; the deletions below work from these saved links, not from a record that
  // may move.
  const JsCdNum r = *Rec(h);
  for (const int32_t link : {r.text, r.point})
    if (link >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), link);
  if (OmUpdHandle(h) != 0) return 1;
  JsCdNum* w = RecW(h);
  // Only a link that was deleted becomes -1; a stored 0 stays 0.
  w->text = r.text >= 1 ? -1 : r.text;
  w->point = r.point >= 1 ? -1 : r.point;
  w->ref = -1;
  w->refParam = 0;
  if (r.inData >= 1) {
    OmDocObjDelIdx(JgOm, ActiveBin(), r.inData);
    // Another deletion has just run, so the handle is refreshed again before the write.
    if (OmUpdHandle(h) != 0) return 1;
    RecW(h)->inData = -1;
  }
  OmLblDel(h);
  return 0;
}
}  // namespace

void CdNumClassSetup() {
  // Registers the upgrade with the revision and size it leads to; kSize must remain what
  // CdNumRevise produces.
  OmReviseSet(kCdNumClass, CdNumRevise, kCdNumRevision, kSize);
  OmMethodSet(kCdNumClass, kOmMethodSize, StoredSize);
  OmMethodSet(kCdNumClass, kOmMethodVar, Var);
  OmMethodSet(kCdNumClass, kOmMethodClassName, ClassName);
  OmMethodSet(kCdNumClass, kOmMethodNetMsg, Net);
  OmMethodSet(kCdNumClass, kOmMethodOwnerMsg, ToText);
  OmMethodSet(kCdNumClass, kOmMethodUpdName, UpdName);
  OmMethodSet(kCdNumClass, kOmMethodData, Data);
  OmMethodSet(kCdNumClass, kOmMethodUnlink, Detach);
}
