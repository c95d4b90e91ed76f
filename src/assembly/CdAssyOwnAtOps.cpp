// The operations over the assembly-owned attribute objects of a bin: path
// labels, face-attribute refresh, clearing after a history change, backup
// copy and merge, and clearing kinds under a target.
#include "assembly/CdAssyOwnAtOps.h"

#include <cstring>
#include <set>

#include "access/ActiveBinKeepScope.h"
#include "access/CdAsmCtx.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "assembly/CdAssyOwnAt.h"
#include "access/CdScope.h"
#include "assembly/CdCompGrp.h"
#include "assembly/CdCompWalk.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "feature/CdLblPath.h"
#include "input/InpDataCopy.h"
#include "om/OmArray.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "assembly/CdPartAsmAt.h"
#include "part/CdPartHist.h"
#include "part/CdFaceOps.h"
#include "pick/CdPpath.h"

namespace {

using R = JsCdAssyOwnAtRec;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kUidMarker = -88;
constexpr int kNameEntry = -12;  // the second word of a path with a name block

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
JsObjBin* OrActive(JsObjBin* bin) { return bin ? bin : ActiveBin(); }

// The live header of index in bin, null when none.
JsOmObj* HeadOf(JsObjBin* bin, int idx) {
  JsObjHandle h{idx, nullptr, 0};
  if (idx < 1 || OmUpdHandle_Bin(bin, &h) != 0) return nullptr;
  return h.obj;
}

// An object of another class, without a record or with a record shorter than the current size
// gives null, so a 72-byte revision-1 object is passed over by the loops that test this.
R* RecOf(JsObjBin* bin, int idx) {
  JsOmObj* o = HeadOf(bin, idx);
  if (!o || o->classId != kCdAssyOwnAtClass || !o->record || o->size < kSize) return nullptr;
  return static_cast<R*>(o->record);
}

// The members of the chain from first in ring order: until an index below
// 1, one that names nothing, or one met before (a ring that does not close
// at first is walked once).
std::vector<int> Chain(JsObjBin* bin, int first) {
  // The indices are collected before a caller acts on them, so it can delete or touch a member
  // while looping over the result without losing the rest of the chain.
  std::vector<int> out;
  std::set<int> seen;
  for (int idx = first; idx >= 1 && seen.insert(idx).second;) {
    JsOmObj* o = HeadOf(bin, idx);
    if (!o) break;
    out.push_back(idx);
    idx = o->grpNext;
  }
  return out;
}

// The object's label with bin active for the read (null and 0 when none);
// the status of the read.
int Label(JsObjBin* bin, int idx, int** words, int* len) {
  Halvern::Tarvo::Db::ActiveBinKeepScope keep;
  if (JgOm) JgOm->activeBin = bin;
  JsObjHandle h{idx, nullptr, 0};
  return OmLblGet(&h, words, len);
}

// Whole uids in a label of len words (the terminator counted): the count,
// or -1 when the words do not make whole uids.
int UidsIn(int len) {
  // The last word is the terminator and a uid takes three: 7 words give 2 uids, 1 word gives 0,
  // and 6 words give -1.
  if (len < 1 || (len - 1) % 3 != 0) return -1;
  return (len - 1) / 3;
}

// A copy of object idx's net in the active bin.
int CopyOne(int idx, int* out) {
  const int slot = JgOm ? JgOm->activeSlot : 0;
  return OmCopyData(slot, idx, slot, out) != 0 ? 1 : 0;
}

int DeleteNet(JsObjBin* bin, int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmDocNetDel(JgOm, bin, &h) != 0 ? 1 : 0;
}

// Marks object idx changed; its record again, null when refused.
R* Touched(JsObjBin* bin, int idx) {
  JsObjHandle h{idx, nullptr, 0};
  if (OmDocObjTouch(JgOm, bin, &h) != 0) return nullptr;
  return RecOf(bin, idx);
}

// Deletes the nets of the transform (with kind 8) or the three face lists
// (kind 16) of object idx; the fields become -1. 1 when a deletion fails.
int DropNets(JsObjBin* bin, int idx, int kinds) {
  if (kinds & kCdAssyOwnAtXform) {
    R* r = RecOf(bin, idx);
    if (!r || OmDocNetDelIdx(JgOm, bin, &r->xform, 0) != 0) return 1;
  }
  if (kinds & kCdAssyOwnAtFaceAt) {
    // The record is looked up again for each list because deleting a net may move it. The field
    // goes in by address, so that the deletion can reset it.
    for (int list = 0; list < 3; ++list) {
      R* r = RecOf(bin, idx);
      if (!r || CdCompGrpNetDel(JgOm, bin, &r->faceAt[list]) != 0) return 1;
    }
  }
  return 0;
}

}  // namespace

int CdAssyOwnAtGetPathLbl(JsObjBin* bin, JsObjHandle* h, int** words, int* count) {
  if (!h || !words || !count) return DbErrLog(kDbErrNullArg, "CdAssyOwnAtGetPathLbl");
  *words = nullptr;
  *count = 0;
  bin = OrActive(bin);
  if (OmBinObjClassErr(bin, h, kCdAssyOwnAtClass) != 0) return 1;
  int* label = nullptr;
  int len = 0;
  if (Label(bin, h->idx, &label, &len) != 0) return 1;
  // The scope object frees the label through this second pointer on every return below, while
  // label itself is still used for reading.
  int* freeMe = label;
  CdMemArrScopeFree release(&freeMe, &len);
  const int n = UidsIn(len);
  if (n < 1) return 1;
  int* out = nullptr;
  // Each uid needs its marker and three words, plus the leading -1 and the closing 0: 2 uids make
  // 10 words, with markers at 1 and 5 and the uids at 2 and 6.
  const int total = 4 * n + 2;
  if (JkMemAlloc(sizeof(int) * static_cast<size_t>(total), &out) != 0 || !out) return 1;
  out[0] = -1;
  for (int k = 0; k < n; ++k) {
    out[1 + 4 * k] = kUidMarker;
    std::memcpy(out + 2 + 4 * k, label + 3 * k, 3 * sizeof(int));
  }
  out[total - 1] = 0;
  *words = out;
  *count = total;
  return 0;
}

namespace {

// Words of a face-attribute entry (an integer array): 0 the object holding
// its label, 2 the face, 3 the face's shell.
constexpr int kEntryWords = 4;

// One face-attribute entry: its label to a path, then its face and shell.
int RefreshEntry(JsObjBin* bin, int entry) {
  JsObjHandle e{entry, nullptr, 0};
  if (OmUpdHandle_Bin(bin, &e) != 0 || !e.obj->record || e.obj->size < kEntryWords * 4)
    return DbErrLog(kDbErrBadArg, "CdAsCtxUpdFaceIdx: short entry");
  const int labelObj = static_cast<const int32_t*>(e.obj->record)[0];
  int count = 0;
  int* words = nullptr;
  if (CdPpathInqLblBin(bin, labelObj, &count, &words) != 0 || !words) return 1;
  JsPickPath path{};
  {
    JK::AssyCtx::JkAssemCtxFork fork;
    if (CdLblToPath(words, &path.count, path.ent) != 0) return 1;
  }
  // A path with a single entry, or with a count above the limit, counts as nothing to refresh: the
  // entry stays as it was and the result is success.
  if (path.count <= 1 || path.count > kJsPickPathMax) return 0;
  const int face = path.ent[path.count - 1];
  JsObjHandle h{entry, nullptr, 0};
  if (OmDocObjTouch(JgOm, bin, &h) != 0 || OmUpdHandle_Bin(bin, &h) != 0) return 1;
  auto* rec = static_cast<int32_t*>(h.obj->record);
  rec[2] = face;
  // The shell is reset before the face is checked, so the early return for something that isn't a
  // face leaves -1 instead of the previous face's shell.
  rec[3] = -1;
  int shell = -1;
  {
    CdOmBinScopeRestore restore;
    // Activates the path without its last entry, the face: of 3 entries the first 2 are passed.
    // The face index is then looked up in the bin this makes active.
    if (CdPickPathAct(path.count - 1, path.ent) != 0) return 1;
    if (OmBinObjClassIdx(ActiveBin(), face) != kCdClsFace) return 0;
    if (CdFaceInqShell(face, &shell) != 0) return 1;
  }
  // The handle is renewed before the shell is written, since the record may have moved during the
  // face query.
  if (OmUpdHandle_Bin(bin, &h) != 0) return 1;
  static_cast<int32_t*>(h.obj->record)[3] = shell;
  return 0;
}

}  // namespace

int CdAsCtxUpdFaceIdx(JsObjBin* bin, JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdAsCtxUpdFaceIdx");
  bin = OrActive(bin);
  if (OmBinObjClassErr(bin, h, kCdAssyOwnAtClass) != 0) return 1;
  const R* r = RecOf(bin, h->idx);
  if (!r) return 1;
  const int head = r->faceAt[0];
  std::set<int> seen;
  for (int idx = head; idx >= 1 && seen.insert(idx).second;) {
    JsOmObj* o = HeadOf(bin, idx);
    if (!o) return 1;
    // Taken before the refresh, because touching the entry may leave o pointing at old memory.
    const int next = o->grpNext;
    if (o->classId == kOmClassInteger && RefreshEntry(bin, idx) != 0) return 1;
    idx = next;
  }
  return 0;
}

int CdAsCtxUpdFaceIdxAll(JsObjBin* bin, int first) {
  if (first < 0) return 0;
  bin = OrActive(bin);
  for (int idx : Chain(bin, first)) {
    if (!RecOf(bin, idx)) continue;
    JsObjHandle h{idx, nullptr, 0};
    if (CdAsCtxUpdFaceIdx(bin, &h) != 0) return 1;
  }
  return 0;
}

int CdAssyOwnAtHistObjClear(JsObjBin* bin, int first, std::vector<int>& faceAtObjs) {
  if (first < 1) return 0;
  bin = OrActive(bin);
  if (!JgTargObj || JgTargObj->handle.idx < 1) return DbErrLog(kDbErrNoTarget, "CdAssyOwnAtHistObjClear");
  try {
    for (int idx : Chain(bin, first)) {
      if (!RecOf(bin, idx)) continue;
      int* label = nullptr;
      int len = 0;
      if (Label(bin, idx, &label, &len) != 0) continue;
      CdMemArrScopeFree release(&label, &len);
      if (!label) continue;
      const int n = UidsIn(len);
      if (n < 0) return 1;
      if (n == 0) continue;
      JsUid uid{};
      // The last uid names the component to look for in the target part: with 2 uids it starts at
      // word 3 of the label.
      std::memcpy(&uid, label + 3 * (n - 1), sizeof(uid));
      JsObjHandle part = JgTargObj->handle;
      int comp = -1;
      if (CdPartFindCompByUid(bin, &part, &uid, &comp) != 0) return 1;
      if (comp < 1) {
        if (DeleteNet(bin, idx) != 0) return 1;
        continue;
      }
      const R* r = RecOf(bin, idx);
      if (!r) return 1;
      // Saved now because r may be stale after the touch and the deletion below, and the kinds are
      // still needed for the last test.
      const int kinds = r->kinds;
      if (r->refPart >= 1) {
        if (kinds == 0) {
          if (DeleteNet(bin, idx) != 0) return 1;
          continue;
        }
        R* w = Touched(bin, idx);
        if (!w || OmDocNetDelIdx(JgOm, bin, &w->refPart, 0) != 0) return 1;
      }
      if (kinds & kCdAssyOwnAtFaceAt) faceAtObjs.push_back(idx);
    }
    return 0;
  } catch (...) {
    // The vectors and sets can throw when memory runs out; the exception is turned into a status
    // here so that it doesn't reach the caller.
    return DbErrCaught("CdAssyOwnAtHistObjClear");
  }
}

namespace {

// Copies of the chain's objects within the active bin, linked into a new
// chain in *first (-1 when empty); each copy's index in copies.
int CopyChain(const std::vector<int>& src, std::vector<int>* copies, int* first) {
  *first = -1;
  copies->assign(src.size(), -1);
  if (src.empty()) return 0;
  const int slot = JgOm ? JgOm->activeSlot : 0;
  if (CdCopyListData(static_cast<int>(src.size()), slot, src.data(), slot, copies->data()) != 0) return 1;
  for (int c : *copies) {
    JsObjHandle m{c, nullptr, 0};
    if (OmDocGrpAddTo(JgOm, ActiveBin(), nullptr, &m, first) != 0) return 1;
  }
  return 0;
}

// A copied object keeps its replacement part only; one without is deleted.
// The chain head moves on when its first member goes.
int KeepPartOnly(JsObjBin* bin, int idx, int* first) {
  const R* r = RecOf(bin, idx);
  // A copy of another class, or with too short a record, is left in the chain untouched.
  if (!r) return 0;
  if (r->refPart < 1) {
    JsObjHandle m{idx, nullptr, 0};
    return OmGrpDelFrom(&m, &m, first) != 0 ? 1 : 0;
  }
  // The nets must go before the record is reset: the reset overwrites their indices, and after
  // that the copied transform and face lists could no longer be found for deletion.
  if (DropNets(bin, idx, kCdAssyOwnAtXform | kCdAssyOwnAtFaceAt) != 0) return 1;
  R* w = Touched(bin, idx);
  if (!w) return 1;
  const int32_t part = w->refPart;
  *w = R{};
  w->refPart = part;
  return 0;
}

}  // namespace

int CdAssyOwnAtBackupCopy(int first, int* copyFirst) {
  if (first < 1) return 0;
  if (!copyFirst) return DbErrLog(kDbErrNullArg, "CdAssyOwnAtBackupCopy");
  try {
    JsObjBin* bin = ActiveBin();
    std::vector<int> copies;
    // The chain is built under a local head, so *copyFirst keeps its old value when a copy or
    // deletion fails.
    int head = -1;
    if (CopyChain(Chain(bin, first), &copies, &head) != 0) return 1;
    for (int c : copies)
      if (KeepPartOnly(bin, c, &head) != 0) return 1;
    *copyFirst = head;
    return 0;
  } catch (...) {
    return DbErrCaught("CdAssyOwnAtBackupCopy");
  }
}

int CdAssOwnAtBackupMerge(int backupFirst, int currentFirst, int* result) {
  if (!result) return DbErrLog(kDbErrNullArg, "CdAssOwnAtBackupMerge");
  try {
    JsObjBin* bin = ActiveBin();
    std::vector<int> copies;
    // A negative head means no chain. With backup -1 and current 12 the chain from 12 is copied;
    // with both negative the source is empty and *result becomes -1.
    if (backupFirst < 0 || currentFirst < 0) {
      const int from = backupFirst < 0 ? currentFirst : backupFirst;
      return CopyChain(from < 1 ? std::vector<int>{} : Chain(bin, from), &copies, result);
    }
    *result = -1;
    std::vector<int> backups = Chain(bin, backupFirst);
    for (int cur : Chain(bin, currentFirst)) {
      if (!RecOf(bin, cur)) continue;
      int* label = nullptr;
      int len = 0;
      if (Label(bin, cur, &label, &len) != 0) return 1;
      CdMemArrScopeFree release(&label, &len);
      int copy = -1;
      if (CopyOne(cur, &copy) != 0) return 1;
      for (auto it = backups.begin(); it != backups.end(); ++it) {
        int* other = nullptr;
        int olen = 0;
        if (Label(bin, *it, &other, &olen) != 0) return 1;
        CdMemArrScopeFree releaseOther(&other, &olen);
        // Two objects without a label count as the same; one with and one without don't. OmLblSame
        // is called when both labels are present.
        const bool same = label && other ? OmLblSame(label, other) != 0 : label == other;
        if (!same) continue;
        const R* b = RecOf(bin, *it);
        if (b && b->refPart >= 1) {
          // The part is copied too, so the merged object gets its own instead of sharing the
          // backup's.
          int part = -1;
          if (CopyOne(b->refPart, &part) != 0) return 1;
          R* w = Touched(bin, copy);
          if (!w) return 1;
          w->refPart = part;
        }
        // A backup serves one current object at most. The loop has to end after the erase because
        // the iterator is no longer valid.
        backups.erase(it);
        break;
      }
      JsObjHandle m{copy, nullptr, 0};
      if (OmDocGrpAddTo(JgOm, bin, nullptr, &m, result) != 0) return 1;
    }
    // With at least one current copy linked, *result is 1 or more and the unmatched backups are
    // not carried over.
    if (*result < 1) {
      int head = -1;
      if (CopyChain(backups, &copies, &head) != 0) return 1;
      *result = head;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdAssOwnAtBackupMerge");
  }
}

namespace {

// The traversal paths of the components the walk enters, in order.
int CollectComp(JsCompWalk* walk) {
  if (walk->kind != 1 || !walk->user) return 0;
  JsObjHandle h = walk->cur;
  if (OmBinObjClass(ActiveBin(), &h) != kCdClsComp) return 0;
  static_cast<std::vector<JsPickPath>*>(walk->user)->push_back(walk->path);
  return 0;
}

// A listed kind that the object doesn't hold is no obstacle: held 8 passes with the list 4, 8,
// while held 12 fails on the 4. An entry of 24 fails once either bit is held, since it equals
// neither kind.
bool HoldsOnly8And16(const int* kinds, int held) {
  for (const int* k = kinds; *k; ++k)
    if ((held & *k) && *k != kCdAssyOwnAtXform && *k != kCdAssyOwnAtFaceAt) return false;
  return true;
}

}  // namespace

int CdAsCtxClear(JsPickPath* assembly, JsPickPath* target, int* kinds, int allLevels) {
  if (!assembly || !target || !kinds) return DbErrLog(kDbErrNullArg, "CdAsCtxClear");
  if (target->count < 1 || target->count > kJsPickPathMax || assembly->count < 1 || assembly->count > kJsPickPathMax)
    return DbErrLog(kDbErrBadArg, "CdAsCtxClear: path count");
  if (target->count >= 3 && target->ent[1] == kNameEntry)
    return DbErrLog(kDbErrNoService, "CdAsCtxClear: CdPickPathRemoveName");
  try {
    // The walk finishes before anything is deleted: the paths are gathered in a scope of their
    // own, so the fork and the bin change end before the attribute objects are edited.
    std::vector<JsPickPath> paths;
    {
      JK::AssyCtx::JkAssemCtxFork fork;
      CdOmBinScopeRestore restore;
      if (CdPickPathAct(target->count - 1, target->ent) != 0) return 1;
      JsCompWalk walk{};
      walk.allLevels = allLevels ? 1 : 0;
      walk.state = -1;
      walk.visit = CollectComp;
      walk.user = &paths;
      JsObjMsg msg;
      JsObjMsgInit(&msg, kOmMethodVisit);
      msg.arg1 = reinterpret_cast<uintptr_t>(&walk);
      if (OmDocObjMsgIdx(JgOm, ActiveBin(), target->ent[target->count - 1], &msg) != 0) return 1;
    }
    if (paths.empty()) return 0;
    CdOmBinScopeRestore restore;
    if (CdPickPathAct(assembly->count - 1, assembly->ent) != 0) return 1;
    JsObjBin* bin = ActiveBin();
    JsObjHandle asmPart{assembly->ent[assembly->count - 1], nullptr, 0};
    for (JsPickPath& p : paths) {
      JsAssemOwnCompPath rel{};
      // A component that can't be expressed relative to the assembly, or for which the lookup
      // below gives no attribute object, is skipped without failing the call.
      if (RelativeAssemblyOwnPathResolve(bin, assembly, &p, &rel) != 0) continue;
      JsAssemOwnCompAt at;
      int idx = -1;
      if (CdPartEvalAssemOwnComp(bin, &asmPart, &rel, &at, &idx) != 0 || idx < 1) continue;
      const R* r = RecOf(bin, idx);
      if (!r) continue;
      const int held = r->kinds;
      // Checked object by object, so objects handled earlier in the loop keep their changes when
      // this one fails.
      if (!HoldsOnly8And16(kinds, held)) return 1;
      int drop = 0;
      // Keeps to the bits actually held: with held 24 and the list 8, drop is 8 and 16 remains. An
      // object holding none of the listed kinds isn't touched.
      for (const int* k = kinds; *k; ++k) drop |= held & *k;
      if (drop == 0) continue;
      if (!Touched(bin, idx) || DropNets(bin, idx, drop) != 0) return 1;
      // Fetched again because the deletions may have moved the record. The bits are cleared after
      // the nets are gone, so a failed deletion leaves the kinds set.
      R* w = RecOf(bin, idx);
      if (!w) return 1;
      w->kinds &= ~drop;
      if (w->kinds == 0 && w->refPart < 1 && DeleteNet(bin, idx) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdAsCtxClear");
  }
}
