// The calculation attribute (class 199): its making, the reads and writes of
// its property block, flags, text, user values and configured items, its
// revisions and its message handlers.
#include "part/CdCalcAttr.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "access/DbRevise.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMsg.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartState.h"
#include "settings/CdPrt.h"

namespace {

using R = JsCdCalcAttr;
// Serves twice: as the answer to the class name method and as the heading of the dump.
constexpr int kMsgClassName = 2444;
constexpr int kMsgText = 2383;
// Dump lines: the block offset of a double and its label.
struct DumpLine {
  int offset;  // bytes into the property block
  int label;   // message number
};
// Printed in this order, not in block order: the double at byte 16, which is value[2], comes
// first. The user-settable values at bytes 48, 56 and 64 are not in the list, so the dump leaves
// them out.
constexpr DumpLine kDumpLines[] = {{16, 1242},  {0, 1330},  {8, 1331},  {96, 1105}, {104, 1106},
                                   {112, 1107}, {24, 2446}, {32, 2447}, {40, 2448}};
// The user-settable values: their place among the doubles and user bit.
constexpr int kUsrFirst = 8, kUsrSecond = 6, kUsrThird = 7;  // block offsets 64, 48, 56
// These bits follow the argument order of CdCalcAttrSetUsrData, not the places in the block: bit 1
// belongs to value[8], bit 2 to value[6] and bit 4 to value[7].
constexpr int32_t kUsrBitFirst = 1, kUsrBitSecond = 2, kUsrBitThird = 4;
// Revision 0 kept the block at 48.
constexpr int kRev0Block = 48;

// The configured bit of an item, and its user bit, 0 for another item.
uint8_t CfgBit(int item) {
  // The 0 for an unknown item is what makes Cfg change nothing and CdAtCalItemIsCfg answer 0.
  switch (item) {
    case 25: return kCdCalcCfgArea;
    case 26: return kCdCalcCfgVolume;
    case 27: return kCdCalcCfgMass;
    case 28: return kCdCalcCfgLength;
    case 29: return kCdCalcCfgWidth;
    case 30: return kCdCalcCfgHeight;
    default: return 0;
  }
}
int32_t UserBit(int item) {
  // The bits do not rise with the item number: item 27 has bit 1, while 25 and 26 have 2 and 4.
  // Bits 8, 16 and 32 are not set by CdCalcAttrSetUsrData; they come in only with a whole property
  // block.
  switch (item) {
    case 27: return kUsrBitFirst;
    case 25: return kUsrBitSecond;
    case 26: return kUsrBitThird;
    case 28: return 8;
    case 29: return 16;
    case 30: return 32;
    default: return 0;
  }
}

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
// Checks nothing, so the handle must already have its object and record loaded. Fetch the pointer
// again after a touch or a handle update instead of keeping an older one.
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// The record of a live class-199 object of full size, else null (a wrong
// class reported); touch: after the change mark (a refused mark: null).
R* Checked(JsObjHandle* h, const char* op, bool touch = false) {
  if (!h) {
    DbErrLog(kDbErrNullArg, op);
    return nullptr;
  }
  const int st = touch ? OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdCalcAttrClass)
                       : OmBinObjClassErr(ActiveBin(), h, kCdCalcAttrClass);
  if (st != 0) return nullptr;
  // A record shorter than the current layout is refused here, so callers can use every field of R
  // without a size test of their own.
  if (!h->obj || !h->obj->record || h->obj->size < kCdCalcAttrRecBytes) {
    DbErrLog(kDbErrBadArg, op);
    return nullptr;
  }
  return Rec(h);
}
R* Touched(JsObjHandle* h, const char* op) { return Checked(h, op, true); }

// Empty text counts as blank. The cast is needed because isspace is undefined for negative char
// values.
bool Blank(const char* text) {
  for (; *text; ++text)
    if (!std::isspace(static_cast<unsigned char>(*text))) return false;
  return true;
}

// Registered without Guarded: it takes an int pointer instead of a message, and it must also
// answer for revision 0 objects, whose size differs.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdCalcAttr method 0");
  *size = h->obj->revision == 0 ? kCdCalcAttrRec0Bytes : kCdCalcAttrRecBytes;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClassName));
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // Works on a copy, so the values printed do not depend on the record staying in place during the
  // print calls.
  const R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  const auto* block = reinterpret_cast<const uint8_t*>(&r.data);
  for (const DumpLine& l : kDumpLines) {
    double v = 0.0;
    // The copy by bytes reads a double at a byte offset without breaking the alignment and
    // aliasing rules.
    std::memcpy(&v, block + l.offset, sizeof v);
    CdPrtVal(msg, Label(l.label), v);
  }
  CdPrtIdx(msg, Label(kMsgText), r.text);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  // The change mark comes before Rec, because the three indices are then rewritten in place
  // through that pointer.
  if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
  R* r = Rec(h);
  for (int32_t* f : {&r->owner, &r->owned, &r->text})
    if (OmIdxMap(f) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetPass(JsObjHandle* h, JsObjMsg* msg) {
  // The indices are copied first because handling the message may change this record. The owner is
  // not visited, so the message does not travel back up to it.
  const R r = *Rec(h);
  for (int idx : {r.owned, r.text}) {
    if (idx < 1) continue;
    if (int st = OmNetMsgIdx(idx, msg)) return st;
  }
  return 0;
}

// Method 32: the record's name is the object's name.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  // A text in arg1 means set; without one the name is written to arg2, and with neither the call
  // does nothing and answers 0.
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
    R* r = Rec(h);
    // Clearing the whole field and copying at most its size less one keeps a closing zero, and a
    // shorter new name leaves no tail of the old one.
    std::memset(r->name, 0, sizeof(r->name));
    std::memcpy(r->name, text, strnlen(text, sizeof(r->name) - 1));
    return 0;
  }
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out) return 0;
  char text[sizeof(R::name)] = {};
  // The last byte of the zeroed buffer is never written, so the text ends properly even if the
  // stored name fills its field.
  std::memcpy(text, Rec(h)->name, sizeof(text) - 1);
  return OmNameSet(out, static_cast<const char*>(text));
}

int Owner(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdCalcAttr method 33");
  *out = JsObjHandle{Rec(h)->owner, nullptr, 0};
  return 0;
}

// Method 36: a part state is replaced by its part; a part attribute is kept.
int SetOwner(JsObjHandle* h, JsObjMsg* msg) {
  auto* owner = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!owner) return DbErrLog(kDbErrNullArg, "CdCalcAttr method 36");
  // The index is copied so that the step from state to part does not alter the caller's handle.
  int idx = owner->idx;
  if (OmBinObjClassIdx(ActiveBin(), idx) != kCdClsPartAt && CdPartGotoOriginIdx(&idx) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  // An unchanged owner returns before the touch, so the object gets no change mark for nothing.
  if (Rec(h)->owner == idx) return 0;
  if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
  Rec(h)->owner = idx;
  return 0;
}

// Passes the message on to the owner and gives back its answer; with no owner it answers 0 and
// leaves the message as it is.
int ToOwner(JsObjHandle* h, JsObjMsg* msg) {
  const int owner = Rec(h)->owner;
  if (owner < 1) return 0;
  return OmDocObjMsgIdx(JgOm, h->obj->bin, owner, msg);
}

// The handler is a template argument, so each instance is a plain function that fits the method
// table. The handlers rely on the checks here: they use msg and Rec(h) without testing them, and
// exceptions end here as an error code.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdCalcAttr handler");
  if (h->obj->size < kCdCalcAttrRecBytes) return DbErrLog(kDbErrBadArg, "CdCalcAttr handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdCalcAttr handler");
  }
}

}  // namespace

// The flags calculated and user stay 0 even when data is given, so CdCalcAttrGetData answers
// kCdCalcAttrNotCalc until CdCalcAttrSetData stores a non-zero flag. A given data must point to a
// whole property block, and a long name is cut to fit with its closing zero.
int CdCalcAttrCreate(const char* name, const void* data, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdCalcAttrCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  try {
    R r{};
    if (name) std::memcpy(r.name, name, strnlen(name, sizeof(r.name) - 1));
    r.owner = r.owned = r.text = -1;
    if (data) std::memcpy(&r.data, data, sizeof(r.data));
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdCalcAttrRecBytes;
    head.classWord = OmClassWord(kCdCalcAttrClass, kCdCalcAttrRev);
    return OmDocObjAdd(JgOm, ActiveBin(), &head, out) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdCalcAttrCreate");
  }
}

// Flags and text are delivered before the not-calculated test, so they are valid with
// kCdCalcAttrNotCalc too, while data is then left untouched. Any of the output pointers may be
// null.
int CdCalcAttrGetData(JsObjHandle* h, void* data, int* calculated, int* user, char* text, int size) {
  try {
    const R* r = Checked(h, "CdCalcAttrGetData");
    if (!r) return 1;
    const R c = *r;
    if (calculated) *calculated = c.calculated;
    if (user) *user = c.user;
    if (text && size > 0) {
      int idx = c.text;
      // A missing or unreadable text gives an empty string and is not a failure of the call.
      if (idx < 1 || OmDocObjInqString2(JgOm, ActiveBin(), &idx, size, text) != 0) text[0] = 0;
    }
    if (c.calculated == 0 && c.user == 0) return kCdCalcAttrNotCalc;
    if (data) std::memcpy(data, &c.data, sizeof(c.data));
    return 0;
  } catch (...) {
    return DbErrCaught("CdCalcAttrGetData");
  }
}

// A null text keeps the stored one, a blank text deletes its object, and any other text changes
// that object or makes a new one. A null data keeps the property block, but both flags are always
// overwritten.
int CdCalcAttrSetData(JsObjHandle* h, const void* data, int calculated, int user, const char* text) {
  try {
    R* r = Touched(h, "CdCalcAttrSetData");
    if (!r) return 1;
    // The text first: when its object cannot be made nothing is written.
    if (text && !Blank(text)) {
      // The class is tested as well as the index, so an index that does not lead to a string
      // object gets a new string instead of a change to a foreign object.
      if (r->text >= 1 && OmBinObjClassIdx(ActiveBin(), r->text) == kOmClassString) {
        if (OmDocStringMod(JgOm, ActiveBin(), r->text, text) != 0) return 1;
      } else {
        int made = -1;
        if (OmDocStringCreate(JgOm, ActiveBin(), text, kCdCalcAttrTextVersion, &made) != 0 || made < 1) return 1;
        if (OmUpdHandle(h) != 0) return 1;
        Rec(h)->text = made;
      }
    } else if (text && r->text >= 1) {
      const int old = r->text;
      // The index is cleared only after the deletion succeeded, so a failed deletion leaves the
      // record still pointing at its text.
      if (OmDocNetDelIdx(JgOm, ActiveBin(), old) != 0) return 1;
      if (OmUpdHandle(h) != 0) return 1;
      Rec(h)->text = -1;
    }
    // The text calls above may leave the first pointer out of date, so the handle is updated and
    // the record fetched again before the flags and block are written.
    if (OmUpdHandle(h) != 0) return 1;
    r = Rec(h);
    r->calculated = calculated;
    r->user = user;
    if (data) std::memcpy(&r->data, data, sizeof(r->data));
    return 0;
  } catch (...) {
    return DbErrCaught("CdCalcAttrSetData");
  }
}

// A null pointer leaves its value and bit alone, and no bit is ever cleared here. With only v2
// given as 3.5, value[6] becomes 3.5 and bit 2 is set, so CdAtCalItemIsCfg reports item 25 as a
// user value. The record's user flag is not changed.
int CdCalcAttrSetUsrData(JsObjHandle* h, const double* v1, const double* v2, const double* v3) {
  R* r = Touched(h, "CdCalcAttrSetUsrData");
  if (!r) return 1;
  const struct {
    const double* v;
    int at;
    int32_t bit;
  } values[] = {{v1, kUsrFirst, kUsrBitFirst}, {v2, kUsrSecond, kUsrBitSecond}, {v3, kUsrThird, kUsrBitThird}};
  for (const auto& u : values) {
    if (!u.v) continue;
    r->data.value[u.at] = *u.v;
    r->data.userBits |= u.bit;
  }
  return 0;
}

namespace {
// Sets (on) or clears the configured bit of item.
int Cfg(JsObjHandle* h, int item, bool on, const char* op) {
  const uint8_t bit = CfgBit(item);
  // The object is checked before the item, so a wrong object fails even for an unknown item. An
  // unknown item on a good object answers 0 without a change mark.
  if (!Checked(h, op)) return 1;
  if (bit == 0) return 0;
  R* r = Touched(h, op);
  if (!r) return 1;
  r->cfgBits = on ? static_cast<uint8_t>(r->cfgBits | bit) : static_cast<uint8_t>(r->cfgBits & ~bit);
  return 0;
}
}  // namespace

int CdAtCalItemCfg(JsObjHandle* h, int item) { return Cfg(h, item, true, "CdAtCalItemCfg"); }
int CdAtCalItemUnCfg(JsObjHandle* h, int item) { return Cfg(h, item, false, "CdAtCalItemUnCfg"); }

int CdAtCalItemUnCfgAll(JsObjHandle* h) {
  R* r = Touched(h, "CdAtCalItemUnCfgAll");
  if (!r) return 1;
  // Clears only the bits in kCdCalcCfgAll; other bits of the byte and the user bits keep their
  // state.
  r->cfgBits = static_cast<uint8_t>(r->cfgBits & ~kCdCalcCfgAll);
  return 0;
}

// The answer is yes or no, not a status: an unusable object gives 0, just like an item that is not
// configured. *user is independent of it and can be 1 when the answer is 0.
int CdAtCalItemIsCfg(JsObjHandle* h, int item, int* user) {
  if (user) *user = 0;
  const uint8_t bit = CfgBit(item);
  if (bit == 0 || !h) return 0;
  // The class is compared by index rather than through Checked, which would report a wrong class
  // as an error.
  if (OmBinObjClassIdx(ActiveBin(), h->idx) != kCdCalcAttrClass || OmUpdHandle(h) != 0 ||
      h->obj->size < kCdCalcAttrRecBytes)
    return 0;
  const R* r = Rec(h);
  if (user) *user = (r->data.userBits & UserBit(item)) != 0 ? 1 : 0;
  return (r->cfgBits & bit) != 0 ? 1 : 0;
}

int CdCalcAttrRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdCalcAttrRevise");
  const int rev = head->revision;
  // An object already at the current revision is left alone, so calling this again is harmless.
  if (rev >= kCdCalcAttrRev) return 0;
  const int oldSize = rev == 0 ? kCdCalcAttrRec0Bytes : kCdCalcAttrRecBytes;
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdCalcAttrRevise: short record");
  try {
    // The old bytes are set aside before the new record is begun, since the revision 0 block is
    // then copied from byte 48 to its place in the current layout.
    uint8_t old[kCdCalcAttrRecBytes] = {};
    std::memcpy(old, head->record, static_cast<size_t>(oldSize));
    void* rec = nullptr;
    if (DbReviseBegin(head, oldSize, kCdCalcAttrRecBytes, &rec) != 0) return 1;
    R* r = static_cast<R*>(rec);
    if (rev == 0) {
      std::memcpy(&r->data, old + kRev0Block, sizeof(r->data));
      r->owned = -1;
      r->unused52 = 0;
      r->cfgBits = 0;
      std::memset(r->unused57, 0, sizeof(r->unused57));
    }
    // Applies to every older revision, not only 0: the upgraded attribute starts without a text
    // object.
    r->text = -1;
    return DbReviseEnd(head, oldSize, rec, kCdCalcAttrRecBytes, kCdCalcAttrRev);
  } catch (...) {
    return DbErrCaught("CdCalcAttrRevise");
  }
}

// Makes an attribute without a name; *index is -1 on failure, so it never holds a stale number.
int CalcAttrNew(const void* data, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CalcAttrNew");
  JsObjHandle h{-1, nullptr, 0};
  const int st = CdCalcAttrCreate(nullptr, data, &h);
  *index = st == 0 ? h.idx : -1;
  return st;
}

int CalcAttrGet(int index, void* data, int* calculated, int* user, uint8_t* text, int size) {
  JsObjHandle h{index, nullptr, 0};
  return CdCalcAttrGetData(&h, data, calculated, user, reinterpret_cast<char*>(text), size > 1 ? 1 : size);
}

int CalcAttrSet(int index, const void* data, int a1, int a2, int) {
  JsObjHandle h{index, nullptr, 0};
  // The null text keeps whatever text the attribute already has.
  return CdCalcAttrSetData(&h, data, a1, a2, nullptr);
}

// Ties the handlers to the class number, together with the revision and record size that
// CdCalcAttrRevise brings older objects up to.
void CdCalcAttrClassSetup() {
  constexpr int c = kCdCalcAttrClass;
  OmReviseSet(c, CdCalcAttrRevise, kCdCalcAttrRev, kCdCalcAttrRecBytes);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetPass>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassName>);
  OmMethodSet(c, kOmMethodName, Guarded<Name>);
  OmMethodSet(c, kOmMethodParent, Guarded<Owner>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<SetOwner>);
  OmMethodSet(c, kOmMethodLastMod, Guarded<ToOwner>);
}
