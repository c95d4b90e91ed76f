// The class set-up of configurations (class 174): the upgrade of records of
// revisions 0 to 2 and the message handlers.
#include "assembly/CdCfgClass.h"

#include <cstring>
#include <set>
#include <vector>

#include "access/CdObjHelp.h"
#include "access/CdObjState.h"
#include "access/DbRevise.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdCfgInt.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Cfg;
using namespace Halvern::Tarvo::Db::Assy;

namespace {

using R = JsCdCfgRec;
constexpr int kMsgClassName = 2085;  // "Configuration"
// Dump passes these numbers to Label for the caption printed in front of each value.
constexpr int kMsgName = 68;
constexpr int kMsgDescript = 1236;
constexpr int kMsgDefault = 2100;
constexpr int kMsgOutdated = 674;
constexpr int kMsgPart = 193;
constexpr int kMsgStateId = 2452;
constexpr int kMsgState = 2428;
constexpr int kMsgSuppGrp = 2084;
constexpr int kMsgDimGrp = 2106;
constexpr int kMsgVarGrp = 2087;
constexpr int kMsgAttrObj = 659;
constexpr int kMsgThreadGrp = 2520;

R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
// Falls back to the active bin when the handle is unresolved or its object carries no bin.
JsObjBin* Bin(JsObjHandle* h) { return h->obj && h->obj->bin ? h->obj->bin : ActiveBin(); }
// Marking an object changed can move its record, so the handle is resolved again before the
// pointer is handed out. Record pointers taken earlier must not be used after this call; null
// means the change was refused.
R* Touch(JsObjHandle* h) {
  if (OmDocObjTouch(JgOm, Bin(h), h) != 0 || OmUpdHandle_Bin(Bin(h), h) != 0) return nullptr;
  return Rec(h);
}

// Revisions 0 and 1 both answer 80; the 76-byte form of revision 0 is not known here, so callers
// test for it themselves.
int SizeOfRevision(int revision) {
  return revision <= 1 ? kCdCfgSizeRev1 : revision == 2 ? kCdCfgSizeRev2 : kCdCfgSize;
}

// Reads only the header's revision and size, never the record, so it also works on a record that
// is still in a former layout.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdCfg method 0");
  // Revision 0 was stored in two forms: the read is sized by what is stored.
  const bool shortRev0 = h->obj->revision == 0 && h->obj->size == kCdCfgSizeRev0Short;
  *size = shortRev0 ? kCdCfgSizeRev0Short : SizeOfRevision(h->obj->revision);
  return 0;
}

// The record's name with byte 31 forced to 0.
void NameOf(const R& r, char* out) {
  // A name that fills all 32 bytes without a NUL comes out cut to 31 characters.
  std::memcpy(out, r.name, kCdCfgNameField);
  out[kCdCfgNameField - 1] = 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  char name[kCdCfgNameField];
  NameOf(r, name);
  char text[kCdDescriptSize] = {};
  CdDescriptGet(h, text);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  CdPrtName(msg, Label(kMsgName), name);
  CdPrtText(msg, Label(kMsgDescript), text);
  CdPrtInt(msg, Label(kMsgDefault), r.isDefault);
  CdPrtInt(msg, Label(kMsgOutdated), r.outdated);
  CdPrtIdx(msg, Label(kMsgPart), r.part);
  CdPrtInt(msg, Label(kMsgStateId), r.partStateId);
  CdPrtIdx(msg, Label(kMsgState), r.partState);
  CdPrtIdx(msg, Label(kMsgSuppGrp), r.grpSupp);
  CdPrtIdx(msg, Label(kMsgDimGrp), r.grpDim);
  CdPrtIdx(msg, Label(kMsgVarGrp), r.grpVar);
  CdPrtIdx(msg, Label(kMsgAttrObj), r.attrObj);
  CdPrtIdx(msg, Label(kMsgThreadGrp), r.grpThread);
  return 0;
}

// Translates each object index in the record through OmIdxMap1. partStateId is left alone because
// it is an id, not an index. Failures are gathered in st, so one bad field does not keep the
// others from being tried.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Touch(h);
  if (!r) return 1;
  int32_t* fields[] = {&r->part,         &r->grpSupp,  &r->grpDim,    &r->grpVar,     &r->frozenBar,
                       &r->beforeFrozen, &r->histEnd,  &r->partState, &r->parent,     &r->grpDerived,
                       &r->attrObj,      &r->failList, &r->grpThread, &r->grpAlignVal};
  int st = 0;
  for (int32_t* f : fields) st |= OmIdxMap1(f);
  if (st != 0) return 1;
  // failList was translated in the loop above, so the list is looked up under its new index.
  if (r->failList >= 1) {
    JsObjHandle list{r->failList, nullptr, 0};
    // An index that does not resolve, or leads to something other than an integer list, is reset
    // to -1; an object that was found is deleted first.
    if (OmUpdHandle_Bin(Bin(h), &list) != 0 || list.obj->classId != kOmClassInteger) {
      int dead = r->failList;
      if (list.obj && OmDocNetDelIdx(JgOm, Bin(h), dead) != 0) return 1;
      // The deletion may have moved the configuration's record, so r is stale here and the field
      // is written through a fresh Rec(h).
      if (OmUpdHandle_Bin(Bin(h), h) != 0) return 1;
      Rec(h)->failList = -1;
    } else {
      if (OmDocObjTouch(JgOm, Bin(h), &list) != 0 || OmUpdHandle_Bin(Bin(h), &list) != 0) return 1;
      auto* words = static_cast<int32_t*>(list.obj->record);
      const int n = list.obj->size / static_cast<int>(sizeof(int32_t));
      for (int k = 0; k < n; ++k) st |= OmIdxMap1(words + k);
      if (st != 0) return 1;
    }
  }
  if (OmUpdHandle_Bin(Bin(h), h) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Forwards the message to the objects hanging below the configuration and stops at the first
// failure. The part, part state, parent, history end and object before the frozen bar are plain
// references and are not visited.
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  // The fields are read first: a handler down the net may move the record.
  const R r = *Rec(h);
  for (int g : {r.grpSupp, r.grpDim, r.grpVar, r.grpThread})
    if (GroupNetMsg(g, msg) != 0) return 1;
  for (int idx : {r.frozenBar, r.failList})
    if (idx >= 1 && OmNetMsgIdx(idx, msg) != 0) return 1;
  if (GroupNetMsg(r.grpDerived, msg) != 0) return 1;
  if (r.attrObj >= 1 && OmNetMsgIdx(r.attrObj, msg) != 0) return 1;
  return GroupNetMsg(r.grpAlignVal, msg);
}

// The sign of the number selects the direction: -271 reads the default flag, 271 writes it. Values
// travel in their field's width, one byte for the outdated level and default flag, four for the
// two indices.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdCfg method 27");
  const int number = *code;
  const int which = number < 0 ? -number : number;
  const bool read = number < 0;
  void* value = reinterpret_cast<void*>(msg->arg2);
  const bool known = which == kCdCfgVarOutdated || which == kCdCfgVarAttrObj || which == kCdCfgVarDescript ||
                     which == kCdCfgVarDefault || which == kCdCfgVarBeforeFrozen;
  // An unknown number is no error: the code is zeroed to tell the caller so. This comes before the
  // null test, so such a request may have no value pointer.
  if (!known) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdCfg method 27: no value");
  const R r = *Rec(h);
  if (which == kCdCfgVarDescript) {
    if (read) {
      CdDescriptGet(h, static_cast<char*>(value));  // none: an empty text
      return 0;
    }
    return CdDescriptSet(h, static_cast<const char*>(value));
  }
  if (which == kCdCfgVarOutdated) {
    if (read) {
      *static_cast<int8_t*>(value) = r.outdated;
      return 0;
    }
    int8_t v = *static_cast<const int8_t*>(value);
    if (v < 0) v = 0;
    // A non-zero level can only raise the stored one: with 2 stored, writing 1 changes nothing,
    // while writing 0 clears it. An unchanged value returns before Touch, so the object is not
    // marked changed.
    if (v == r.outdated || (v >= 1 && r.outdated > v)) return 0;
    R* w = Touch(h);
    if (!w) return 1;
    w->outdated = v;
    return 0;
  }
  if (which == kCdCfgVarDefault) {
    if (read) {
      *static_cast<uint8_t*>(value) = r.isDefault;
      return 0;
    }
    const uint8_t v = *static_cast<const uint8_t*>(value);
    if (v == r.isDefault) return 0;
    R* w = Touch(h);
    if (!w) return 1;
    w->isDefault = v;
    return 0;
  }
  int32_t R::*field = which == kCdCfgVarAttrObj ? &R::attrObj : &R::beforeFrozen;
  if (read) {
    *static_cast<int32_t*>(value) = r.*field;
    return 0;
  }
  const int32_t v = *static_cast<const int32_t*>(value);
  if (v == r.*field) return 0;
  if (!Touch(h)) return 1;
  // The configuration owns its attribute object, so the former one is deleted before its index is
  // overwritten. Writing the same index has already returned above, so the object being stored is
  // not the one deleted.
  if (which == kCdCfgVarAttrObj && r.attrObj >= 1) {
    if (OmDocNetDelIdx(JgOm, Bin(h), r.attrObj) != 0) return 1;
    if (OmUpdHandle_Bin(Bin(h), h) != 0) return 1;
  }
  Rec(h)->*field = v;
  return 0;
}

int AddDerived(JsObjHandle* h, JsObjMsg* msg) {
  auto* member = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!member) return DbErrLog(kDbErrNullArg, "CdCfg method 31");
  JsObjHandle m = *member;
  if (!CfgRec(&m)) return DbErrLog(kDbErrBadArg, "CdCfg method 31: not a configuration");
  if (m.idx == h->idx) return DbErrLog(kDbErrBadArg, "CdCfg method 31: derived from itself");
  // Touch has to come first, because the address of grpDerived inside the record is passed on. The
  // member's own parent field is not written here.
  R* r = Touch(h);
  if (!r) return 1;
  if (OmDocGrpAddTo(JgOm, Bin(h), h, &m, &r->grpDerived) != 0) return 1;
  if (OmUpdHandle_Bin(Bin(h), h) != 0) return 1;
  CdObjLastMod(Rec(h)->part);
  return 0;
}

// The configuration that names a derived one: its first ancestor without a
// parent, the chain followed once (a cycle ends where it comes back).
int NameOwner(JsObjHandle* h, JsObjHandle* out) {
  *out = *h;
  // With C derived from B and B from A, C yields A. If B and C name each other, a walk from B
  // stops at C, since B has been seen. A parent that is no configuration also ends the walk.
  std::set<int> seen{h->idx};
  for (;;) {
    const int parent = Rec(out)->parent;
    JsObjHandle p{parent, nullptr, 0};
    if (parent < 1 || seen.count(parent) || !CfgRec(&p)) return 0;
    seen.insert(parent);
    *out = p;
  }
}

// A text in arg1 writes, otherwise arg2 receives the name. Both act on the owner found by
// NameOwner, so renaming a derived configuration renames its topmost ancestor and everything
// derived from it.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  JsObjHandle owner{-1, nullptr, 0};
  NameOwner(h, &owner);
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    R* w = Touch(&owner);
    if (!w) return 1;
    // Clearing the field and copying at most 31 characters keeps byte 31 zero; a 40-character name
    // is stored as its first 31.
    std::memset(w->name, 0, kCdCfgNameField);
    std::memcpy(w->name, text, strnlen(text, kCdCfgNameField - 1));
    return 0;
  }
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out) return 0;
  char name[kCdCfgNameField];
  NameOf(*Rec(&owner), name);
  return OmNameSet(out, static_cast<const char*>(name));
}

// Answers the owning part, not the configuration this one is derived from; the handle carries just
// the index and is not resolved.
int Parent(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdCfg method 33");
  *out = JsObjHandle{Rec(h)->part, nullptr, 0};
  return 0;
}

// Changes the owning part only; the parent field, which records derivation, stays as it is.
int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  const auto* p = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (!p) return DbErrLog(kDbErrNullArg, "CdCfg method 36");
  if (Rec(h)->part == p->idx) return 0;
  const int part = p->idx;
  R* w = Touch(h);
  if (!w) return 1;
  w->part = part;
  return 0;
}

// With arg2 zero the same message is passed on to the owning part; otherwise nothing is done.
int LastMod(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg2 != 0) return 0;
  return OmDocObjMsgIdx(JgOm, Bin(h), Rec(h)->part, msg);
}

// The handler is a template argument, so each instance is a plain function that OmMethodSet can
// take.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return GuardedRun(h, msg, kCdCfgSize, "CdCfg handler", F);
}

// Revision-0 layouts: (from, to, bytes) moves of the two stored sizes.
struct Move {
  int from;
  int to;
  int bytes;
};
// Offsets into the stored and the current record. For the 76-byte form, the history end moves from
// 48 to 60, the default flag from 70 to 78. The frozen bar at 52 has no entry and stays 0, which
// counts as none.
constexpr Move kRev0Short[] = {{0, 0, 32},  {32, 32, 4}, {36, 40, 4}, {40, 44, 4}, {44, 48, 4},
                               {48, 60, 4}, {64, 56, 4}, {70, 78, 1}, {71, 79, 1}};
// In the 80-byte form the variable group sits at 52 and the history end at 56, while the two
// trailing bytes already have their present offsets.
constexpr Move kRev0Long[] = {{0, 0, 32},  {32, 32, 4}, {36, 40, 4}, {40, 44, 4}, {52, 48, 4},
                              {56, 60, 4}, {72, 56, 4}, {78, 78, 1}, {79, 79, 1}};

}  // namespace

// Brings a record of revision 0, 1 or 2 to the 104-byte layout in one step. Size and revision are
// checked before anything is replaced, and a current record of the right size is left untouched.
int CdCfgRevise(intptr_t, JsOmObj* head) {
  if (!head || !head->record) return DbErrLog(kDbErrNullArg, "CdCfgRevise");
  try {
    const int revision = head->revision;
    const int stored = head->size;
    if (revision > kCdCfgRevision) return DbErrLog(kDbErrBadArg, "CdCfgRevise: unknown revision");
    if (revision == kCdCfgRevision)
      return stored == kCdCfgSize ? 0 : DbErrLog(kDbErrBadArg, "CdCfgRevise: record size");
    const bool rev0Ok = revision == 0 && (stored == kCdCfgSizeRev0Short || stored == kCdCfgSizeRev1);
    if (revision == 0 && !rev0Ok) return DbErrLog(kDbErrBadArg, "CdCfgRevise: a revision-0 record of another size");
    if (revision > 0 && stored != SizeOfRevision(revision)) return DbErrLog(kDbErrBadArg, "CdCfgRevise: record size");
    // Revision 0 fields are rearranged from this copy after DbReviseBegin has supplied the new
    // record.
    const std::vector<uint8_t> old(static_cast<const uint8_t*>(head->record),
                                   static_cast<const uint8_t*>(head->record) + stored);
    void* fresh = nullptr;
    if (DbReviseBegin(head, stored, kCdCfgSize, &fresh) != 0) return 1;
    auto* bytes = static_cast<uint8_t*>(fresh);
    if (revision == 0) {
      std::memset(bytes, 0, kCdCfgSize);
      const auto& moves = stored == kCdCfgSizeRev0Short ? kRev0Short : kRev0Long;
      for (const Move& m : moves) std::memcpy(bytes + m.to, old.data() + m.from, m.bytes);
    }
    R* r = static_cast<R*>(fresh);
    // The tests accumulate: revision 0 passes all three, revision 1 the last two, revision 2 only
    // the last. Each sets the index fields its layout lacked to -1, meaning none.
    if (revision < 1) r->partState = r->parent = r->grpDerived = -1;
    if (revision < 2) r->failList = r->attrObj = -1;
    if (revision < 3) r->grpThread = r->grpAlignVal = -1;
    return DbReviseEnd(head, stored, fresh, kCdCfgSize, kCdCfgRevision);
  } catch (...) {
    // The copy above allocates and can throw; the exception becomes an error result instead of
    // leaving the callback.
    return DbErrCaught("CdCfgRevise");
  }
}

void CdCfgClassSetup() {
  constexpr int c = kCdCfgClass;
  OmReviseSet(c, CdCfgRevise, kCdCfgRevision, kCdCfgSize);
  // StoredSize takes an int pointer where the other handlers take a message, so it is registered
  // without Guarded.
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetMsg>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassNameMsg<kMsgClassName>>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodAddTo, Guarded<AddDerived>);
  OmMethodSet(c, kOmMethodName, Guarded<Name>);
  OmMethodSet(c, kOmMethodParent, Guarded<Parent>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<SetParent>);
  OmMethodSet(c, kOmMethodLastMod, Guarded<LastMod>);
  OmMethodSet(c, kOmMethodGrpName, Guarded<CdObjNameMatch>);
  OmMethodSet(c, kOmMethodDelete, Guarded<DeleteNet>);
}
