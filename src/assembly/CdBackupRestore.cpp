// Putting a part back from its backups: an object takes its backup copy's
// content (with the display-buffer lists of both merged in a restore), and
// the restore of every record of the part's backup group.
#include <algorithm>
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdBackup.h"
#include "assembly/CdBackupInt.h"
#include "assembly/CdCfgInt.h"
#include "common/DbMsg.h"
#include "display/CdDispVboDel.h"
#include "display/CdObjDisp.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdBrepOps.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Backup;
using Halvern::Tarvo::Db::Cfg::ActiveBin;

namespace {

constexpr int kVarDispList = 371;  // a display object's buffer list: a count and five indices
constexpr int kDispListEntries = 5;
constexpr int kVarBody = 59;  // the part's body
constexpr int kClsBody = 40;  // a body
constexpr int kClsAttachDisp = 117;
constexpr uint8_t kHeadKeeps = 0x40 | 0x80;                        // header flag bits taken from the copy
// Together 0xD8. Bits 1, 2, 4 and 32 are not in the mask and stay as the object has them.
constexpr uint8_t kFlagKeeps = kBit8 | kBit16 | kBit64 | kBit128;  // backup bits taken from the copy

JsOmObj* Head(int index) {
  JsObjHandle h{index, nullptr, 0};
  return index >= 1 && OmUpdHandle(&h) == 0 ? h.obj : nullptr;
}

// Reads a display-buffer list; false when the object has none.
bool DispList(int index, int32_t list[kDispListEntries + 1]) {
  // Zeroed first, so a list that cannot be read does not hand on old indices.
  std::fill(list, list + kDispListEntries + 1, 0);
  JsObjHandle h{index, nullptr, 0};
  return CdObjVarGet(&h, kVarDispList, list) == 0;
}

// Restores JgOmAutoBackupOption and JgOmSkipAutoBackup on every way out.
struct ReplaceSwitches {
  // The old values are saved before the body overwrites them. A caller may run with
  // JgOmSkipAutoBackup set, so it is forced to 0 only while the replacement lasts.
  ReplaceSwitches() : option(JgOmAutoBackupOption), skip(JgOmSkipAutoBackup) {
    JgOmAutoBackupOption = 1;
    JgOmSkipAutoBackup = 0;
  }
  ~ReplaceSwitches() {
    JgOmAutoBackupOption = option;
    JgOmSkipAutoBackup = skip;
  }
  ReplaceSwitches(const ReplaceSwitches&) = delete;
  ReplaceSwitches& operator=(const ReplaceSwitches&) = delete;
  signed char option;
  int skip;
};

}  // namespace

namespace Halvern::Tarvo::Db::Backup {

int ReplaceByCopy(int object, int copy, bool restore) {
  JsOmObj* c = Head(copy);
  // Both objects are checked before anything changes, so this failure leaves them as they were.
  if (!c || !Head(object)) return DbErrLog(kDbErrBadArg, "backup: the object or its copy is gone");
  const bool disp = restore && DisplayClass(c->classId);
  int32_t mine[kDispListEntries + 1] = {};
  int32_t theirs[kDispListEntries + 1] = {};
  bool merge = false;
  if (disp) {
    JsObjHandle o{object, nullptr, 0}, k{copy, nullptr, 0};
    // The display options of both are reset before their buffer lists are read for the comparison.
    if (OmUpdHandle(&o) == 0) CdObjZeroDispOpt(&o, 0);
    if (OmUpdHandle(&k) == 0) CdObjZeroDispOpt(&k, 0);
    // Merging needs two readable lists with the same first word of at least 1. Otherwise the
    // copy's list comes over as it is.
    merge = DispList(object, mine) && DispList(copy, theirs) && mine[0] == theirs[0] && mine[0] >= 1;
  }
  bool taken = false;
  if (merge) {
    // The lists hold five entries: a first word above five reads no
    // further. The object's buffers go before anything is replaced.
    const int n = std::min<int>(mine[0], kDispListEntries);
    // Starts at 1 because word 0 is the count. With mine {2, 7, 9} and theirs {2, 0, 11}, entry 1
    // takes over buffer 7, and entry 2 deletes buffer 9 because the copy brings 11. The result is
    // {2, 7, 11}.
    for (int i = 1; i <= n; ++i) {
      if (mine[i] < 1 || theirs[i] == mine[i]) continue;
      if (theirs[i] > 0) {
        CdDispVboDelete(mine[i]);
      } else {
        theirs[i] = mine[i];
        taken = true;
      }
    }
  }
  // Resolved again, since the display calls above may have made the first pointer stale. The
  // header values are then saved by value because the replacement uses the copy up.
  c = Head(copy);
  if (!c) return 1;
  const int32_t carried0 = c->carried[0], carried1 = c->carried[1];
  const uint8_t head = c->flags, flags = c->backupFlags;
  {
    // The inner block ends the switches right after the replacement, so the touch below already
    // runs under the caller's settings.
    ReplaceSwitches sw;
    JsObjHandle o{object, nullptr, 0}, k{copy, nullptr, 0};
    if (OmUpdHandle(&o) != 0 || OmUpdHandle(&k) != 0) return 1;
    if (OmObjReplace(&o, &k, 0, 0, 0) != 0) return 1;
  }
  JsObjHandle o{object, nullptr, 0};
  if (OmDocObjTouch(JgOm, ActiveBin(), &o) != 0 || OmUpdHandle(&o) != 0) return 1;
  o.obj->carried[0] = carried0;
  o.obj->carried[1] = carried1;
  // The two top bits come from the copy and the other six stay: object 0x15 and copy 0x82 give
  // 0x95. The backup byte is mixed the same way with its own mask, so 0x07 and 0x89 give 0x8F.
  o.obj->flags = static_cast<uint8_t>((o.obj->flags & ~kHeadKeeps) | (head & kHeadKeeps));
  o.obj->backupFlags = static_cast<uint8_t>((o.obj->backupFlags & ~kFlagKeeps) | (flags & kFlagKeeps));
  // The list is written back only when a buffer of the object was carried over. Otherwise the
  // entries that came with the copy's content already hold.
  if (taken) {
    theirs[0] = 0;
    if (CdObjVarSet(&o, kVarDispList, theirs) != 0) return 1;
  }
  if (restore && o.obj->classId == kClsAttachDisp && OmUpdHandle(&o) == 0) CdObjZeroDispOpt(&o, -6);
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Backup

namespace {

// One record of the restore; second: the visit that takes the objects
// flagged 16 or 64.
int RestoreOne(int record, bool second, JsObjHandle* part) {
  JsObjHandle rh{record, nullptr, 0};
  const JsCdBackupRec* p = Rec(&rh);
  if (!p) return 0;
  const JsCdBackupRec r = *p;
  JsOmObj* copy = Head(r.idxObj);
  // Emptied records end here as well, which is why the second visit does not repeat what the first
  // has restored.
  if (!copy || OmObjInactiveIdx(r.idxObj)) return 0;
  if (!second && (copy->backupFlags & (kBit16 | kBit64))) return 0;
  int restored = r.idxObj;
  if (r.idxMod >= 1) {
    JsOmObj* live = Head(r.idxMod);
    if (!live) return 0;
    // An inactive live object is logged and skipped with 0, so the remaining records are still
    // restored. Display objects are exempt from this test.
    if (OmObjInactiveIdx(r.idxMod) && !OmObjIsDisplayIdx(r.idxMod)) {
      const char* name = CdObjNameIdx(r.idxMod);
      DbErrLog(kCdBackupErrInactive, name ? name : "");
      return 0;
    }
    if (ReplaceByCopy(r.idxMod, r.idxObj, true) != 0) return 1;
    restored = r.idxMod;
  } else {
    JsObjHandle c{r.idxObj, nullptr, 0};
    // Without a live object the copy itself is what returns to the part. Nothing is replaced; it
    // is only marked as changed.
    if (OmDocObjTouch(JgOm, ActiveBin(), &c) != 0) return 1;
  }
  JsOmObj* o = Head(restored);
  if (!o) return 1;
  // The object counts as restored: bit 1 is set and bits 2 and 4 go, so 0x07 becomes 0x01. Bits 16
  // and 64 remain and steer the branches below.
  o->backupFlags = static_cast<uint8_t>((o->backupFlags | kTakesPart) & ~(kHasBackup | kIsCopy));
  const int cls = o->classId;
  const uint8_t flags = o->backupFlags;
  if (DisplayClass(cls)) {
    JsObjHandle h{restored, nullptr, 0};
    if (OmUpdHandle(&h) == 0) CdObjZeroDispOpt(&h, -3);
  }
  if (cls == kClsBody) {
    // The link is made both ways: the part's variable gets the body's index, then the body is told
    // its parent.
    int32_t body = restored;
    if (CdObjVarSet(part, kVarBody, &body) != 0) return 1;
    JsObjHandle bh{restored, nullptr, 0};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodSetParent, part, nullptr);
    if (OmDocObjMsg(JgOm, ActiveBin(), &bh, &m) != 0) return 1;
  } else if (flags & (kBit16 | kBit64)) {
    // A replaced object is still in the part, so at most its display buffers have to go. One
    // without a live object must be added to the part again, with its carried values zeroed
    // beforehand.
    if (r.idxMod >= 1) {
      if (flags & kBit16) CdDispVboDelete(restored);
    } else {
      o->carried[0] = 0;
      o->carried[1] = 0;
      JsObjHandle back{restored, nullptr, 0};
      JsObjMsg m;
      ObjMsgMake(&m, kOmMethodAddTo, &back, nullptr);
      if (OmDocObjMsg(JgOm, ActiveBin(), part, &m) != 0) return 1;
    }
  }
  // Done last, so a failure in any step above leaves the record's indices standing.
  return Empty(record);
}

}  // namespace

int CdBackupRestore() {
  if (!JgOm || !JgOm->bins[kCdBackupBinSlot] || !JgTargObj || JgTargObj->cls != kCdClsPart || JgTargObj->handle.idx < 1)
    return DbErrLog(kDbErrNoTarget, "CdBackupRestore: no part target");
  return Assy::Guard("CdBackupRestore", [&]() -> int {
    ActiveSlotScope slot(kCdBackupBinSlot);
    const signed char option = JgOmAutoBackupOption;
    JgOmAutoBackupOption = 1;
    struct Back {
      signed char v;
      ~Back() { JgOmAutoBackupOption = v; }
    } back{option};
    JsObjHandle state{-1, nullptr, 0};
    int group = -1;
    if (PartState(&state, &group) != 0) return 1;
    if (group < 1) return DbErrLog(kDbErrBadArg, "CdBackupRestore: the part has no backups");
    // A local copy, since its address is handed to calls that work through the handle, while the
    // global target should keep its own.
    JsObjHandle part = JgTargObj->handle;
    {
      Cfg::Members m(group);
      if (m.st != 0) return 1;
      for (bool second : {false, true})
        for (int i = 0; i < m.count; ++i)
          if (RestoreOne(m.list[i], second, &part) != 0) return 1;
    }
    {
      // The group goes with its records, which are empty by now.
      Cfg::Members m(group);
      if (m.st != 0) return 1;
      // The records go from the last to the first, and the part's field is set to -1 only after
      // all are deleted. A failure here therefore leaves the field as it was.
      for (int i = m.count - 1; i >= 0; --i)
        if (OmDocObjDelIdx(JgOm, ActiveBin(), m.list[i]) != 0) return 1;
    }
    if (SetGroup(&state, -1) != 0) return 1;
    int32_t body = -1;
    if (CdObjVarGet(&part, kVarBody, &body) != 0) return 1;
    JsObjHandle b{body, nullptr, 0};
    // A body with shells gets them relinked and is then flagged with operation 5, which changes
    // only objects carrying bit 128. Any other body goes through CdBrepOneShape, and a part
    // without a body needs neither.
    if (body >= 1 && CdBrepHasShell(&b)) {
      if (CdBrepRelinkShells(&b, -1) != 0) return 1;
      if (CdBrepHasShell2(body) && CdBackupFlag(body, 5) != 0) return 1;
    } else if (body >= 1) {
      if (CdBrepOneShape(&b, -1) != 0) return 1;
    }
    return 0;
  });
}
