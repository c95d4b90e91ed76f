// Copying 2D blocks between bin slots: the check-in against the blocks the
// destination holds, the copy with kept copy targets, the copies made roots
// or members, and the walks that collect blocks and block references.
#include "block/JkBlock2DCopy.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdObjLink.h"
#include "access/CdObjNameSet.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdUid.h"
#include "block/BlockHooks.h"
#include "block/CdBlkRef.h"
#include "block/CdBlkRefNum.h"
#include "block/CdBlock2d.h"
#include "block/CdBlockMsgInt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "sketch/CdProf.h"
#include "sketch/CdProfTrav.h"

using Halvern::Tarvo::Db::ActiveSlotScope;
using namespace Halvern::Tarvo::Db::BlockMsg;

namespace {

constexpr int kListGrow = 8;  // growth step of the block lists

bool IsBlock(int idx) { return idx >= 1 && OmBinObjClassIdx(ActiveBin(), idx) == kCdClsBlock2d; }
bool Listed(const JsListObj* list, int idx) {
  for (int v : ListInts(list))
    if (v == idx) return true;
  return false;
}
// Creates the list on first use. An index already listed counts as success and leaves the list
// unchanged, so 1 means that the list could not be made or grown.
int Append(JsListObj** list, int idx) {
  if (!*list && JkListMk(2, sizeof(int), kListGrow, kListGrow, 0, list) != 0) return 1;
  if (Listed(*list, idx)) return 0;
  return JkListSet(*list, (*list)->count, &idx) != 0 ? 1 : 0;
}
// Gives -1 when the reference cannot be read, so callers test for an index of at least 1 before
// they use the answer.
int BlockOf(int ref) {
  JsObjHandle h{ref, nullptr, 0};
  int32_t block = -1;
  return CdObjVarGet(&h, kCdBlkRefVarBlock, &block) == 0 ? block : -1;
}
int SketchOf(int block) {
  JsObjHandle h{block, nullptr, 0};
  int32_t sketch = -1;
  return CdObjVarGet(&h, kCdBlock2dVarSketch, &sketch) == 0 ? sketch : -1;
}
// Topology and geometry objects: walked past, never into.
bool IsTopology(int cls) { return (cls >= kCdClsBrep && cls <= kCdClsVertex) || cls == kCdClsNurbSurf; }
// A walk's answer: the stop answer is no failure.
int WalkStatus(int st) { return st == kOmTravStop || st == kOmTravNoDescend ? 0 : st; }

// The block walk: blocks listed, references followed to their blocks.
struct BlockWalk {
  JsListObj** list;
  int mode;   // a 2D block the walk starts from gives the blocks placed in it
  int total;  // the bin's 2D blocks: a full list ends the walk
  int failed = 0;
};
// A reference is never listed itself: the walk moves on to its block, and the block branch below
// does the listing. Blocks already listed are not entered again, which also ends the walk when
// references lead back to a block met before.
int BlockVisit(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<BlockWalk*>(msg->arg1);
  const int cls = OmBinObjClassIdx(ActiveBin(), h->idx);
  if (cls == kCdClsBlkRef) {
    const int block = BlockOf(h->idx);
    if (IsBlock(block) && !Listed(*w->list, block)) {
      // The same message goes out again, so the nested walk shares w and its list with the outer
      // one.
      const int st = OmNetMsgIdx(block, msg);
      if (st != 0) return st;
    }
    return kOmTravNoDescend;
  }
  if (cls == kCdClsBlock2d) {
    if (Listed(*w->list, h->idx)) return kOmTravNoDescend;
    if (Append(w->list, h->idx) != 0) {
      // The failure is kept in w as well as returned, so the caller sees it whatever status comes
      // back through the nested walks.
      w->failed = 1;
      return 1;
    }
    if ((*w->list)->count >= w->total) return kOmTravStop;
    // Only a block met with reserved0 at 0 and mode off is left unentered; with either of them set
    // the walk goes on into the block.
    if (msg->reserved0 == 0 && !w->mode) return kOmTravNoDescend;
    return 0;
  }
  return IsTopology(cls) ? kOmTravNoDescend : 0;
}

// The reference walk: references listed, blocks, sketches and parts
// entered through their own walks. Its answers are 0 on the way on, since
// the group messages of those walks stop at any other answer.
struct RefWalk {
  JsListObj** list;
  int failed = 0;
};
int RefVisit(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<RefWalk*>(msg->arg1);
  const int cls = OmBinObjClassIdx(ActiveBin(), h->idx);
  if (cls == kCdClsBlkRef) {
    if (Append(w->list, h->idx) != 0) {
      w->failed = 1;
      return 1;
    }
    return 0;
  }
  if (cls == kCdClsBlock2d) {
    JsObjHandle sk{SketchOf(h->idx), nullptr, 0};
    // A block without a sketch holds no references; that is an empty result, not an error.
    if (sk.idx < 1) return 0;
    if (OmUpdHandle(&sk) != 0) return 1;
    // The visitor calls itself with the sketch's handle, so the sketch branch below does the
    // walking with the same message and list.
    return RefVisit(&sk, msg);
  }
  if (cls == kCdClsSketch) return WalkStatus(CdProfTravBlk(h, msg));
  // Parts are walked through a hook; while none is set, a part is passed over with 0.
  if (cls == kCdClsPart && JgCdBlockPartCalls.partTravProf) return WalkStatus(JgCdBlockPartCalls.partTravProf(h, msg));
  return 0;
}

// The members of an object's net (the object first).
int NetMembers(int idx, std::vector<int>* out) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(out);
  // The unary plus turns the captureless lambda into a plain function pointer, the form that arg2
  // can carry. The vector has to travel in arg1 for the same reason: the lambda can capture
  // nothing.
  m.arg2 = reinterpret_cast<uintptr_t>(+[](JsObjHandle* h, JsObjMsg* msg) {
    reinterpret_cast<std::vector<int>*>(msg->arg1)->push_back(h->idx);
    return 0;
  });
  return OmNetMsgIdx(idx, &m) != 0 ? 1 : 0;
}
bool SameUid(const JsUid& a, const JsUid& b) { return a.id0 == b.id0 && a.id1 == b.id1 && a.seq == b.seq; }
void SetProc(int idx, int proc) {
  JsObjHandle h{idx, nullptr, 0};
  if (OmUpdHandle(&h) == 0) h.obj->procIdx = proc;
}
// The name of a live 2D block ("" none).
std::string NameOf(int block) {
  JsObjHandle b{block, nullptr, 0};
  // The size test comes before the cast, since a record shorter than kCdBlock2dBytes may not reach
  // as far as the name.
  if (!IsBlock(block) || OmUpdHandle(&b) != 0 || !b.obj->record || b.obj->size < kCdBlock2dBytes) return {};
  return OmNameGet(&static_cast<const JsCdBlock2d*>(b.obj->record)->name);
}

}  // namespace

int CdObjGetRefBlocks(int mode, int count, const int* objects, JsListObj** list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdObjGetRefBlocks");
  try {
    if (!*list && JkListMk(2, sizeof(int), kListGrow, kListGrow, 0, list) != 0) return 1;
    const int total = OmRootCntClass2(kCdClsBlock2d);
    if (total < 1) return 0;
    if (count < 1 || !objects) {
      std::vector<std::string> roots;
      if (RootNames(&roots) != 0) return 1;
      for (const std::string& r : roots) {
        const int idx = OmRootGetIdx(r.c_str());
        if (IsBlock(idx) && Append(list, idx) != 0) return 1;
      }
      return 0;
    }
    // A named local, so that it lives through all the walks below.
    const JkValueSet<int> ignore(&JgIgnoreAssemblyOwnData, 1);
    BlockWalk w{list, mode, total};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&w);
    m.arg2 = reinterpret_cast<uintptr_t>(&BlockVisit);
    int st = 0;
    for (int i = 0; i < count && st == 0; ++i) {
      if (objects[i] < 1) continue;
      // The stop answer of BlockVisit ends the walk of one object only; this test ends the loop
      // over the objects once the list is full.
      if ((*list)->count >= total) break;
      st = WalkStatus(OmNetMsgIdx(objects[i], &m));
      // A negative walk status counts as success here, and the next object is still walked.
      if (st > 0 || w.failed)
        st = 1;
      else
        st = 0;
    }
    return st;
  } catch (...) {
    return DbErrCaught("CdObjGetRefBlocks");
  }
}

int CdObjGetSketchBlocksRef(int count, const int* objects, JsListObj** list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdObjGetSketchBlocksRef");
  try {
    if (!*list && JkListMk(2, sizeof(int), kListGrow, kListGrow, 0, list) != 0) return 1;
    // Without objects the list stays as it is, unlike CdObjGetRefBlocks, which then takes the root
    // blocks.
    if (count < 1 || !objects) return 0;
    RefWalk w{list};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&w);
    m.arg2 = reinterpret_cast<uintptr_t>(&RefVisit);
    for (int i = 0; i < count; ++i) {
      if (objects[i] < 1) continue;
      const int st = WalkStatus(OmNetMsgIdx(objects[i], &m));
      if (st > 0 || w.failed) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjGetSketchBlocksRef");
  }
}

// Searches depth first with its own stack. If A's sketch places B and B's sketch places C, a call
// with (A, C) pops A and pushes B, pops B and pushes C, then pops C and sets *isSub to 1. Indices
// are read in the active bin, so the slot that holds both blocks must be active.
int CdBlockIsSub(int blockA, int blockB, int* isSub) {
  if (!isSub) return DbErrLog(kDbErrNullArg, "CdBlockIsSub");
  *isSub = 0;
  try {
    std::vector<int> todo{blockA}, seen;
    while (!todo.empty()) {
      const int a = todo.back();
      todo.pop_back();
      // Compared before anything is read, so a block counts as its own sub-block even if its
      // sketch could not be read.
      if (a == blockB) {
        *isSub = 1;
        return 0;
      }
      bool met = false;
      for (int s : seen) met = met || s == a;
      if (met) continue;  // a block placed inside itself
      seen.push_back(a);
      const int sketch = SketchOf(a);
      if (sketch < 1) {
        // A real block without a sketch just ends this branch of the search; an index that is no
        // 2D block is a read failure.
        if (!IsBlock(a)) return 1;
        continue;
      }
      JsObjHandle sk{sketch, nullptr, 0};
      if (OmUpdHandle(&sk) != 0 || !sk.obj->record || sk.obj->size < static_cast<int>(sizeof(JsCdProf))) return 1;
      std::vector<int> refs;
      if (GroupMembers(static_cast<const JsCdProf*>(sk.obj->record)->blkGrp, &refs) != 0) return 1;
      for (int r : refs) {
        if (OmBinObjClassIdx(ActiveBin(), r) != kCdClsBlkRef) continue;
        const int b = BlockOf(r);
        if (b >= 1) todo.push_back(b);
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlockIsSub");
  }
}

namespace JK {

// Copy may set JgOmIdxMapZero and leaves it set, so the value is saved here and put back by the
// destructor. Objects whose lifetimes overlap must therefore be destroyed in reverse order of
// construction.
JkBlock2DCopy::JkBlock2DCopy() : savedIdxMapZero_(JgOmIdxMapZero) {}

JkBlock2DCopy::~JkBlock2DCopy() {
  try {
    JsObjDoc* d = JgOm;
    // Slot, active bin and slot-1 bin are noted before OmBinSetTarget below is called, so that
    // they can be put back afterwards.
    const int slot = d ? d->activeSlot : 0;
    JsObjBin* active = d ? d->activeBin : nullptr;
    JsObjBin* slot1 = d ? d->bins[1] : nullptr;
    // fromName_ stays empty until Copy has accepted its slots, so an object that only collected
    // blocks skips this step.
    if (d && fromName_[0] && OmBinSetTarget(fromName_, 1, 1) == 0) {
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodTrav);
      m.arg1 = 0;
      m.arg2 = reinterpret_cast<uintptr_t>(&OmSetProcIdx);
      // ChkIn moves reused blocks out of blocks_, so both lists are needed to reach every source
      // whose copy target may have been set.
      std::vector<int> all = ListInts(blocks_);
      for (int v : ListInts(reused_)) all.push_back(v);
      for (int i = 0; i < count_ && sources_; ++i) all.push_back(sources_[i]);
      for (int b : all)
        if (b >= 1 && OmNetMsgIdx(b, &m) != 0) break;
    }
    OmCopyKeepProcidxAndUidMapClear();
    if (d) {
      d->bins[1] = slot1;
      d->activeBin = active;
      d->activeSlot = slot;
      JgOmActiveVBOFile = -1;
    }
  } catch (...) {
    DbErrCaught("JkBlock2DCopy");
  }
  // Outside the try block, so the memory is released and the flag restored even when the clean-up
  // above throws.
  JkMemFree(&sources_);
  JkMemFree(&copies_);
  JkListDel(&blocks_);
  JkListDel(&reused_);
  JgOmIdxMapZero = savedIdxMapZero_;
}

// The objects are indices in the active bin, so the source slot has to be active when this is
// called.
int JkBlock2DCopy::Add(int mode, int count, const int* objects) {
  return CdObjGetRefBlocks(mode, count, objects, &blocks_) != 0 ? 1 : 0;
}

int JkBlock2DCopy::AddBlock(int blockIndex) {
  try {
    if (!IsBlock(blockIndex)) return 0;
    return Append(&blocks_, blockIndex);
  } catch (...) {
    return DbErrCaught("JkBlock2DCopy::AddBlock");
  }
}

void JkBlock2DCopy::AddTo(int group) { group_ = group; }

int JkBlock2DCopy::Copy(int fromLevel, int toLevel) {
  from_ = fromLevel;
  to_ = toLevel;
  return Copy();
}

int JkBlock2DCopy::Copy(int fromLevel, int toLevel, int count, const int* objects, int addTo) {
  from_ = fromLevel;
  to_ = toLevel;
  group_ = addTo;
  {
    // The scope closes before Copy runs, which switches slots itself.
    ActiveSlotScope at(from_);
    if (at.status() != 0 || !ActiveBin()) return 1;
    if (Add(0, count, objects) != 0) return 1;
  }
  return Copy();
}

std::vector<int> JkBlock2DCopy::Blocks() const { return ListInts(blocks_); }
std::vector<int> JkBlock2DCopy::Reused() const { return ListInts(reused_); }

// Until a copy has succeeded count_ is 0, so only reused blocks can give an answer.
int JkBlock2DCopy::GetCopyBlock(int sourceBlock) const {
  for (int i = 0; i < count_ && sources_ && copies_; ++i)
    if (sources_[i] == sourceBlock) return copies_[i];
  const std::vector<int> reused = ListInts(reused_);
  for (size_t i = 0; i < reused.size() && i < reusedTo_.size(); ++i)
    if (reused[i] == sourceBlock) return reusedTo_[i];
  return -1;
}

// Splits the list: a block with a namesake in the destination moves to reused_ with its copy
// target set, and the rest stay in blocks_ for Copy. Source and destination are made active in
// turn, because an index means something only in its own bin.
int JkBlock2DCopy::ChkIn() {
  int edited = -1;
  if (to_ == 4) {
    ActiveSlotScope at(4);
    // The block being edited is the parent of the target sketch; it is looked up for destination
    // slot 4 only, and in other cases edited stays -1 and the nesting test below is skipped.
    if (at.status() == 0 && ActiveBin() && CdTargIsProf()) {
      JsObjHandle sk{CdTargIdx(), nullptr, 0}, parent{-1, nullptr, 0};
      if (sk.idx >= 1 && OmUpdHandle(&sk) == 0 && CdObjGetPar(&sk, &parent) == 0 && IsBlock(parent.idx))
        edited = parent.idx;
    }
  }
  for (int block : ListInts(blocks_)) {
    std::string name;
    JsUid uid{};
    {
      ActiveSlotScope at(from_);
      if (at.status() != 0 || !ActiveBin()) return 1;
      // A flexible block can be reused only if it has exactly one instance and the block owning
      // that instance's sketch is already in reused_. With two instances, only becomes -1 and the
      // block stays listed for copying. The owner must therefore come earlier in the list than the
      // block placed in it.
      if (CdBlock2dIsFlexible(block)) {
        JsObjHandle b{block, nullptr, 0};
        int n = 0;
        int* refs = nullptr;
        if (OmUpdHandle(&b) != 0 || CdBlock2dGetInstances(&b, &n, &refs) != 0) {
          JkMemFree(&refs);
          return 1;
        }
        const int only = n == 1 ? refs[0] : -1;
        JkMemFree(&refs);
        int sketch = -1, owner = -1;
        if (only < 1 || CdObjGetParIdx(only, &sketch) != 0 || CdObjGetParIdx(sketch, &owner) != 0 ||
            !Listed(reused_, owner))
          continue;
      }
      name = NameOf(block);
      if (CdObjUidIdx(block, &uid) != 0) return 1;
    }
    ActiveSlotScope at(to_);
    if (at.status() != 0 || !ActiveBin()) return 1;
    int found = -1;
    if (group_ < 1) {
      const int idx = OmRootGetIdx(name.c_str());
      // The name may belong to a root of another class, which is no match.
      if (IsBlock(idx)) found = idx;
    } else {
      int n = 0;
      int* members = nullptr;
      if (OmGrpListByClass(group_, kCdClsBlock2d, &n, &members) != 0) {
        JkMemFree(&members);
        return 1;
      }
      for (int i = 0; i < n && found < 1; ++i)
        if (NameOf(members[i]) == name) found = members[i];
      JkMemFree(&members);
    }
    if (found < 1) continue;
    if (edited >= 1) {
      // Reusing a block that is or contains the edited one would place the edited block inside
      // itself, so the whole copy is refused, also when the test itself fails.
      int sub = 0;
      if (CdBlockIsSub(found, edited, &sub) != 0 || sub) return 1;
    }
    JsUid foundUid{};
    if (CdObjUidIdx(found, &foundUid) != 0) return 1;
    if (OmCopyKeepProcidxAndUidMapAdd(&uid, &foundUid) != 0) return 1;
    if (to_ != 0 && to_ != 3 && SameUid(uid, foundUid)) {
      std::vector<std::pair<int, JsUid>> theirs;
      std::vector<int> mine;
      if (NetMembers(found, &mine) != 0) return 1;
      // The destination's indices and uids are gathered while its slot is active, to be compared
      // once the source slot has taken over.
      for (int idx : mine) {
        SetProc(idx, 0);
        JsUid u{};
        if (CdObjUidIdx(idx, &u) == 0) theirs.push_back({idx, u});
      }
      ActiveSlotScope src(from_);
      std::vector<int> ours;
      if (src.status() != 0 || NetMembers(block, &ours) != 0) return 1;
      for (int idx : ours) {
        SetProc(idx, 0);
        JsUid u{};
        if (CdObjUidIdx(idx, &u) != 0) continue;
        for (const auto& t : theirs)
          if (SameUid(t.second, u) && u.seq != 0) {
            // Pairs members by uid: if source member 40 and destination member 15 have equal uids
            // with seq 3, then 40 gets 15 as its copy target. Members with seq 0 are never paired
            // and keep the 0 set above.
            if (CdObjSetProcIdx(idx, t.first) != 0) return 1;
            break;
          }
      }
    }
    {
      ActiveSlotScope src(from_);
      if (src.status() != 0) return 1;
      // Has to follow the member loop, which sets the procIdx of the block itself to 0 along with
      // its net.
      SetProc(block, found);
    }
    if (Append(&reused_, block) != 0) return 1;
    reusedTo_.push_back(found);
    if (JkListDelVal(blocks_, &block) != 0) return 1;
  }
  return 0;
}

int JkBlock2DCopy::Copy() {
  try {
    JsObjDoc* d = JgOm;
    if (!d || from_ < 0 || from_ > 5 || to_ < 0 || to_ > 5 || !d->bins[from_] || !d->bins[to_])
      return DbErrLog(kDbErrBadArg, "JkBlock2DCopy::Copy: no bin");
    // The names are kept because the destructor finds the source bin again by name.
    std::snprintf(fromName_, sizeof fromName_, "%s", OmNameGet(d->bins[from_]));
    std::snprintf(toName_, sizeof toName_, "%s", OmNameGet(d->bins[to_]));
    if (ChkIn() != 0) return 1;
    // Read after ChkIn, which has taken the reused blocks out. If none is left, everything was
    // reused and the copy has succeeded.
    const std::vector<int> blocks = ListInts(blocks_);
    if (blocks.empty()) return 0;
    const int n = static_cast<int>(blocks.size());
    JkMemFree(&sources_);
    JkMemFree(&copies_);
    count_ = 0;
    if (JkMemAlloc(sizeof(int) * static_cast<size_t>(n), &sources_) != 0 ||
        JkMemAlloc(sizeof(int) * static_cast<size_t>(n), &copies_) != 0)
      return 1;
    for (int i = 0; i < n; ++i) {
      sources_[i] = blocks[static_cast<size_t>(i)];
      copies_[i] = -1;
    }
    const int uidOff = JgUidDisable;
    if (to_ == 3) JgUidDisable = 1;
    if (std::strcmp(fromName_, toName_) != 0) JgOmIdxMapZero = 1;
    int st = OmCopyKeepProcidxAndUidMap(n, from_, sources_, to_, copies_) != 0 ? 1 : 0;
    // Set only now, so that the loops bounded by count_ never run over copies that were not made.
    if (st == 0) count_ = n;
    if (st == 0) {
      ActiveSlotScope at(to_);
      st = at.status() != 0 ? 1 : Place();
    }
    JgUidDisable = uidOff;
    return st;
  } catch (...) {
    return DbErrCaught("JkBlock2DCopy::Copy");
  }
}

// Steps 4 to 6 with the destination active: each copy a root (or member),
// its references renumbered. A copy not yet placed when a step fails is
// deleted again, so no block is left that nothing names.
int JkBlock2DCopy::Place() {
  std::vector<bool> placed(static_cast<size_t>(count_), false);
  // If the second of three copies fails, the first stays in the destination, while the second and
  // third are deleted and set to -1, so GetCopyBlock reports no copy for them.
  auto fail = [&]() {
    for (int i = 0; i < count_; ++i)
      if (!placed[static_cast<size_t>(i)] && copies_[i] >= 1) {
        OmDocNetDelIdx(JgOm, ActiveBin(), copies_[i]);
        copies_[i] = -1;
      }
    return 1;
  };
  for (int i = 0; i < count_; ++i) {
    JsObjHandle c{copies_[i], nullptr, 0};
    if (c.idx < 1 || OmUpdHandle(&c) != 0) return fail();
    if (group_ < 1) {
      if (CdBlock2dRemInstance(&c, -1, 0) != 0) return fail();
      JsObjMsg fix;
      JsObjMsgInit(&fix, kOmMethodIdxCheck);
      if (OmDocObjMsgIdx(JgOm, ActiveBin(), c.idx, &fix) != 0) return fail();
      if (OmUpdHandle(&c) != 0 || CdObjUnLink(&c) != 0) return fail();
      char name[kOmNameCap];
      std::snprintf(name, sizeof name, "%s", NameOf(c.idx).c_str());
      // The name can be taken even after ChkIn, since a flexible block may stay listed without its
      // name being looked up. The default name goes into the same buffer, so the object and its
      // root entry get the same name.
      if (OmRootGetIdx(name) >= 1) {
        if (CdBlock2dGenDeftName(static_cast<int>(sizeof name), name) != 0) return fail();
        if (OmUpdHandle(&c) != 0 || CdObjSetName(&c, name) != 0) return fail();
      }
      if (OmRootAdd(name, c.idx) != 0) return fail();
    } else {
      if (CdBlock2dRemInstance(&c, 0, 0) != 0) return fail();
      JsObjHandle g{group_, nullptr, 0};
      int flag = 0;
      // A real group takes the copy as a group member; any other destination object takes it
      // through CdObjAddToIdx.
      const bool isGroup = OmUpdHandle(&g) == 0 && OmBinObjIsGrp(ActiveBin(), &g, &flag) == 0 && flag;
      const int st = isGroup ? OmGrpInsIdx(group_, c.idx, -2) : CdObjAddToIdx(c.idx, group_);
      if (st != 0) return fail();
    }
    placed[static_cast<size_t>(i)] = true;
  }
  // Runs once all copies are placed, so a failure here returns 1 but deletes none of them.
  return CopyObjUpdRefNm(count_, copies_);
}

int JkBlock2DCopy::CopyObjUpdRefNm(int count, const int* objects) {
  // Makes the destination active itself, since callers can also use this method outside Place.
  ActiveSlotScope at(to_);
  if (at.status() != 0) return 1;
  return CdObjUpdBlockRefName(count, objects);
}

}  // namespace JK
