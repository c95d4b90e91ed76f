// Object backups: the records of class 191 in the backup bin, their
// creation and update from the automatic backup, the backup map, the
// cleaning of a part's records and the backup flag operations.
#include "assembly/CdBackup.h"

#include <chrono>
#include <set>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjClass.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/IntScope.h"
#include "access/UndoOffScope.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdBackupInt.h"
#include "assembly/CdCfgInt.h"
#include "common/DbMsg.h"
#include "core/JkScope.h"
#include "display/CdObjDisp.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdPartState.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Backup;
using Halvern::Tarvo::Db::Cfg::ActiveBin;

namespace {

// The backup map's state: counting, and the searches made since -99.
bool gCounting = false;
int gSearches = 0;
// When error 720 was raised last.
std::chrono::steady_clock::time_point gLastNoPart{};
// Makes the first failure log whatever the clock reads, since a default time point could lie less
// than a second before now.
bool gNoPartRaised = false;

// The one-second window runs from the last logged failure, not from the last silent one. Calls at
// 0, 0.4, 0.9 and 1.2 s log at 0 and 1.2, and the two between just return 1.
int NoPart(const char* op) {
  const auto now = std::chrono::steady_clock::now();
  if (gNoPartRaised && now - gLastNoPart < std::chrono::seconds(1)) return 1;
  gNoPartRaised = true;
  gLastNoPart = now;
  return DbErrLog(kCdBackupErrNoPart, op);
}

// Scopes every operation runs in: the backup bin active, the automatic
// backup option 1.
struct Work {
  // The slot switches first, then the old option is saved, then 1 is written. The destructor body
  // puts the option back before the slot member is destroyed. The constructor cannot report a
  // failed switch, so the caller has to test slot.status() before it uses the active bin.
  explicit Work() : slot(kCdBackupBinSlot), option(JgOmAutoBackupOption) { JgOmAutoBackupOption = 1; }
  ~Work() { JgOmAutoBackupOption = option; }
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;
  ActiveSlotScope slot;
  signed char option;
};

// The tests run left to right, so the target is dereferenced only once it is known to be there.
// PartState relies on this having passed.
bool Ready() {
  return JgOm && JgOm->bins[kCdBackupBinSlot] && JgTargObj && JgTargObj->cls == kCdClsPart &&
         JgTargObj->handle.idx >= 1;
}

// Resolves the index afresh on each call and gives null for an index below 1 or one that cannot be
// resolved. The pointer is for immediate use: fetch it again after a call that may change the bin.
JsOmObj* Head(int index) {
  JsObjHandle h{index, nullptr, 0};
  return index >= 1 && OmUpdHandle(&h) == 0 ? h.obj : nullptr;
}

// Sets the live object's map word of every record with both indices 1 or
// more (on) or clears it (off).
void MapAll(int group, bool on) {
  Cfg::Members m(group);
  for (int i = 0; i < m.count; ++i) {
    JsObjHandle h{m.list[i], nullptr, 0};
    const JsCdBackupRec* r = Rec(&h);
    // Clearing asks only for a live object, so a word is also reset when its record has no copy. A
    // record {12, -1} is passed over both ways, as it names no live object.
    if (!r || r->idxMod < 1 || (on && r->idxObj < 1)) continue;
    if (JsOmObj* live = Head(r->idxMod)) live->backupRec = on ? m.list[i] : 0;
  }
}

// The record of the group whose live object is object: through the map,
// else by a search (counted; the fifth while counting builds the map).
int Find(int group, int object) {
  if (JgOmBackupMapIsActive) {
    JsOmObj* live = Head(object);
    JsObjHandle h{live ? live->backupRec : -1, nullptr, 0};
    const JsCdBackupRec* r = h.idx >= 1 ? Rec(&h) : nullptr;
    // The word is only a hint: the record it names must still pass Rec and still name this object.
    // A stale or zero word falls through to the search below instead of giving a wrong record.
    if (r && r->idxMod == object) return h.idx;
  }
  int found = -1;
  Cfg::Members m(group);
  for (int i = 0; i < m.count && found < 0; ++i) {
    JsObjHandle h{m.list[i], nullptr, 0};
    const JsCdBackupRec* r = Rec(&h);
    if (r && r->idxMod == object) found = m.list[i];
  }
  // The increment is reached only while counting is on and the map is off, and searches that find
  // nothing count too. The first four leave the map alone; the fifth makes gSearches 5, fills the
  // words and switches the map on for the next call.
  if (gCounting && !JgOmBackupMapIsActive && ++gSearches >= kCdBackupMapSearches) {
    MapAll(group, true);
    JgOmBackupMapIsActive = 1;
  }
  return found;
}

void ResetDisp(int index, int option) {
  JsObjHandle h{index, nullptr, 0};
  if (OmUpdHandle(&h) == 0 && h.obj && DisplayClass(h.obj->classId)) CdObjZeroDispOpt(&h, option);
}

}  // namespace

namespace Halvern::Tarvo::Db::Backup {

JsCdBackupRec* Rec(JsObjHandle* h) { return static_cast<JsCdBackupRec*>(Cfg::RecOf(h, kCdClsBackup, kCdBackupSize)); }

// The record stays in its group. With idxMod at -1 Find can no longer match it, and with idxObj at
// -1 the restore skips it and CdBackupListClean picks it up.
int Empty(int record) {
  JsObjHandle h{record, nullptr, 0};
  auto* w = static_cast<JsCdBackupRec*>(Cfg::TouchRec(&h));
  if (!w) return 1;
  *w = JsCdBackupRec{-1, -1};
  return 0;
}

bool DisplayClass(int cls) {
  switch (cls) {
    case kCdClsFace:
    case kCdClsEdge:
    case kCdClsNurbCurve:
    case kCdClsText:
    case kCdClsDim:
    case kCdClsDim84:
    case kCdClsHatch: return true;
    default: return false;
  }
}

// Dereferences JgTargObj unchecked, so the caller must have verified the part target first. The
// group may come back below 1 for a part without backups; each caller decides what that means.
int PartState(JsObjHandle* state, int* group) {
  JsObjHandle part = JgTargObj->handle;
  JsCdPart* rec = nullptr;
  if (CdPartLoadStateEx(ActiveBin(), &part, state, &rec) != 0 || !rec)
    return DbErrLog(kDbErrBadArg, "backup: the part's state cannot be read");
  *group = rec->idxExplicitBrep;
  return 0;
}

int SetGroup(JsObjHandle* state, int group) {
  // Touching comes before the write, and the handle is refreshed in between so that the record
  // pointer used below is the current one. If either call fails, nothing is written.
  if (CdDocPartTouch(JgOm, ActiveBin(), 0, state) != 0 || OmUpdHandle(state) != 0) return 1;
  static_cast<JsCdPart*>(state->obj->record)->idxExplicitBrep = group;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Backup

int CdBackupCreate(int copy, int live, JsObjHandle* out) {
  // Reset before any test, so that every failing way out leaves the caller an index of -1.
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  if (!Ready()) return NoPart("CdBackupCreate");
  return Assy::Guard("CdBackupCreate", [&]() -> int {
    Work w;
    if (w.slot.status() != 0) return NoPart("CdBackupCreate");
    JsObjHandle state{-1, nullptr, 0};
    int group = -1;
    if (PartState(&state, &group) != 0) return 1;
    JsObjHandle c{copy, nullptr, 0};
    // A copy that cannot be resolved skips only this preparation; its record is still added. The
    // handle is refreshed again before the label is deleted because the display reset has worked
    // on the object in between.
    if (!JgOmSkipAutoBackup && OmUpdHandle(&c) == 0 && c.obj) {
      if (DisplayClass(c.obj->classId)) CdObjZeroDispOpt(&c, -2);
      if (OmObjValidMethodIdx(copy, kOmMethodLblMake) && OmUpdHandle(&c) == 0) OmLblDel(&c);
    }
    JsCdBackupRec r{copy, live};
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdBackupSize;
    head.classWord = OmClassWord(kCdClsBackup, kCdBackupRevision);
    JsObjHandle made{-1, nullptr, 0};
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, &made) != 0) return 1;
    // OmDocGrpAddTo gets the address of group and may change it. Only a changed value is written
    // to the part state: if -1 becomes 300 it is stored, while a later record that leaves 300 as
    // it was does not touch the state.
    const int before = group;
    if (OmDocGrpAddTo(JgOm, ActiveBin(), &state, &made, &group) != 0 ||
        (group != before && SetGroup(&state, group) != 0)) {
      // Takes the new record out again, so that a failed create leaves no record the part's group
      // cannot reach.
      OmDocObjDelIdx(JgOm, ActiveBin(), made.idx);
      return 1;
    }
    // Keeps an active map in step with the new record. Without this Find would have to search for
    // this object.
    if (JgOmBackupMapIsActive && live >= 1)
      if (JsOmObj* l = Head(live)) l->backupRec = made.idx;
    if (out) *out = made;
    return 0;
  });
}

int CdBackupUpdate(int object, int discard) {
  if (!Ready()) return NoPart("CdBackupUpdate");
  return Assy::Guard("CdBackupUpdate", [&]() -> int {
    Work w;
    if (w.slot.status() != 0) return NoPart("CdBackupUpdate");
    JsObjHandle state{-1, nullptr, 0};
    int group = -1;
    if (PartState(&state, &group) != 0) return 1;
    // Handled after the part state is read because clearing the map needs the group. The steering
    // values therefore need a part target as well.
    if (object == kCdBackupCountOn || object == kCdBackupCountOff) {
      // The words are cleared before the flag drops and the count restarts, so a later map starts
      // from clean words.
      if (JgOmBackupMapIsActive) MapAll(group, false);
      JgOmBackupMapIsActive = 0;
      gCounting = object == kCdBackupCountOn;
      gSearches = 0;
      return 0;
    }
    // Comes before the group test, so object 0 gives 0 even for a part without backups, while
    // object 5 would be an error there.
    if (object < 1) return 0;
    if (group < 1) return DbErrLog(kDbErrBadArg, "CdBackupUpdate: the part has no backups");
    const int record = Find(group, object);
    if (record < 1) return DbErrLog(kDbErrBadArg, "CdBackupUpdate: the object has no backup");
    JsObjHandle rh{record, nullptr, 0};
    // Taken by value, since the deletion or replacement below works on the bin while both indices
    // are still needed. Find returns only records that passed Rec, hence no null test.
    const JsCdBackupRec r = *Rec(&rh);
    if (discard) {
      // The copy goes first. If its deletion fails, the record still names it and the call can be
      // repeated.
      if (r.idxObj >= 1 && OmDocNetDelIdx(JgOm, ActiveBin(), r.idxObj, 0) != 0) return 1;
      return Empty(record);
    }
    if (ReplaceByCopy(object, r.idxObj, false) != 0) return 1;
    // The copy is used up now, so the object moves into the copy's place: {40, 12} becomes {12,
    // -1}. Find no longer matches object 12, and a restore treats it as an object without a live
    // partner that has to be put back into the part.
    auto* wr = static_cast<JsCdBackupRec*>(Cfg::TouchRec(&rh));
    if (!wr) return 1;
    *wr = JsCdBackupRec{object, -1};
    JsOmObj* o = Head(object);
    if (!o) return 1;
    // Sets bits 1, 2 and 4 and keeps the rest, so 0x80 becomes 0x87. The map word is zeroed with
    // it because no record names this object as its live one any more.
    o->backupFlags = static_cast<uint8_t>(o->backupFlags | kTakesPart | kHasBackup | kIsCopy);
    o->backupRec = 0;
    if (DisplayClass(o->classId)) {
      if (JgOmSkipAutoBackup) {
        UndoOffScope undo;
        ResetDisp(object, -2);
      } else {
        ResetDisp(object, -6);
      }
    }
    return 0;
  });
}

int CdBackupDelObj(int group) {
  return Assy::Guard("CdBackupDelObj", [&]() -> int {
    // The members are gathered first and deleted after the member list is closed, so the group is
    // not changed while it is being walked. This function selects no bin slot itself: the group
    // must belong to the bin that is active at the call.
    std::vector<int> doomed;
    {
      Cfg::Members m(group);
      if (m.st != 0) return 1;
      for (int i = 0; i < m.count; ++i)
        if (JsOmObj* o = Head(m.list[i]); o && (o->backupFlags & kNoBackup)) doomed.push_back(m.list[i]);
    }
    const JkValueSet<signed char> noBackup(&JgOmAutoBackupOption, static_cast<signed char>(255));
    int st = 0;
    // Each index is resolved again because an earlier deletion, which takes along what hangs from
    // its object, may already have removed it. After the first failure the rest are left alone.
    for (int idx : doomed)
      if (st == 0 && Head(idx)) st = OmDocNetDelIdx(JgOm, ActiveBin(), idx, 0) != 0 ? 1 : 0;
    return st;
  });
}

int CdBackupListClean(int group) {
  return Assy::Guard("CdBackupListClean", [&]() -> int {
    std::vector<int> empty;
    {
      Cfg::Members m(group);
      if (m.st != 0) return 1;
      for (int i = 0; i < m.count; ++i) {
        JsObjHandle h{m.list[i], nullptr, 0};
        const JsCdBackupRec* r = Rec(&h);
        // Picks emptied records {-1, -1}, but not {12, -1}, whose copy place is still in use.
        if (r && r->idxObj < 1) empty.push_back(m.list[i]);
      }
    }
    // The part's field follows the group's first member.
    JsObjHandle state{-1, nullptr, 0};
    int partGroup = -1;
    // Ready must come first, as PartState reads the target. The part's field may be written only
    // when the given group really is that part's own.
    const bool own = Ready() && PartState(&state, &partGroup) == 0 && partGroup == group;
    int field = group;
    for (int idx : empty) {
      JsObjHandle m{idx, nullptr, 0};
      if (OmUpdHandle(&m) != 0) return 1;
      if (OmGrpDelFrom(&m, &m, &field) != 0) return 1;
    }
    // If 300 was the first member and is removed, field names the new start of the group. Leaving
    // 300 in the part state would make it point at a removed member.
    if (own && field != group) return SetGroup(&state, field);
    return 0;
  });
}

namespace {

// Travels through the traversal message: op goes in, and st carries a failure in FlagOne back to
// CdBackupFlag.
struct FlagRun {
  int op;
  int st = 0;
};

bool Any(uint8_t b, uint8_t bits) { return (b & bits) != 0; }

// The new flag byte of operation op, or -1 when no change is due.
int NewFlags(int op, uint8_t b, int cls) {
  // True when none of bits 1, 2, 4, 16 and 64 is set. Bits 8, 32 and 128 do not count, so 0xA8 is
  // still plain.
  const bool plain = !Any(b, kTakesPart) && !Any(b, kHasBackup | kIsCopy | kBit16 | kBit64);
  switch (op) {
    case 0:
    case 5:
      // Needs bit 128 and adds bit 1: 0x80 becomes 0x81. Operation 5 gives the same byte, but
      // FlagOne then also sends the box message.
      if (!plain || !Any(b, kBit128)) return -1;
      return (b | kTakesPart | kBit128) & ~(kHasBackup | kIsCopy | kBit16 | kBit64);
    case 1:
      // Only bit 8 survives, so 0x89 becomes 0x08. A byte with just bits 4, 32 or 128 set is left
      // as it is.
      if (!Any(b, kTakesPart | kHasBackup | kBit16 | kBit64)) return -1;
      return b & ~(kTakesPart | kHasBackup | kIsCopy | kBit16 | kNoBackup | kBit64 | kBit128);
    case 2: return Any(b, kTakesPart) && !Any(b, kNoBackup) ? (b | kNoBackup) : -1;
    case 3: return Any(b, kNoBackup) ? (b & ~kNoBackup) : -1;
    case 4:
      // The counterpart of operation 0 for objects without bit 128: 0x08 becomes 0x09.
      if (!plain || Any(b, kBit128)) return -1;
      return (b | kTakesPart) & ~(kHasBackup | kIsCopy | kBit16 | kBit64 | kBit128);
    case 6:
      // Builds the byte anew and keeps only bit 8: 0x88 becomes 0x49 for a class that belongs to a
      // brep and 0x09 for another.
      if (Any(b, kTakesPart)) return -1;
      return 1 | (b & kBit8) | (CdObjBelongsToBrep(cls) ? kBit64 : 0);
    case 7: return Any(b, kTakesPart) ? -1 : (1 | (b & kBit8) | kBit16);
    // Swaps bit 128 for bit 64, so 0x81 becomes 0x41.
    case 8: return Any(b, kBit128) ? ((b & ~kBit128) | kBit64) : -1;
    default: return -1;
  }
}

int FlagOne(JsObjHandle* h, JsObjMsg* msg) {
  auto* run = reinterpret_cast<FlagRun*>(msg->arg1);
  if (!h->obj) return 0;
  const int v = NewFlags(run->op, h->obj->backupFlags, h->obj->classId);
  // Objects without a change are not touched, so they are not marked as changed.
  if (v < 0) return 0;
  JsObjHandle t{h->idx, nullptr, 0};
  if (OmDocObjTouchCb(JgOm, ActiveBin(), &t) != 0 || OmUpdHandle(&t) != 0) {
    // The stop code alone does not count as an error in CdBackupFlag; st is what reports the
    // failure.
    run->st = 1;
    return kOmTravStop;
  }
  t.obj->backupFlags = static_cast<uint8_t>(v);
  if (run->op == 5 && OmObjValidMethodIdx(h->idx, kOmMethodEnsureBox)) {
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodEnsureBox, nullptr, nullptr);
    if (OmDocObjMsgIdx(JgOm, ActiveBin(), h->idx, &m) != 0) {
      run->st = 1;
      return kOmTravStop;
    }
  }
  return 0;
}

}  // namespace

int CdBackupFlag(int object, int operation) {
  // Checked before the object, so a bad operation is an error even for object 0.
  if (operation < 0 || operation >= kCdBackupFlagOps) return DbErrLog(kDbErrBadArg, "CdBackupFlag: operation");
  if (object < 1) return 0;
  return Assy::Guard("CdBackupFlag", [&]() -> int {
    FlagRun run{operation};
    JsObjHandle h{object, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 1;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, &run, reinterpret_cast<const void*>(&FlagOne));
    const int st = OmDocNetMsg(JgOm, ActiveBin(), &h, &m);
    return run.st != 0 || (st != 0 && st != kOmTravStop) ? 1 : 0;
  });
}

int CdBackupFlag_NoXn(int object, int operation) {
  UndoOffScope undo;
  return CdBackupFlag(object, operation);
}
