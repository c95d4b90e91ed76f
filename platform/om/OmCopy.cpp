// Net copy and the index, UID and name maps its method-2 handlers call to
// rewrite what the copies store.
#include "om/OmCopy.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmStore.h"
#include "om/OmUid.h"
#include "om/OmUndo.h"

namespace {

constexpr int kOmErrCopyNoObject = 240;
constexpr int kOmErrCopyNoBin = 241;
constexpr int kOmErrCopyRemap = 242;
constexpr int kOmErrCopyMemory = 243;

using UidKey = std::tuple<int32_t, int32_t, int32_t>;
UidKey Key(const JsUid& u) { return UidKey{u.id0, u.id1, u.seq}; }
bool UidZero(const JsUid& u) { return u.id0 == 0 && u.id1 == 0 && u.seq == 0; }

// The UID map of the copy running now; the keep form's survives between calls.
JkSortedMap<UidKey, JsUid>& KeptUids() {
  static JkSortedMap<UidKey, JsUid> m;
  return m;
}

struct CopyCtx {
  JsObjDoc* doc = nullptr;
  JsObjBin* src = nullptr;
  JsObjBin* dst = nullptr;
  JkHashMap<int32_t, int32_t> idx;  // source index -> copy index
  JkSortedMap<UidKey, JsUid>* uids = nullptr;
  bool keep = false;  // a copy keeping copy targets: an index it did not carry maps to its target
  // Set when a map call of a method 2 handler failed (and logged why), so the
  // handler's failure that follows is not reported a second time.
  bool mapFailed = false;
  int Failed() {
    mapFailed = true;
    return 1;
  }
};

thread_local CopyCtx* tCopy = nullptr;

enum class Mode { Plain, NoGrp, ZeroProc, Keep };

int Err(int n, const std::string& d) { return OmStoreErr(n, d.c_str()); }

// Collects the net of index (source bin) through the manager's own traversal.
// When the lists cannot grow, the callback stops the traversal with the
// memory refusal noted; any stop fails the copy.
struct Collect {
  JkVector<int32_t>* out;
  JkVector<char>* seen;
  bool failed = false;
};
int CollectCb(JsObjHandle* h, JsObjMsg* msg) {
  Collect* c = reinterpret_cast<Collect*>(msg->arg1);
  if (!h || h->idx < 1) return 0;
  size_t i = static_cast<size_t>(h->idx);
  try {
    if (i >= c->seen->size()) c->seen->resize(i + 1, 0);
    if ((*c->seen)[i]) return 0;
    (*c->seen)[i] = 1;
    c->out->push_back(h->idx);
  } catch (...) {
    OmCatch("copy: net", kOmErrCopyMemory);
    c->failed = true;
    return kOmTravStop;
  }
  return 0;
}

int CollectNet(CopyCtx& cx, int32_t root, Mode mode, JkVector<int32_t>* members, JkVector<char>* seen) {
  JsOmObj* r = OmStoreFind(cx.src, root);
  if (!r) return Err(kOmErrCopyNoObject, "object " + std::to_string(root));
  JkVector<int32_t> net;
  JkVector<char> local;
  Collect c{&net, &local, false};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&c);
  m.arg2 = reinterpret_cast<uintptr_t>(&CollectCb);
  JsObjHandle h{root, r, 0};
  // The traversal runs in the source bin, whatever bin is active.
  JsObjDoc* d = cx.doc;
  JsObjBin* savedActive = d ? d->activeBin : nullptr;
  if (d) d->activeBin = cx.src;
  int rc = OmDocNetMsg(d, cx.src, &h, &m);
  if (d) d->activeBin = savedActive;
  // A traversal that did not get through the whole net (a damaged ring, a
  // link to a missing object, no memory) logged why; the copy fails whole.
  if (rc != 0 || c.failed) return 1;
  if (net.empty()) net.push_back(root);  // an inactive root is still copied
  try {
    for (int32_t i : net) {
      JsOmObj* o = OmStoreFind(cx.src, i);
      if (!o) continue;
      // Without groups: members of a group the root heads stay behind.
      if (mode == Mode::NoGrp && i != root && o->grpHead == root) continue;
      size_t k = static_cast<size_t>(i);
      if (k >= seen->size()) seen->resize(k + 1, 0);
      if ((*seen)[k]) continue;
      (*seen)[k] = 1;
      members->push_back(i);
    }
  } catch (...) {
    return OmCatch("copy: net", kOmErrCopyMemory);
  }
  return 0;
}

int32_t MapIdx(const CopyCtx& cx, int32_t v) {
  if (v < 1) return v;
  auto it = cx.idx.find(v);
  if (it != cx.idx.end()) return it->second;
  if (cx.keep) {
    const JsOmObj* s = OmStoreFind(cx.src, v);
    if (s && s->procIdx >= 1 && s->procIdx < 99999 && OmStoreFind(cx.dst, s->procIdx)) return s->procIdx;
  }
  if (JgOmIdxMapZero) return 0;
  return cx.src == cx.dst ? v : -1;
}

int32_t MapLink(const CopyCtx& cx, int32_t v) {
  if (v < 1) return v;
  auto it = cx.idx.find(v);
  return it != cx.idx.end() ? it->second : -1;
}

int MapUid(CopyCtx& cx, JsUid* u) {
  if (!u || JgUidDisable || UidZero(*u) || !cx.uids) return 0;
  auto it = cx.uids->find(Key(*u));
  if (it != cx.uids->end()) {
    *u = it->second;
    return 0;
  }
  JsUid n{};
  if (OmUid(&n) != 0) return cx.Failed();
  try {
    cx.uids->emplace(Key(*u), n);
  } catch (...) {
    OmCatch("copy: identifier map", kOmErrCopyMemory);
    return cx.Failed();
  }
  *u = n;
  return 0;
}

int MapName(CopyCtx& cx, JsOmName* n) {
  if (!n || n->id < 1) return 0;
  if (n->binId == cx.dst->id) return 0;
  const char* text = OmStoreNameOf(n);
  int32_t id = 0;
  if (OmStoreNameIntern(cx.dst, text, &id) != 0) return cx.Failed();
  n->id = id;
  n->binId = id > 0 ? cx.dst->id : 0;
  return 0;
}

// Takes back the copies made (when the roll-back did not already).
// made holds (index, object); an object the roll-back freed is not read.
void RemoveCopies(CopyCtx& cx, const JkVector<std::pair<int32_t, JsOmObj*>>& made) {
  for (const auto& [i, o] : made) {
    if (OmStoreFind(cx.dst, i) == o) {
      JsOmObj* t = OmStoreTake(cx.dst, i);
      OmStoreObjFree(&t);
    }
  }
}

int CopyNets(int count, JsObjBin* src, const int* roots, JsObjBin* dst, int* copies, Mode mode) {
  if (count < 0 || (count > 0 && (!roots || !copies))) return Err(kOmErrBadArg, "copy");
  if (!src || !dst || !src->store || !dst->store) return Err(kOmErrCopyNoBin, "copy");
  CopyCtx cx;
  cx.doc = JgOm;
  cx.src = src;
  cx.dst = dst;
  cx.keep = mode == Mode::Keep;
  // The keep form works on a copy of its kept map, taken over only when the
  // copy succeeds, so a failed copy leaves the map as it was.
  JkSortedMap<UidKey, JsUid> uids;
  cx.uids = &uids;
  JkVector<int32_t> members;
  JkVector<char> seen;
  try {
    if (mode == Mode::Keep) uids = KeptUids();
    for (int i = 0; i < count; ++i) {
      if (roots[i] < 1) continue;
      if (CollectNet(cx, roots[i], mode, &members, &seen) != 0) return 1;
    }
  } catch (...) {
    return OmCatch("copy: nets", kOmErrCopyMemory);
  }

  JsObjDoc* doc = cx.doc;
  bool logUndo = OmStoreUndoOn(doc);
  bool canRollBack = logUndo && doc == JgOm;
  int startPos = canRollBack ? OmXnOpCnt() : 0;
  JkVector<std::pair<int32_t, JsOmObj*>> made;
  JkVector<std::pair<JsOmObj*, JsOmObj*>> pairs;  // (source, copy)
  // fault: the alert to log, or kFaultLogged when the call that failed
  // logged it already.
  constexpr int kFaultLogged = -1;
  int fault = 0;
  std::string what;
  CopyCtx* savedCopy = tCopy;
  JsObjBin* savedActive = doc ? doc->activeBin : nullptr;
  try {
    made.reserve(members.size());
    pairs.reserve(members.size());
    // 1. Clone every member that has no kept copy target.
    for (int32_t i : members) {
      JsOmObj* s = OmStoreFind(src, i);
      if (mode == Mode::Keep && s->procIdx >= 1 && s->procIdx < 99999 && OmStoreFind(dst, s->procIdx)) {
        cx.idx[i] = s->procIdx;
        continue;
      }
      JsOmObj* c = nullptr;
      if (OmStoreObjClone(s, &c) != 0) {
        fault = kFaultLogged;
        break;
      }
      c->lockCount = 0;
      c->modCount = 0;
      c->cache0 = c->cache1 = 0;
      if (src != dst && c->nameId > 0) {
        int32_t id = 0;
        if (OmStoreNameIntern(dst, OmStoreNameText(src, s->nameId), &id) != 0) {
          OmStoreObjFree(&c);
          fault = kFaultLogged;
          break;
        }
        c->nameId = id;
      }
      int32_t ni = -1;
      if (OmStorePut(dst, -1, c, &ni) != 0) {
        OmStoreObjFree(&c);
        fault = kFaultLogged;
        break;
      }
      made.emplace_back(ni, c);
      pairs.emplace_back(s, c);
      cx.idx[i] = ni;
      if (logUndo && OmStoreXnLog(doc, OmXnKind::Added, dst, ni, 0, nullptr) != 0) {
        fault = kFaultLogged;
        break;
      }
    }
    // 2. Header links and identifiers of the copies.
    for (size_t k = 0; !fault && k < pairs.size(); ++k) {
      JsOmObj* c = pairs[k].second;
      c->linkIdx = MapLink(cx, c->linkIdx);
      c->grpNext = MapLink(cx, c->grpNext);
      c->grpPrev = MapLink(cx, c->grpPrev);
      c->grpHead = MapLink(cx, c->grpHead);
      c->owner = MapLink(cx, c->owner);
      if (mode == Mode::ZeroProc) c->procIdx = 0;
      if (MapUid(cx, &c->uid) != 0) fault = kFaultLogged;
    }
    // 3. Method 2 to every copy, in the destination bin.
    tCopy = &cx;
    if (doc) doc->activeBin = dst;
    // A copy's remap may delete another copy (a damaged net can name one
    // object from two fields): a copy no longer in the bin fails the copy.
    const auto gone = [&](size_t k) { return OmStoreFind(dst, made[k].first) != pairs[k].second; };
    const auto goneFault = [&](size_t k) {
      fault = kOmErrCopyRemap;
      what = "object " + std::to_string(made[k].first) + " was deleted while its net was copied";
    };
    for (size_t k = 0; !fault && k < pairs.size(); ++k) {
      if (gone(k)) {
        goneFault(k);
        break;
      }
      JsOmObj* c = pairs[k].second;
      const OmClassEntry* e = OmClassAt(c->classId);
      if (!e || !e->methods[kOmMethodRemap]) continue;
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodRemap);
      m.arg4 = reinterpret_cast<uintptr_t>(&cx);
      JsObjHandle h{c->index, c, 0};
      int rc = 1;
      try {
        rc = e->methods[kOmMethodRemap](&h, &m);
      } catch (...) {
        OmCatch("copy: method 2", kOmErrCopyMemory);
        fault = kFaultLogged;
        break;
      }
      if (rc != 0 && cx.mapFailed) {
        fault = kFaultLogged;
      } else if (rc != 0) {
        fault = kOmErrCopyRemap;
        what = "object " + std::to_string(c->index) + " of class " + std::to_string(c->classId);
      }
    }
    for (size_t k = 0; !fault && k < pairs.size(); ++k)
      if (gone(k)) goneFault(k);
  } catch (...) {
    fault = kFaultLogged;
    OmCatch("copy", kOmErrCopyMemory);
  }
  tCopy = savedCopy;
  if (doc) doc->activeBin = savedActive;
  if (fault) {
    if (canRollBack) OmXnUndoTo(startPos);
    RemoveCopies(cx, made);
    return fault == kFaultLogged ? 1 : Err(fault, what);
  }
  if (mode == Mode::Keep) {
    for (auto& p : pairs) p.first->procIdx = p.second->index;
    KeptUids().swap(uids);
  }
  for (int i = 0; i < count; ++i) {
    auto it = roots[i] >= 1 ? cx.idx.find(roots[i]) : cx.idx.end();
    copies[i] = it != cx.idx.end() ? it->second : -1;
  }
  return 0;
}

JsObjBin* SlotBin(int slot) {
  if (!JgOm || slot < 0 || slot > 5) return nullptr;
  return JgOm->bins[slot];
}

int CopyOne(int srcSlot, int index, int dstSlot, int* newIdx, Mode mode) {
  if (!newIdx) return Err(kOmErrBadArg, "copy");
  *newIdx = -1;
  if (!JgOm) return Err(kOmErrNoDoc, "copy");
  return CopyNets(1, SlotBin(srcSlot), &index, SlotBin(dstSlot), newIdx, mode);
}

int CopyList(int count, int srcSlot, const int* src, int dstSlot, int* copies, Mode mode) {
  if (!JgOm) return Err(kOmErrNoDoc, "copy");
  return CopyNets(count, SlotBin(srcSlot), src, SlotBin(dstSlot), copies, mode);
}

int SrcSlot() { return (JgOm && JgOm->srcBin >= 1 && JgOm->srcBin <= 5) ? JgOm->srcBin : 1; }
int DstSlot() { return (JgOm && JgOm->tgtBin >= 1 && JgOm->tgtBin <= 5) ? JgOm->tgtBin : 2; }

}  // namespace

// ---- running-copy maps -----------------------------------------------------------------

int OmIdxMap(int* field) {
  if (!field) return Err(kOmErrBadArg, "OmIdxMap");
  if (tCopy) *field = MapIdx(*tCopy, *field);
  return 0;
}

int OmIdxMap1(int* field) { return OmIdxMap(field); }

int OmUidMap(JsUid* uid) {
  try {
    if (!uid) return Err(kOmErrBadArg, "OmUidMap");
    return tCopy ? MapUid(*tCopy, uid) : 0;
  } catch (...) {
    return OmCatch("OmUidMap", kOmErrCopyMemory);
  }
}

int OmNameMap(void* map, JsOmName* name) {
  try {
    if (!name) return Err(kOmErrBadArg, "OmNameMap");
    CopyCtx* cx = map ? static_cast<CopyCtx*>(map) : tCopy;
    if (!cx) return 0;  // no copy running: the name stays
    if (cx != tCopy) return Err(kOmErrBadArg, "OmNameMap: not the running copy's map");
    return MapName(*cx, name);
  } catch (...) {
    return OmCatch("OmNameMap", kOmErrCopyMemory);
  }
}

int OmNameMap(uintptr_t map, JsOmName* name) { return OmNameMap(reinterpret_cast<void*>(map), name); }

// ---- copies ----------------------------------------------------------------------------

int OmCopyData(int srcSlot, int index, int dstSlot, int* newIdx) {
  try {
    return CopyOne(srcSlot, index, dstSlot, newIdx, Mode::Plain);
  } catch (...) {
    return OmCatch("OmCopyData", kOmErrCopyMemory);
  }
}
int OmCopyData(int srcSlot, JsObjHandle* h, int dstSlot, int* newIdx) {
  if (!h) return Err(kOmErrBadArg, "OmCopyData");
  return OmCopyData(srcSlot, h->idx, dstSlot, newIdx);
}
int OmCopyDataNoGrp(int srcSlot, int index, int dstSlot, int* newIdx) {
  try {
    return CopyOne(srcSlot, index, dstSlot, newIdx, Mode::NoGrp);
  } catch (...) {
    return OmCatch("OmCopyDataNoGrp", kOmErrCopyMemory);
  }
}
int OmCopyDataNoGrp(int srcSlot, JsObjHandle* h, int dstSlot, int* newIdx) {
  if (!h) return Err(kOmErrBadArg, "OmCopyDataNoGrp");
  return OmCopyDataNoGrp(srcSlot, h->idx, dstSlot, newIdx);
}
int OmCopyListData(int count, int srcSlot, const int* src, int dstSlot, int* copies) {
  try {
    return CopyList(count, srcSlot, src, dstSlot, copies, Mode::Plain);
  } catch (...) {
    return OmCatch("OmCopyListData", kOmErrCopyMemory);
  }
}
int OmCopyListDataZeroProc(int count, int srcSlot, const int* src, int dstSlot, int* copies) {
  try {
    return CopyList(count, srcSlot, src, dstSlot, copies, Mode::ZeroProc);
  } catch (...) {
    return OmCatch("OmCopyListDataZeroProc", kOmErrCopyMemory);
  }
}
int OmCopyKeepProcidxAndUidMap(int count, int srcSlot, const int* src, int dstSlot, int* copies) {
  try {
    return CopyList(count, srcSlot, src, dstSlot, copies, Mode::Keep);
  } catch (...) {
    return OmCatch("OmCopyKeepProcidxAndUidMap", kOmErrCopyMemory);
  }
}
int OmCopyKeepProcidxAndUidMapAdd(const JsUid* from, const JsUid* to) {
  try {
    if (!from || !to) return Err(kOmErrBadArg, "OmCopyKeepProcidxAndUidMapAdd");
    KeptUids()[Key(*from)] = *to;
    return 0;
  } catch (...) {
    return OmCatch("OmCopyKeepProcidxAndUidMapAdd", kOmErrCopyMemory);
  }
}
int OmCopyKeepProcidxAndUidMapClear() {
  KeptUids().clear();
  return 0;
}

int OmNetCopy(JsObjHandle* h, int* newIdx) {
  try {
    if (!h || !newIdx) return Err(kOmErrBadArg, "OmNetCopy");
    return CopyOne(SrcSlot(), h->idx, DstSlot(), newIdx, Mode::Plain);
  } catch (...) {
    return OmCatch("OmNetCopy", kOmErrCopyMemory);
  }
}

int OmNetSuperCopy(JsObjHandle* h, JsObjHandle* newH) {
  if (!newH) return Err(kOmErrBadArg, "OmNetSuperCopy");
  *newH = JsObjHandle{-1, nullptr, 0};
  int idx = -1;
  int rc = OmNetCopy(h, &idx);
  if (rc != 0) return rc;
  *newH = JsObjHandle{idx, OmStoreFind(SlotBin(DstSlot()), idx), 0};
  return 0;
}

int OmObjCopyUtil(JsObjBin* bin, JsObjHandle* h, int, JsObjHandle* copy, int, int) {
  try {
    if (!bin || !bin->store || !h || !copy) return Err(kOmErrBadArg, "OmObjCopyUtil");
    *copy = JsObjHandle{-1, nullptr, 0};
    JsObjBin* src = OmStoreBin(nullptr, nullptr);
    JsOmObj* s = OmStoreFind(src, h->idx);
    if (!s) return Err(kOmErrCopyNoObject, "object " + std::to_string(h->idx));
    JsOmObj* c = nullptr;
    if (OmStoreObjClone(s, &c) != 0) return 1;
    c->lockCount = 0;
    c->modCount = 0;
    if (src != bin && c->nameId > 0) {
      int32_t id = 0;
      if (OmStoreNameIntern(bin, OmStoreNameText(src, s->nameId), &id) != 0) {
        OmStoreObjFree(&c);
        return 1;
      }
      c->nameId = id;
    }
    int32_t ni = -1;
    if (OmStorePut(bin, -1, c, &ni) != 0) {
      OmStoreObjFree(&c);
      return 1;
    }
    JsObjDoc* doc = JgOm;
    if (OmStoreUndoOn(doc) && OmStoreXnLog(doc, OmXnKind::Added, bin, ni, 0, nullptr) != 0) {
      JsOmObj* t = OmStoreTake(bin, ni);
      OmStoreObjFree(&t);
      return 1;
    }
    *copy = JsObjHandle{ni, c, 0};
    return 0;
  } catch (...) {
    return OmCatch("OmObjCopyUtil", kOmErrCopyMemory);
  }
}
