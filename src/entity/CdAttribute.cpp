// Attribute objects (class 103), named surface attributes (class 108) and
// empty shape objects (class 41).
#include "entity/CdAttribute.h"

#include <cstdio>
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "feature/CdObjGeneric.h"
#include "input/JkInp.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

constexpr int kSatSize = static_cast<int>(sizeof(JsCdSat));
constexpr int kSfatSize = static_cast<int>(sizeof(JsCdSfat));
constexpr int kNeverRevised = 255;
constexpr uint8_t kKindHoleRef = 16;  // the integer names another object
constexpr int kMsgSat = 232;          // "Attribute"
constexpr int kMsgSfat = 254;         // "Surface attribute"
constexpr long kChainMax = 1L << 24;  // no chain is longer than a bin

// The owner's attribute of exactly that kind (the manager's own removal
// takes kind 0 for "any kind", and 0 is a kind of its own here).
int DelKind(int owner, uint8_t kind) {
  JsObjHandle o{owner, nullptr, 0};
  JsObjHandle a{-1, nullptr, 0};
  if (OmBinObjGetInhSub(ActiveBin(), &o, kCdSatClass, kind, &a) != 0) return 1;
  // No such attribute counts as success, so Replace can call this whether or not the target has
  // one.
  if (a.idx < 1) return 0;
  return OmDocNetDel(JgOm, ActiveBin(), &a);
}

// Replaces target's attribute of that kind with one made from src; when
// the new one cannot be made, target's old one is made again.
int Replace(int target, uint8_t kind, JsCdSat* src) {
  JsCdSat old{};
  // The old record is copied out before the deletion, because it is the only source for making the
  // attribute again. had is 0 when one was found, -1 when there was none and 1 when the read
  // failed, which stops here with nothing removed.
  const int had = CdSatGet(target, kind, &old);
  if (had == 1) return 1;
  if (DelKind(target, kind) != 0) return 1;
  int idx = -1;
  if (CdSatCreate(target, kind, src, &idx) == 0) return 0;
  if (had == 0) CdSatCreate(target, kind, &old, &idx);
  return 1;
}

// Only the integer of kind 16 names an object; the label follows with the
// labels of the feature code.
int SatRemap(JsObjHandle* h, JsObjMsg* msg) {
  // The header's revision byte holds the kind. For other kinds the integer is a plain number and
  // must not go through the index map.
  if (h->obj->revision == kKindHoleRef) {
    if (Touch(h) != 0) return 1;
    if (OmIdxMap1(&Rec<JsCdSat>(h)->integer) != 0) return 1;
  }
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int SatName(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgSat); }

// The heading, then the name, the value and the integer on one line.
int SatDump(JsObjHandle* h, JsObjMsg* msg) {
  const JsCdSat r = *Rec<JsCdSat>(h);
  CdPrtIdxVal(msg, h);
  OmIndent(msg);
  // The precision limits the print to the field's 20 bytes, even when a stored name has no
  // terminating zero.
  std::fprintf(DumpFile(msg), "%.*s, %g, %d\n", static_cast<int>(sizeof(r.name)), r.name, r.value, r.integer);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int SfatDump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtIdxVal(msg, h);
  return DumpInherited(h, msg);
}

int SfatClassName(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgSfat); }

// A new name (argument 1) is stored after the mark; without one the name
// object of argument 2 takes the record's.
int SfatName(JsObjHandle* h, JsObjMsg* msg) {
  // Argument 1 takes precedence when both are given; 32 is the size of the record's name field.
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    if (OmDocObjTouch(JgOm, h->obj->bin, h) == 0) JkStrCpy(Rec<JsCdSfat>(h)->name, text, 32);
    return 0;
  }
  if (auto* name = reinterpret_cast<JsOmName*>(msg->arg2)) OmNameSet(name, Rec<JsCdSfat>(h)->name);
  return 0;
}

// Gives null for a wrong class, a missing record or one shorter than 81 bytes. The pointer leads
// into the object's own record, so callers copy from it at once instead of keeping it.
JsCdSfat* Sfat(JsObjHandle* h) {
  if (OmBinObjClassErr(ActiveBin(), h, kCdSfatClass) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < kSfatSize) return nullptr;
  return Rec<JsCdSfat>(h);
}

}  // namespace

int CdSatCreate(int owner, uint8_t kind, JsCdSat* src, int* index) {
  if (!src || !index) return DbErrLog(kDbErrNullArg, "CdSatCreate");
  try {
    // A name that fills all 20 bytes has no end for the string copy to find. Its last character is
    // overwritten in the caller's record, leaving 19, which is why src is not const.
    if (std::memchr(src->name, '\0', sizeof(src->name)) == nullptr) src->name[19] = '\0';
    // Fields are copied one by one into a zeroed record, so the padding bytes stored with it are
    // zero and not the caller's leftovers.
    JsCdSat r{};
    JkStrCpy(r.name, src->name, sizeof(r.name));
    r.value = src->value;
    r.integer = src->integer;
    *index = -1;
    if (AddRecord(kCdSatClass, kind, &r, kSatSize, index) != 0) return 1;
    JsObjHandle o{owner, nullptr, 0};
    // The object must exist before it can be attached. If attaching fails it is deleted, so that
    // no attribute without an owner stays in the bin.
    if (OmDocObjAddInh(JgOm, ActiveBin(), &o, index) != 0) {
      OmDocObjDelIdx(JgOm, ActiveBin(), *index);
      *index = -1;
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdSatCreate");
  }
}

int CdSatDel(int owner, uint8_t kind) {
  try {
    return DelKind(owner, kind);
  } catch (...) {
    return DbErrCaught("CdSatDel");
  }
}

int CdSatGet(int owner, uint8_t kind, JsCdSat* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdSatGet");
  try {
    JsObjHandle o{owner, nullptr, 0};
    JsObjHandle a{-1, nullptr, 0};
    if (OmBinObjGetInhSub(ActiveBin(), &o, kCdSatClass, kind, &a) != 0) return 1;
    if (a.idx < 1) return -1;
    // The search answers with an index; the handle is brought up to date and the record's size
    // checked before 40 bytes are copied from it.
    if (OmUpdHandleErr(&a) != 0 || !a.obj->record || a.obj->size < kSatSize) return 1;
    std::memcpy(out, a.obj->record, sizeof(*out));
    return 0;
  } catch (...) {
    return DbErrCaught("CdSatGet");
  }
}

int CdSatSet(int owner, uint8_t kind, JsCdSat* src) {
  if (!src) return DbErrLog(kDbErrNullArg, "CdSatSet");
  try {
    return Replace(owner, kind, src);
  } catch (...) {
    return DbErrCaught("CdSatSet");
  }
}

// The result is a status, not a yes or no: 0 means the copying is done. Copies already made stay
// on target when a later one fails, and if source holds two attributes of one kind, the one met
// last remains.
int CdObjOwnerChainHas(int source, int target) {
  // Replacing an object's attributes from its own chain would delete and remake links of the chain
  // being walked.
  if (source == target) return 0;
  try {
    JsObjHandle cur{source, nullptr, 0};
    if (OmUpdHandle_NoSwap(&cur) != 0) return 1;
    // The step limit of 16777216 turns a chain that loops back on itself into a logged error
    // instead of an endless walk.
    for (long step = 0; step < kChainMax; ++step) {
      if (cur.obj->classId == kCdSatClass) {
        // Walking needs just the class and the link from the header, so the record is requested
        // and checked for attribute objects alone.
        if (OmUpdHandleErr(&cur) != 0 || !cur.obj->record || cur.obj->size < kSatSize) return 1;
        JsCdSat copy{};
        // Replace deletes and adds objects and may write to its source's name, so it works on a
        // local copy and not on the stored record.
        std::memcpy(&copy, cur.obj->record, sizeof(copy));
        if (Replace(target, cur.obj->revision, &copy) != 0) return 1;
        // The handle is renewed after those changes to the bin, before the link to the next object
        // is read through it.
        if (OmUpdHandle_NoSwap(&cur) != 0) return 1;
      }
      const int next = cur.obj->linkIdx;
      if (next < 1) return 0;
      cur = JsObjHandle{next, nullptr, 0};
      if (OmUpdHandle_NoSwap(&cur) != 0) return 1;
    }
    return DbErrLog(kDbErrBadArg, "CdObjOwnerChainHas: the chain does not end");
  } catch (...) {
    return DbErrCaught("CdObjOwnerChainHas");
  }
}

void CdSatClassSetup() {
  constexpr int c = kCdSatClass;
  OmReviseSet(c, nullptr, kNeverRevised, kSatSize);
  OmMethodSet(c, kOmMethodSize, FixedSize<kSatSize>);
  OmMethodSet(c, kOmMethodDump, Guarded<JsCdSat, SatDump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<JsCdSat, SatRemap>);
  // SatName ignores its handle, so it is registered without the Guarded wrapper that the dump and
  // remap methods have.
  OmMethodSet(c, kOmMethodClassName, SatName);
}

int CdSfatCreate(const char* name, const JsSurfAt* at, int* index) {
  if (!at || !index) return DbErrLog(kDbErrNullArg, "CdSfatCreate");
  JsCdSfat r{};
  JkStrCpy(r.name, name ? name : "", sizeof(r.name));
  r.at = *at;
  *index = -1;
  return AddRecord(kCdSfatClass, 0, &r, kSfatSize, index) != 0 ? 1 : 0;
}

int CdSfatGet(JsObjHandle* h, JsSurfAt* at) {
  if (!h || !at) return DbErrLog(kDbErrNullArg, "CdSfatGet");
  const JsCdSfat* r = Sfat(h);
  if (!r) return 1;
  *at = r->at;
  return 0;
}

int CdSfatSet(JsObjHandle* h, const JsSurfAt* at) {
  if (!h || !at) return DbErrLog(kDbErrNullArg, "CdSfatSet");
  // The value is read in full before the touch, so what is stored does not depend on at staying
  // valid through that call.
  const JsSurfAt v = *at;
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdSfatClass) != 0) return 1;
  Rec<JsCdSfat>(h)->at = v;
  return 0;
}

int JkInpSfat(int data, int field, char* name, JsSurfAt* at) {
  if (!name || !at) return DbErrLog(kDbErrNullArg, "JkInpSfat");
  // Both outputs are cleared before the first step that can fail, so every failure from here on
  // leaves an empty name and a zeroed attribute.
  name[0] = '\0';
  std::memset(at, 0, sizeof(*at));
  try {
    // The scope object holds slot 0 active until the function is left, by a return or an
    // exception.
    ActiveSlotScope slot(0);
    if (slot.status() != 0) return 1;
    JsObjHandle h{-1, nullptr, 0};
    int next = -1;
    if (int st = InGetItem(data, field, -1, &h, &next)) return st;
    const JsCdSfat* r = Sfat(&h);
    if (!r) return 1;
    JkStrCpy(name, r->name, 32);
    *at = r->at;
    return 0;
  } catch (...) {
    return DbErrCaught("JkInpSfat");
  }
}

void CdSfatClassSetup() {
  constexpr int c = kCdSfatClass;
  // Revision 0 matches what CdSfatCreate passes to AddRecord; in this class the byte is a real
  // revision and not a kind.
  OmReviseSet(c, nullptr, 0, kSfatSize);
  OmMethodSet(c, kOmMethodSize, FixedSize<kSfatSize>);
  OmMethodSet(c, kOmMethodDump, Guarded<JsCdSfat, SfatDump>);
  OmMethodSet(c, kOmMethodClassName, SfatClassName);
  OmMethodSet(c, kOmMethodName, Guarded<JsCdSfat, SfatName>);
}

int CdClass41AddNew(int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdClass41AddNew");
  const int32_t r[4] = {0, -1, 0, 0};
  *index = -1;
  return AddRecord(kCdShapeClass, 0, r, static_cast<int>(sizeof(r)), index) != 0 ? 1 : 0;
}
