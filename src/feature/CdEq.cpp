// Equations (class 120): creation, the name, expression and limits, the
// per-configuration data of message 125, the record's reader and writer and
// the class handlers.
#include "feature/CdEq.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "access/CdCfgDataMsg.h"
#include "feature/CdCfgKeyItem.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "feature/CdEqCfg.h"
#include "feature/CdEqInt.h"
#include "feature/CdVar.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Eq;

namespace Halvern::Tarvo::Db::Eq {

// Gives -1 for an object that is not an equation as well as for one without items, so callers need
// only test for 1 or more.
int CfgItemOf(JsObjHandle* eq, int id) {
  const JsCdEq* r = RecOf<JsCdEq>(eq, kCdEqClass, true);
  return r && r->cfgGroup >= 1 ? CdObjCfgItemFind(r->cfgGroup, id) : -1;
}

// Updates the item kept for the id, or makes one and joins it to the equation's group. A missing
// item with create false is success with nothing written.
int PutCfgItem(JsObjHandle* h, int id, double value, const char* expr, bool create) {
  const int found = CfgItemOf(h, id);
  if (found >= 1) return CdEqCfgItemSet(found, value, expr, -1);
  if (!create) return 0;
  JsObjHandle made{-1, nullptr, 0};
  if (CdEqCfgItemCreate(id, value, expr, &made) != 0) return 1;
  // The equation is touched before its group is changed. For a first item the group number goes in
  // as -1, and the add hands back the number to store.
  JsCdEq* w = TouchOf<JsCdEq>(h, kCdEqClass);
  int group = w ? w->cfgGroup : -1;
  // The record is fetched again after the add, because the pointer from the touch may no longer be
  // good by then.
  if (!w || OmDocGrpAddTo(JgOm, ActiveBin(), h, &made, &group) != 0 || !(w = RecOf<JsCdEq>(h, kCdEqClass, true))) {
    // An item that did not get into the group would belong to nobody, so it is deleted.
    OmDocNetDelIdx(JgOm, ActiveBin(), made.idx, 0);
    return 1;
  }
  w->cfgGroup = group;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Eq

namespace {

using R = JsCdEq;
constexpr int kSize = static_cast<int>(sizeof(R));

// Looks the record up through the handle at each call. Handlers call it again after a touch, which
// may move the record, and do not keep an older pointer.
R* Stored(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// The value as the text of a constant expression.
void NumberText(double v, char* out, int size) { JkSprintf(out, size, "%.15g", v); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // The record takes 1088 bytes, so the copy is put on the heap and not on the stack.
  const auto r = std::make_unique<R>(*Stored(h));
  CdPrtClass(msg, "Equation", h->idx);
  CdPrtText(msg, "name", DbFieldText(r->name).c_str());
  CdPrtText(msg, "expression", DbFieldText(r->expr).c_str());
  // The value and the two limits are printed only when their bits are set, since the numbers mean
  // nothing otherwise.
  if (r->flags & kCdEqValKnown) CdPrtVal(msg, "value", r->value);
  if (r->flags & kCdEqHasLower) CdPrtVal(msg, "lower limit", r->lower);
  if (r->flags & kCdEqHasUpper) CdPrtVal(msg, "upper limit", r->upper);
  CdPrtIdx(msg, "configuration items", r->cfgGroup);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  R* w = TouchOf<R>(h, kCdEqClass);
  if (!w) return 1;
  return OmIdxMap1(&w->cfgGroup) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) { return GroupNetMsg(Stored(h)->cfgGroup, msg); }

// A new name (argument 1) is stored after the mark; without one the name
// object of argument 2 takes the record's.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  // Argument 1 decides: when it is given the call is a write, and argument 2 is not looked at.
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    R* w = TouchOf<R>(h, kCdEqClass);
    if (!w) return 1;
    JkStrCpy(w->name, text, kCdEqNameSize);
    return 0;
  }
  if (auto* name = reinterpret_cast<JsOmName*>(msg->arg2)) return OmNameSet(name, Stored(h)->name);
  return 0;
}

int ItemOf(JsObjHandle* h, int id) { return CfgItemOf(h, id); }
int PutItem(JsObjHandle* h, int id, double value, const char* expr, bool create) {
  return PutCfgItem(h, id, value, expr, create);
}

// The item's value and expression (its text, else the value's text).
int ReadItem(int item, double* value, char* expr) {
  const char* text = nullptr;
  if (CdEqCfgItemGet(item, value, &text, nullptr) != 0) return 1;
  // An item with value 2.5 and no text gives the expression "2.5", so the caller receives an
  // expression in either case.
  if (text && *text)
    JkStrCpy(expr, text, kCdEqExpSize);
  else
    NumberText(*value, expr, kCdEqExpSize);
  return 0;
}

// Removes the item of one id and keeps the group number good. No item for the id is success, and
// the equation is then not touched.
int DeleteItem(JsObjHandle* h, int id) {
  const int found = ItemOf(h, id);
  if (found < 1) return 0;
  const int group = Stored(h)->cfgGroup;
  int next = group;
  // The group is named by its first member, so removing that one needs a new name. With items 40,
  // 41 and 42, deleting 40 makes the group 41, while deleting 41 leaves it at 40.
  if (found == group) {
    JsObjHandle f{found, nullptr, 0};
    if (OmUpdHandle(&f) != 0) return 1;
    // Read before the deletion, while the item still exists. A missing successor, or one that is
    // the item itself, means it was the last, and the group becomes -1.
    next = f.obj->grpNext >= 1 && f.obj->grpNext != found ? f.obj->grpNext : -1;
  }
  // The touch comes before the deletion, so if the equation cannot be changed its item is still
  // there.
  if (!TouchOf<R>(h, kCdEqClass) || OmDocNetDelIdx(JgOm, ActiveBin(), found, 0) != 0) return 1;
  Stored(h)->cfgGroup = next;
  return 0;
}

int DropAll(JsObjHandle* h) {
  int group = Stored(h)->cfgGroup;
  // Without items the equation is left untouched and so is not marked changed.
  if (group < 1) return 0;
  if (!TouchOf<R>(h, kCdEqClass) || OmDocNetDelIdx(JgOm, ActiveBin(), &group, 0) != 0) return 1;
  Stored(h)->cfgGroup = -1;
  return 0;
}

// Message 125: the equation's expression and value kept per part-state id.
int CfgData(JsObjHandle* h, JsObjMsg* msg) {
  const auto* m = reinterpret_cast<const JsCfgDataMsg*>(msg->arg1);
  if (!m) return DbErrLog(kDbErrNullArg, "CdEq method 125");
  // PutItem touches the equation and may move its record, so the value and expression handed to it
  // come from this copy.
  auto live = std::make_unique<R>(*Stored(h));
  // The 1024-byte expression buffer is on the heap, like the record copy beside it.
  auto expr = std::make_unique<char[]>(kCdEqExpSize);
  double value = 0.0;
  switch (m->op) {
    case kCfgDataOpDelete: return DeleteItem(h, m->idA);
    // Saving makes the item when the id has none; a copy does so only when the message asks for
    // it.
    case kCfgDataOpSave: return PutItem(h, m->idA, live->value, live->expr, true);
    case kCfgDataOpLoad: {
      const int found = ItemOf(h, m->idA);
      // Nothing saved for this id leaves the equation with its present expression and value, and
      // that counts as success.
      if (found < 1) return 0;
      // The item is read completely before the equation is touched, so a failed read changes
      // nothing.
      if (ReadItem(found, &value, expr.get()) != 0) return 1;
      R* w = TouchOf<R>(h, kCdEqClass);
      if (!w) return 1;
      JkStrCpy(w->expr, expr.get(), kCdEqExpSize);
      w->value = value;
      return 0;
    }
    case kCfgDataOpCopy: {
      // The source is the equation itself here, and idA is not used. Otherwise the item of idA is
      // read and written to idB: with 3 and 7, the data of state 3 goes to state 7.
      if (m->useCurrent) return PutItem(h, m->idB, live->value, live->expr, m->create != 0);
      const int found = ItemOf(h, m->idA);
      // A source state without data leaves the target as it is, with status 0.
      if (found < 1) return 0;
      if (ReadItem(found, &value, expr.get()) != 0) return 1;
      return PutItem(h, m->idB, value, expr.get(), m->create != 0);
    }
    case kCfgDataOpDropAll: return DropAll(h);
    // Operations not listed here are accepted and ignored.
    default: return 0;
  }
}

// The items are handed over as a group, in the first list; an equation owns no single objects.
int Delete(JsObjHandle* h, JsObjMsg*) { return DeleteOwned(h, {Stored(h)->cfgGroup}, {}); }

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Handler(h, msg, kSize, "CdEq handler", F);
}

// The search is bounded by the field size, so a text without a terminator is found out without
// reading past its field.
bool Terminated(const char* s, int size) { return std::memchr(s, 0, static_cast<size_t>(size)) != nullptr; }

// A stored record the class can take: its texts end within their fields,
// it has a name, the limits are in order and the item group is an index.
bool Valid(const R& r) {
  const bool texts = Terminated(r.name, kCdEqNameSize) && Terminated(r.expr, kCdEqExpSize) && r.name[0];
  // The order is checked only when both limits hold, since the number of an unset limit may be
  // anything. Equal limits are allowed.
  const bool limits = !(r.flags & kCdEqHasLower) || !(r.flags & kCdEqHasUpper) || r.lower <= r.upper;
  // The known bits are 1, 2 and 4. Flags of 5 pass, while 8 has a bit outside them and is refused.
  const bool known = (r.flags & ~(kCdEqHasLower | kCdEqHasUpper | kCdEqValKnown)) == 0;
  // An item group is 1 or more, or -1 for none; 0 is refused, which is why CdEqCreate sets the
  // field to -1.
  return texts && limits && known && (r.cfgGroup >= 1 || r.cfgGroup == -1);
}

// The order of the calls is the stored form, for reading and writing alike. Both texts are given
// their full field sizes, which Valid uses again for its terminator checks.
int Io(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  return RecordIo<R>(
      "CdEqIo: damaged record", ctx, head, outRec, outSize, outEnc,
      [](JsOmEncoder* e, R* r) {
        OmIoString(e, r->name, kCdEqNameSize);
        OmIoString(e, r->expr, kCdEqExpSize);
        OmIoDouble(e, &r->value);
        OmIoDouble(e, &r->lower);
        OmIoDouble(e, &r->upper);
        OmIoInt(e, &r->cfgGroup);
        OmIoChar(e, &r->flags);
      },
      [](const R& r) { return Valid(r); });
}

}  // namespace

int CdEqCreate(const char* name, const char* expr, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdEqCreate");
  *index = -1;
  // An unnamed equation is refused here because Valid would refuse its record later.
  if (!name || !*name) return DbErrLog(kDbErrBadArg, "CdEqCreate: no name");
  try {
    // Starts with all bytes 0, so no limit holds and the value is not marked as known.
    auto r = std::make_unique<R>();
    JkStrCpy(r->name, name, kCdEqNameSize);
    JkStrCpy(r->expr, expr ? expr : "", kCdEqExpSize);
    r->cfgGroup = -1;
    return AddRecord(r.get(), kSize, kCdEqClass, index);
  } catch (...) {
    return DbErrCaught("CdEqCreate");
  }
}

int CdEqGetData(int equation, char* name, double* value) {
  JsObjHandle h{equation, nullptr, 0};
  const R* r = RecOf<R>(&h, kCdEqClass, false);
  if (!r) return 1;
  // All 32 bytes are copied, whatever the length of the name, so the buffer must have room for the
  // whole field.
  if (name) std::memcpy(name, r->name, kCdEqNameSize);
  if (!value) return 0;
  *value = r->value;
  // Evaluated into a separate variable, so a failed evaluation cannot disturb the stored value
  // already given to the caller.
  double v = 0.0;
  if (CdEqGetVal(&h, &v) == 0) *value = v;
  return 0;
}

int CdEqGetExp(JsObjHandle* eq, char* buf, int size) {
  if (!buf || size < 1) return DbErrLog(kDbErrNullArg, "CdEqGetExp");
  // Emptied before the class check, so the caller has a terminated string even when 1 is returned.
  buf[0] = '\0';
  const R* r = RecOf<R>(eq, kCdEqClass, false);
  if (!r) return 1;
  JkStrCpy(buf, r->expr, size);
  return 0;
}

int CdEqSetExp(JsObjHandle* eq, const char* expr) {
  if (!expr) return DbErrLog(kDbErrNullArg, "CdEqSetExp");
  // A text of 1023 bytes fits with its terminator. One of 1024 is refused, since cutting an
  // expression could change its meaning.
  if (std::strlen(expr) >= static_cast<size_t>(kCdEqExpSize)) return DbErrLog(kDbErrBadArg, "CdEqSetExp: too long");
  try {
    const std::string text(expr);  // expr may lie in the record the touch moves
    R* w = TouchOf<R>(eq, kCdEqClass);
    if (!w) return 1;
    JkStrCpy(w->expr, text.c_str(), kCdEqExpSize);
    // Clears only the known bit, as the stored value belongs to the old expression. Flags of 7
    // become 3, so both limits stay in force.
    w->flags = static_cast<uint8_t>(w->flags & ~kCdEqValKnown);
    return 0;
  } catch (...) {
    return DbErrCaught("CdEqSetExp");
  }
}

int CdEqSetLimits(JsObjHandle* eq, int which, double lower, double upper) {
  // Checked only when both limits are asked for, and before the touch, so a refused call leaves
  // the equation as it was.
  if ((which & kCdEqHasLower) && (which & kCdEqHasUpper) && lower > upper)
    return DbErrLog(kDbErrBadArg, "CdEqSetLimits: lower above upper");
  if (which & ~(kCdEqHasLower | kCdEqHasUpper)) return DbErrLog(kDbErrBadArg, "CdEqSetLimits: which");
  R* w = TouchOf<R>(eq, kCdEqClass);
  if (!w) return 1;
  // Replaces both limit bits and keeps the known bit. With flags 7 and which 1 the result is 5:
  // the upper limit no longer holds. A which of 0 lifts both.
  w->flags = static_cast<uint8_t>((w->flags & kCdEqValKnown) | which);
  // Both numbers are stored whatever which says, so readers must test the flag before using
  // either.
  w->lower = lower;
  w->upper = upper;
  return 0;
}

void CdEqClassSetup() {
  constexpr int c = kCdEqClass;
  OmReviseSet(c, ReviseNone, kCdEqRevision, kSize);
  // Reading and writing go through Io, which applies Valid; the record methods below work on
  // records already in the bin.
  OmIoSet(c, Io);
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetMsg>);
  OmMethodSet(c, kOmMethodDelete, Guarded<Delete>);
  OmMethodSet(c, kOmMethodName, Guarded<Name>);
  OmMethodSet(c, kOmMethodCfgRequest, Guarded<CfgData>);
}
