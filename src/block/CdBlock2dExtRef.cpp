// External references into blocks: the pick paths of the sketches that
// place a block, and the labels of a part, rewritten when geometry moves
// into or out of a block; the paths redirected after blocks are copied.
#include "block/CdBlock2dFlex.h"

#include <cstring>
#include <vector>

#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdUid.h"
#include "block/BlockHooks.h"
#include "block/CdBlkRef.h"
#include "block/CdBlock2d.h"
#include "block/CdBlockMsgInt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "feature/LblMgr.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPpath.h"
#include "sketch/CdProf.h"

using namespace Halvern::Tarvo::Db::BlockMsg;

namespace {

// These four numbers are shared by the path and label halves. A member of class 82 is handled as a
// pick path read and stored whole; a label is handled as a run of words.
constexpr int kClsPpath = 82;   // a pick-path object
constexpr int kVarPath = 83;    // its path
constexpr int kVarSkip1 = 104;  // a labelled member with either byte set takes no part
constexpr int kVarSkip2 = 316;
constexpr int kUidWords = 4;  // a uid entry: the marker and three words

// An index below 1 gives -1, so a failed ParentOf or IntVar can be compared with a class number
// without a check of its own.
int ClassOf(int idx) { return idx >= 1 ? OmBinObjClassIdx(ActiveBin(), idx) : -1; }
// Null when the handle cannot be refreshed or the record is shorter than JsCdProf. The result
// points into the live record, so callers take what they need before calling further into the
// database.
const JsCdProf* Prof(JsObjHandle* h) {
  if (OmUpdHandle(h) != 0 || !h->obj->record || h->obj->size < static_cast<int>(sizeof(JsCdProf))) return nullptr;
  return static_cast<const JsCdProf*>(h->obj->record);
}
// The first match wins, and an empty list gives -1. ExternalPaths relies on this when no sketch
// has been seen yet.
int IndexIn(const int* list, int n, int v) {
  for (int i = 0; i < n; ++i)
    if (list[i] == v) return i;
  return -1;
}
int ParentOf(int idx) {
  int p = -1;
  return CdObjGetParIdx(idx, &p) == 0 ? p : -1;
}
int ProcOf(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 ? h.obj->procIdx : -1;
}
// All three words must agree.
bool Same(const JsUid& a, const JsUid& b) { return a.id0 == b.id0 && a.id1 == b.id1 && a.seq == b.seq; }

// The pick paths of the sketches that place block (each sketch once), and
// of the sketches placing the blocks whose sketches those are.
int ExternalPaths(int block, std::vector<int>* paths) {
  // A work list replaces recursion. With block A placed in block B's sketch and B placed in sketch
  // S, A yields B's sketch, which queues B, which yields S; the paths of both sketches are
  // returned.
  std::vector<int> blocks{block}, sketches;
  while (!blocks.empty()) {
    JsObjHandle b{blocks.back(), nullptr, 0};
    blocks.pop_back();
    int n = 0;
    int* refs = nullptr;
    if (OmUpdHandle(&b) != 0 || CdBlock2dGetInstances(&b, &n, &refs) != 0) {
      JkMemFree(&refs);
      return 1;
    }
    // The references are copied and their array freed at once, so the early returns in the loop
    // below have nothing to release.
    const std::vector<int> all(refs, refs + n);
    JkMemFree(&refs);
    for (int r : all) {
      const int sk = ParentOf(r);
      // The test against sketches also ends the walk: an owner block is queued only by a sketch
      // met for the first time, so blocks nested in a circle cannot run forever. It keeps a sketch
      // that places the block twice from giving its paths twice.
      if (ClassOf(sk) != kCdClsSketch || IndexIn(sketches.data(), static_cast<int>(sketches.size()), sk) >= 0) continue;
      sketches.push_back(sk);
      JsObjHandle h{sk, nullptr, 0};
      const JsCdProf* p = Prof(&h);
      if (!p) return 1;
      // Both fields are copied out before GroupMembers is called, because p points into a record
      // that further calls may move.
      const int group = p->blkGrp2;
      const bool inBlock = p->blockFlag != 0;
      std::vector<int> members;
      if (GroupMembers(group, &members) != 0) return 1;
      for (int m : members)
        if (ClassOf(m) == kClsPpath) paths->push_back(m);
      const int owner = ParentOf(sk);
      if (inBlock && ClassOf(owner) == kCdClsBlock2d) blocks.push_back(owner);
    }
  }
  return 0;
}

int StorePath(int idx, const JsPickPath& p) {
  JsObjHandle h{idx, nullptr, 0};
  return CdObjVarSet(&h, kVarPath, &p) != 0 ? 1 : 0;
}

// The paths into the target block sketch: the triple (reference, block,
// block sketch) put in (mode 0) or taken out (mode 1).
int RewritePaths(int mode, int n, const int* sources, const int* copies, const int trio[3], int target) {
  // Here target is the block sketch being edited. A target whose parent is no 2D block has no
  // outside placements to follow and counts as done.
  const int block = ParentOf(target);
  if (ClassOf(block) != kCdClsBlock2d) return 0;
  std::vector<int> paths;
  if (ExternalPaths(block, &paths) != 0) return 1;
  for (int pi : paths) {
    JsPickPath p{};
    if (CdPpathInqPpath(pi, &p) != 0) return 1;
    // The entry after target names the entity met inside the sketch, and that is where the triple
    // goes in or comes out. A path that does not pass target stays untouched.
    const int k = IndexIn(p.ent, p.count, target);
    if (k < 0) continue;
    bool changed = false;
    // Something must follow target, and three more entries must fit the fixed array; otherwise the
    // path is left as it is.
    if (mode == 0 && k + 1 < p.count && p.count + 3 <= kJsPickPathMax) {
      const int j = IndexIn(sources, n, p.ent[k + 1]);
      if (j >= 0) {
        // The tail moves up by three before the triple overwrites its old place. With T the
        // target, [T, s, x] has k = 0 and count 3; two entries move to place 4, giving [T, ref,
        // block, sketch, s, x], and then s becomes its copy c.
        std::memmove(p.ent + k + 4, p.ent + k + 1, sizeof(int32_t) * static_cast<size_t>(p.count - k - 1));
        std::memcpy(p.ent + k + 1, trio, sizeof(int32_t) * 3);
        p.ent[k + 4] = copies[j];
        p.count += 3;
        changed = true;
      }
    } else if (mode == 1 && k + 4 < p.count && p.ent[k + 1] == trio[0] && p.ent[k + 2] == trio[1] &&
               p.ent[k + 3] == trio[2]) {
      const int j = IndexIn(sources, n, p.ent[k + 4]);
      if (j >= 0) {
        // The reverse step: [T, ref, block, sketch, s, x] with count 6 takes c at place 1, moves
        // the one entry at place 5 down to place 2 and ends as [T, c, x] with count 3.
        p.ent[k + 1] = copies[j];
        std::memmove(p.ent + k + 2, p.ent + k + 5, sizeof(int32_t) * static_cast<size_t>(p.count - k - 5));
        p.count -= 3;
        // When the entity moved out is itself a flexible block reference, up to three entries
        // behind it still name objects inside the source's block. Each is replaced by the object
        // its procIdx names, if it has one.
        if (ClassOf(copies[j]) == kCdClsBlkRef && CdBlock2dIsFlexible(copies[j]))
          for (int e = k + 2; e < k + 5 && e < p.count; ++e) {
            const int proc = ProcOf(p.ent[e]);
            if (proc >= 1) p.ent[e] = proc;
          }
        changed = true;
      }
    }
    if (changed && StorePath(pi, p) != 0) return 1;
  }
  return 0;
}

// Positions of the uid entries of a word run.
std::vector<int> UidEntries(const std::vector<int32_t>& w) {
  // After an entry the scan jumps four words, so a uid word that happens to equal -16 is not taken
  // for a marker. A marker with fewer than three words behind it is stepped over as an ordinary
  // word.
  std::vector<int> at;
  for (size_t i = 0; i < w.size();) {
    if (w[i] == kCdBlkUidEntry && i + kUidWords <= w.size()) {
      at.push_back(static_cast<int>(i));
      i += kUidWords;
    } else {
      ++i;
    }
  }
  return at;
}
// The caller must know that a whole entry stands at this place, from UidEntries or EntryAt; no
// bounds are checked here. PutUid has the same condition and leaves the marker word alone.
JsUid UidAt(const std::vector<int32_t>& w, int at) { return JsUid{w[at + 1], w[at + 2], w[at + 3]}; }
void PutUid(std::vector<int32_t>* w, int at, const JsUid& u) {
  (*w)[at + 1] = u.id0;
  (*w)[at + 2] = u.id1;
  (*w)[at + 3] = u.seq;
}

// The four vectors run in parallel: place i holds the uid and index of one source and of its copy.
// Labels are matched by uid, while the indexes serve CarryIntoFlexibleCopy.
struct LabelUids {
  std::vector<JsUid> sources, copies;
  std::vector<int> sourceIdx, copyIdx;  // the objects of those uids
  JsUid trio[3];                        // reference, block, block sketch
};

// A uid entry stands at word at.
bool EntryAt(const std::vector<int32_t>& w, int at) {
  return at >= 0 && at + kUidWords <= static_cast<int>(w.size()) && w[at] == kCdBlkUidEntry;
}
int32_t IntVar(int idx, int number) {
  JsObjHandle h{idx, nullptr, 0};
  int32_t v = -1;
  return CdObjVarGet(&h, number, &v) == 0 ? v : -1;
}

// After a flexible block reference's entry took its copy's uid, the
// entries that follow it into the source's block move to the copy's: the
// block's (only when it names the source's block), its sketch's, then the
// entity's (found by uid in the source block's sketch) takes its copy
// target's; each only while the one before did.
void CarryIntoFlexibleCopy(int source, int copy, int at, std::vector<int32_t>* w) {
  if (ClassOf(source) != kCdClsBlkRef || !CdBlock2dIsFlexible(source)) return;
  const int srcBlock = IntVar(source, kCdBlkRefVarBlock), cpyBlock = IntVar(copy, kCdBlkRefVarBlock);
  JsUid u{};
  // The order of these tests matters, since u is used twice: first it holds the source block's uid
  // for the comparison, then the copy block's uid, which is written below.
  if (!EntryAt(*w, at) || CdObjUidIdx(srcBlock, &u) != 0 || !Same(UidAt(*w, at), u) || CdObjUidIdx(cpyBlock, &u) != 0)
    return;
  PutUid(w, at, u);
  at += kUidWords;
  if (!EntryAt(*w, at) || CdObjUidIdx(IntVar(cpyBlock, kCdBlock2dVarSketch), &u) != 0) return;
  PutUid(w, at, u);
  at += kUidWords;
  if (!EntryAt(*w, at)) return;
  // The entity's uid is read before it is replaced, because it is the key for finding the entity
  // in the source block's sketch.
  const JsUid entity = UidAt(*w, at);
  int found = -1;
  if (CdLblFindUid(IntVar(srcBlock, kCdBlock2dVarSketch), &entity, &found) != 0 || found < 1) return;
  const int target = ProcOf(found);
  if (target >= 1 && CdObjUidIdx(target, &u) == 0) PutUid(w, at, u);
}

// One label's (or path's) words rewritten; whether they are to be stored.
bool RewriteWords(int mode, const LabelUids& u, std::vector<int32_t>* w) {
  // The positions are taken once and go stale with the first insertion or erasure, so both modes
  // return after one edit.
  const std::vector<int> at = UidEntries(*w);
  if (mode == 0) {
    // Three entries add 12 words: 187 + 12 = 199, and the end word makes 200, the most a rewrite
    // holds.
    if (w->size() > kCdBlkLabelGrowMax) return false;
    // Sources are the outer loop, so the earliest source in the list that the label names decides
    // the place, not the earliest entry in the label.
    for (size_t s = 0; s < u.sources.size(); ++s)
      for (int a : at)
        if (Same(UidAt(*w, a), u.sources[s])) {
          std::vector<int32_t> add;
          for (const JsUid& t : u.trio) add.insert(add.end(), {kCdBlkUidEntry, t.id0, t.id1, t.seq});
          w->insert(w->begin() + a, add.begin(), add.end());
          // The source's entry was pushed up 12 words by the insertion. Found at 4, it now stands
          // at 16, behind the triple at 4, 8 and 12.
          PutUid(w, a + 3 * kUidWords, u.copies[s]);
          return true;
        }
    return false;
  }
  for (size_t i = 0; i < at.size(); ++i) {
    if (!Same(UidAt(*w, at[i]), u.trio[0])) continue;
    // The reference's entry must be followed by the block's and its sketch's.
    if (i + 2 >= at.size() || at[i + 1] != at[i] + kUidWords || at[i + 2] != at[i] + 2 * kUidWords) return false;
    const int a = at[i];
    w->erase(w->begin() + a, w->begin() + a + 3 * kUidWords);
    // After the erasure the entry that followed the triple has slid down to a. Fewer than four
    // words there means the label ended with the triple.
    if (a + kUidWords <= static_cast<int>(w->size()) && (*w)[a] == kCdBlkUidEntry) {
      for (size_t s = 0; s < u.sources.size(); ++s)
        if (Same(UidAt(*w, a), u.sources[s])) {
          PutUid(w, a, u.copies[s]);
          CarryIntoFlexibleCopy(u.sourceIdx[s], u.copyIdx[s], a + kUidWords, w);
          break;
        }
    }
    return true;
  }
  return false;
}

// The labels of the part that owns the ordinary sketch target.
int RewriteLabels(int mode, int n, const int* sources, const int* copies, const int trio[3], int target) {
  JsObjHandle part{ParentOf(target), nullptr, 0};
  if (ClassOf(part.idx) != kCdClsPart) return 0;
  if (!JgCdBlockPartCalls.partTravReplay) return DbErrLog(kDbErrNoService, "CdBlock2dUpdExtCns: the part's sketches");
  std::vector<int> sketches;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&sketches);
  // The unary plus turns the lambda into a plain function pointer that fits a message argument.
  // The lambda can capture nothing, so the vector reaches it through arg1.
  m.arg2 = reinterpret_cast<uintptr_t>(+[](JsObjHandle* h, JsObjMsg* msg) {
    if (OmBinObjClassIdx(JgOm->activeBin, h->idx) == kCdClsSketch)
      reinterpret_cast<std::vector<int>*>(msg->arg1)->push_back(h->idx);
    return 0;
  });
  if (OmUpdHandle(&part) != 0 || JgCdBlockPartCalls.partTravReplay(&part, &m) != 0) return 1;
  if (sketches.empty()) return 0;
  LabelUids u;
  // All uids are read before the first label is written, so an object without a readable uid ends
  // the call with nothing changed.
  for (int i = 0; i < n; ++i) {
    JsUid s{}, c{};
    if (CdObjUidIdx(sources[i], &s) != 0 || CdObjUidIdx(copies[i], &c) != 0) return 1;
    u.sources.push_back(s);
    u.copies.push_back(c);
    u.sourceIdx.push_back(sources[i]);
    u.copyIdx.push_back(copies[i]);
  }
  for (int k = 0; k < 3; ++k)
    if (CdObjUidIdx(trio[k], &u.trio[k]) != 0) return 1;
  const JkErrOffScope off;
  for (int sk : sketches) {
    int32_t group = -1;
    JsObjHandle s{sk, nullptr, 0};
    if (CdObjVarGet(&s, 42, &group) != 0 || group < 1) continue;
    std::vector<int> all;
    if (GroupMembers(group, &all) != 0) return 1;
    for (int mem : all) {
      JsObjHandle h{mem, nullptr, 0};
      // Both bytes start at 0 and the read statuses are ignored, so a member that does not fill
      // them takes part.
      uint8_t b1 = 0, b2 = 0;
      CdObjVarGet(&h, kVarSkip1, &b1);
      CdObjVarGet(&h, kVarSkip2, &b2);
      if (b1 || b2) continue;
      JsObjHandle data{-1, nullptr, 0};
      if (OmUpdHandle(&h) != 0 || CdObjGetData(&h, &data) != 0 || data.idx < 1) continue;
      int entry = -1;
      if (OmUpdHandle(&data) != 0 || OmBinIdxListGet(ActiveBin(), &data, 1, &entry) != 0 || entry < 1) continue;
      std::vector<int32_t> w;
      const bool isPath = ClassOf(entry) == kClsPpath;
      JsObjHandle e{entry, nullptr, 0};
      if (isPath) {
        JsPickPath p{};
        if (CdPpathInqPpath(entry, &p) != 0 || p.count < 2) continue;
        w.assign(p.ent, p.ent + p.count);
      } else {
        if (OmUpdHandle(&e) != 0) continue;
        const int* lbl = OmLblPtr(&e);
        const int len = OmLblLen(lbl);
        if (!lbl || len < 2) continue;
        // The end word is left out of the run, so that insertions and the size checks deal with
        // entries alone; a 0 is put back before the label is stored.
        w.assign(lbl, lbl + len - 1);
      }
      // A run the rewrite's buffer cannot hold is left as it is.
      if (w.size() >= static_cast<size_t>(kCdBlkLabelWords)) continue;
      if (!RewriteWords(mode, u, &w) || w.size() >= static_cast<size_t>(kCdBlkLabelWords)) continue;
      int st = 0;
      if (isPath) {
        JsPickPath p{};
        p.count = static_cast<int32_t>(w.size());
        std::memcpy(p.ent, w.data(), sizeof(int32_t) * w.size());
        st = StorePath(entry, p);
      } else {
        w.push_back(0);
        st = OmUpdHandle(&e) != 0 || OmDocObjTouch(JgOm, ActiveBin(), &e) != 0 || OmLblSet(&e, w.data()) != 0;
      }
      if (st != 0) return 1;
    }
  }
  return 0;
}

}  // namespace

int CdBlock2dUpdExtCns(int mode, int n, const int* sources, const int* copies, int referenceIndex, int blockIndex,
                       int blockSketchIndex) {
  try {
    if (!CdTargIsProf() || n < 1 || !sources || !copies) return 0;
    const int target = CdTargIdx();
    JsObjHandle t{target, nullptr, 0};
    const JsCdProf* p = Prof(&t);
    if (!p) return 1;
    const int trio[3] = {referenceIndex, blockIndex, blockSketchIndex};
    // A block's sketch is reached from outside by pick paths, an ordinary sketch by the labels of
    // its part, so one call takes just one of the two routes.
    if (p->blockFlag || ClassOf(ParentOf(target)) == kCdClsBlock2d)
      return RewritePaths(mode, n, sources, copies, trio, target);
    return RewriteLabels(mode, n, sources, copies, trio, target);
  } catch (...) {
    return DbErrCaught("CdBlock2dUpdExtCns");
  }
}

int CdBlock2dUpdExtPathId(int nCopies, const int* copies, int nSources, const int* sources) {
  try {
    if (nCopies < 1 || nSources < 1 || !copies || !sources) return 0;
    // Extra items in the longer array are ignored: three copies and two sources make two pairs.
    const int n = nCopies < nSources ? nCopies : nSources;
    for (int i = 0; i < n; ++i) {
      std::vector<int> paths;
      if (ClassOf(sources[i]) != kCdClsBlock2d || ExternalPaths(sources[i], &paths) != 0) continue;
      for (int pi : paths) {
        JsPickPath p{};
        if (CdPpathInqPpath(pi, &p) != 0) return 1;
        const int k = IndexIn(p.ent, p.count, sources[i]);
        if (k < 0) continue;
        p.ent[k] = copies[i];
        // Everything behind the block is looked up by uid in the copy. [ref, B, sketch, e] becomes
        // [ref, B2, sketch2, e2]; an entry with no counterpart keeps its index, and those before
        // the block stay as they are.
        for (int e = k + 1; e < p.count; ++e) {
          JsUid u{};
          int found = -1;
          if (CdObjUidIdx(p.ent[e], &u) != 0 || CdLblFindUid(copies[i], &u, &found) != 0 || found < 1) continue;
          p.ent[e] = found;
        }
        if (StorePath(pi, p) != 0) return 1;
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlock2dUpdExtPathId");
  }
}
