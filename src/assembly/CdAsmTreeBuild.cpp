// The rebuild of the assembly-owned attribute trees: one part's tree from its
// attribute objects, and the traversal that merges the trees of the parts
// below an assembly into the trees of the assemblies above them.
#include "assembly/CdAsmTreeBuild.h"

#include <cstring>
#include <deque>
#include <set>

#include "access/ActiveBinKeepScope.h"
#include "access/CdAsmCtx.h"
#include "access/CdUid.h"
#include "assembly/CdAsmTree.h"
#include "assembly/CdAssyOwnAt.h"
#include "assembly/CdCompPick.h"
#include "base/ApBase.h"
#include "core/JkScope.h"
#include "part/CdPartState.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "assembly/AssemblyHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkId.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

namespace JK::AssyCtx {

namespace {

// The component UIDs of a label of len words (the terminator counted):
// n = (len - 1) / 3 when 4 len - 4 is positive and a multiple of 12.
bool LabelUids(const int* words, int len, std::vector<JsUid>* uids) {
  if (!words || len < 1 || (4 * len - 4) <= 0 || (4 * len - 4) % 12 != 0) return false;
  const int n = (len - 1) / 3;
  uids->clear();
  for (int k = 0; k < n; ++k) uids->push_back(JsUid{words[3 * k], words[3 * k + 1], words[3 * k + 2]});
  return true;
}

bool Excluded(const std::vector<JsUid>& uids, const std::vector<JsUid>& excluded) {
  if (excluded.empty()) return false;
  for (const JsUid& u : uids)
    if (JkIdSame(&u, &excluded.front())) return true;
  for (const JsUid& e : excluded)
    if (JkIdSame(&uids.back(), &e)) return true;
  return false;
}

// The label of an attribute object, read with bin active.
bool ReadLabel(JsObjBin* bin, JsObjHandle* h, std::vector<JsUid>* uids) {
  Halvern::Tarvo::Db::ActiveBinKeepScope keep;
  if (JgOm) JgOm->activeBin = bin;
  int* words = nullptr;
  int len = 0;
  bool ok = OmLblGet(h, &words, &len) == 0 && LabelUids(words, len, uids);
  if (words) JkMemFree(&words);
  JgOmActiveVBOFile = -1;
  return ok;
}

// One attribute object added to the tree under root (made on first need).
// 1 when memory runs out.
int AddObject(JsObjBin* bin, JsObjHandle* h, const std::vector<JsUid>& uids, CtxNode** root) {
  if (!*root && !(*root = CtxNodeNew())) return 1;
  CtxNode* n = *root;
  for (size_t k = 0; k + 1 < uids.size(); ++k) {
    CtxNode* next = CtxNodeChild(n, &uids[k]);
    if (!next) {
      if (!(next = CtxNodeNew())) return 1;
      next->uid = uids[k];
      if (CtxNodeAppend(n, next) != 0) {
        CtxNodeFree(next);
        return 1;
      }
    }
    n = next;
  }
  JsAssemOwnCompAt at;
  if (CdAssyOwnAtInqAt(bin, h, &at) != 0) return 0;  // unreadable: skipped like a malformed label
  if (CtxNode* same = CtxNodeChild(n, &uids.back())) {
    CtxNodeApplyMerge(same, at, bin->name);
    return 0;
  }
  CtxNode* child = CtxNodeNew();
  if (!child) return 1;
  child->uid = uids.back();
  CtxNodeApplyNew(child, at, bin->name);
  if (CtxNodeAppend(n, child) != 0) {
    CtxNodeFree(child);
    return 1;
  }
  return 0;
}

}  // namespace

CtxNode* AsmTreeOfPart(JsObjBin* bin, int start, const std::vector<JsUid>& excluded) {
  if (!bin) return nullptr;
  const int first = CdPartFirstAsmAtInqBin(bin, start);
  CtxNode* root = nullptr;
  std::set<int> seen;
  std::vector<JsUid> uids;
  for (int idx = first; idx >= 1 && seen.insert(idx).second;) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmUpdHandle_Bin(bin, &h) != 0 || !h.obj) {
      CtxNodeFree(root);
      return nullptr;
    }
    idx = h.obj->grpNext;
    if (h.obj->classId != kCdClsAssyOwnAt || !ReadLabel(bin, &h, &uids) || Excluded(uids, excluded)) continue;
    if (AddObject(bin, &h, uids, &root) != 0) break;  // out of memory: what was built stays
  }
  return root;
}

namespace {

// The working state of one rebuild.
struct Rebuild {
  std::deque<CtxNode*> queue;   // one slot per part being visited, innermost at the back (owned)
  std::vector<JsUid> excluded;  // components whose attribute objects are left out
  CtxNode* current = nullptr;   // the tree finished last (owned by the bin's store)
  ~Rebuild() {
    for (CtxNode* n : queue) CtxNodeFree(n);
  }
};

// The part's tree stored for key in the active bin's data; a null tree
// erases an entry and makes no data.
void Store(int key, CtxNode* tree) {
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  BinAttachedAssemOwnAtData* data =
      tree ? BinAttachedAssemOwnAtData::OfOrCreate(bin) : BinAttachedAssemOwnAtData::Of(bin);
  if (data)
    data->assignAssemOwnData(key, tree);
  else
    CtxNodeFree(tree);
}

// The component is the one being edited in context: its path is the
// active target's without its last entry.
bool EditedInContext(const JsAsmTravRec* rec) {
  if (!JgDbAsmPartCalls.asCtxEnterSubAssy) return false;
  JsPickPath targ{};
  if (!JgDbAsmPartCalls.asCtxEnterSubAssy(&targ)) return false;
  const JsPickPath& p = rec->path;
  if (p.count < 0 || p.count + 1 != targ.count || p.count > kJsPickPathMax) return false;
  return std::memcmp(p.ent, targ.ent, sizeof(int32_t) * static_cast<size_t>(p.count)) == 0;
}

int RebuildCb(JsAsmTravRec* rec) {
  auto* st = static_cast<Rebuild*>(rec->user);
  JsObjHandle h = rec->visited;
  if (OmUpdHandle(&h) != 0 || !h.obj) return 1;
  if (h.obj->classId == kCdClsPart) {
    JsObjHandle state{-1, nullptr, 0};
    JsCdPart* stateRec = nullptr;
    if (CdPartLoadStateEx(JgOm ? JgOm->activeBin : nullptr, &h, &state, &stateRec) != 0) return 1;
    if (rec->preVisit) {
      st->current = nullptr;
      CtxNode* tree = AsmTreeOfPart(JgOm ? JgOm->activeBin : nullptr, state.idx, st->excluded);
      try {
        st->queue.push_back(tree);
      } catch (const std::bad_alloc&) {
        CtxNodeFree(tree);
        return DbErrLog(kDbErrNoMemory, "AssemblyCtxNetRebuildAssemOwnAt");
      }
      return 0;
    }
    if (st->queue.empty()) return 1;
    st->current = st->queue.back();
    st->queue.pop_back();
    Store(state.idx, st->current);
    return 0;
  }
  if (h.obj->classId == kCdClsComp) {
    if (rec->preVisit) {
      st->current = nullptr;
      return 0;
    }
    if (!st->current || EditedInContext(rec)) return 0;
    if (st->queue.empty()) return 1;
    if (!st->queue.back() && !(st->queue.back() = CtxNodeNew())) return 1;
    JsUid uid{};
    if (CdObjUid(&h, &uid) != 0) return 1;
    return CtxNodeAddComponent(st->queue.back(), &uid, st->current) != 0 ? 1 : 0;
  }
  return 0;
}

// The second pass: the host is told of each component before it is entered.
int HostCb(JsAsmTravRec* rec) {
  JsObjHandle h = rec->visited;
  if (!rec->preVisit || OmUpdHandle(&h) != 0 || !h.obj || h.obj->classId != kCdClsComp) return 0;
  ApBaseFunc fn = ApBaseGetFunction(ApBase(kAsmHostCompFn));
  if (!fn) return 0;
  JkAssemblyContextManager& m = JkAssemCtxManager();
  const bool blocked = m.isBlocked();
  m.block(false);
  ApBaseCast<int(JsObjHandle*)>(fn)(&h);
  m.block(blocked);
  return 0;
}

int Visit(JsObjHandle* target, JfAsmTravCb cb, Rebuild* st) {
  JsAsmTravRec rec;
  std::memset(&rec, 0, sizeof(rec));
  rec.path.count = 1;
  rec.path.ent[0] = -2;
  rec.depthLimit = -1;
  rec.allLevels = 1;
  rec.keepUnresolved = 1;
  rec.user = st;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVisit);
  m.arg1 = reinterpret_cast<uintptr_t>(&rec);
  m.arg2 = reinterpret_cast<uintptr_t>(cb);
  return OmDocObjMsg(JgOm, JgOm->activeBin, target, &m);
}

void RebuildPart(JsObjBin* bin, int idx) {
  JsObjHandle h{idx, nullptr, 0}, part{-1, nullptr, 0}, state{-1, nullptr, 0};
  JsCdPart* partRec = nullptr;
  JsCdPart* stateRec = nullptr;
  if (CdPartLoadPartAndStateEx(bin, &h, &part, &partRec, &state, &stateRec) != 0) return;
  Rebuild st;
  {
    JsUid uids[kJsPickPathMax];
    int count = 0;
    if (CdTargCompCacheUids(uids, kJsPickPathMax, &count) == 0)
      for (int k = 0; k < count && k < kJsPickPathMax; ++k) st.excluded.push_back(uids[k]);
  }
  JsObjHandle* start = state.idx >= 1 ? &state : &part;
  if (Visit(start, RebuildCb, &st) == 0) Visit(start, HostCb, &st);
}

struct DrawingWalk {
  Rebuild* st;
};

int ViewCb(JsObjHandle* view, void* user) {
  JsObjHandle h = *view;
  if (OmUpdHandle(&h) != 0 || !h.obj || h.obj->classId != kCdClsView) return 0;
  Visit(&h, RebuildCb, static_cast<DrawingWalk*>(user)->st);
  return 0;
}

void RebuildDrawing(JsObjBin* bin, JsObjHandle* drawing, int idx) {
  Rebuild st;
  st.queue.push_back(nullptr);
  DrawingWalk walk{&st};
  JgDbSheetCalls.travView(drawing, ViewCb, &walk);
  CtxNode* front = nullptr;
  if (!st.queue.empty()) {
    front = st.queue.front();
    st.queue.pop_front();
  }
  BinAttachedAssemOwnAtData* data = BinAttachedAssemOwnAtData::Of(bin);
  if (front && !data) data = BinAttachedAssemOwnAtData::OfOrCreate(bin);
  if (data)
    data->assignAssemOwnData(idx, front);
  else
    CtxNodeFree(front);
}

}  // namespace

void AssemblyCtxNetRebuildAssemOwnAt(JsObjBin* bin, int idx) {
  if (!bin || !JgOm) return;
  JsObjHandle h{idx, nullptr, 0};
  if (idx < 1 || OmUpdHandle_Bin(bin, &h) != 0 || !h.obj) return;
  const int cls = h.obj->classId;
  if (cls != kCdClsPart && cls != kCdClsSheet) return;
  // Without the walk behind it a rebuild cannot tell the trees; the stored
  // ones are kept.
  if (cls == kCdClsSheet && !JgDbSheetCalls.travView) {
    DbErrLog(kDbErrNoService, "CdSheetTravView");
    return;
  }
  const JkErrOffScope quiet;
  {
    Halvern::Tarvo::Db::ActiveBinKeepScope keep;
    JgOm->activeBin = bin;
    JkAssemCtxBarrier blocked;
    if (cls == kCdClsPart)
      RebuildPart(bin, idx);
    else
      RebuildDrawing(bin, &h, idx);
    AssemblyCtxClearAll();
  }
  JgOmActiveVBOFile = -1;
}

void AssemblyCtxRemoveAssemOwnAt(JsObjBin* bin, int key) {
  BinAttachedAssemOwnAtData* data = BinAttachedAssemOwnAtData::Of(bin);
  if (!data) return;
  data->assignAssemOwnData(key, nullptr);
  AssemblyCtxClearAll();
}

void AssemblyCtxMigrateAssemOwnAt(JsObjBin* bin, int from, int to) {
  if (BinAttachedAssemOwnAtData* data = BinAttachedAssemOwnAtData::Of(bin)) data->migrateAssemOwnData(from, to);
}

}  // namespace JK::AssyCtx
