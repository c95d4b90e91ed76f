// The label manager: the labels that a label search collects, the current
// generation of new labels, and the label and unique-id caches.
#include "feature/LblMgr.h"

#include <map>
#include <tuple>
#include <utility>

#include "access/CdTargName.h"
#include "access/CdTargPred.h"
#include "access/UndoOffScope.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "feature/CdLblCmp.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblOps.h"
#include "feature/CdLblWords.h"
#include "feature/CdObjGeneric.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "table/TopoInit.h"

namespace {

// One logged match of the running search.
struct Logged {
  int index;
  int result;
};

using UidKey = std::tuple<int32_t, int32_t, int32_t>;

// labels and matches run in parallel: the same position in both describes one match, and current
// is such a position, not an object index.
struct LblMgrState {
  std::vector<std::vector<int32_t>> labels;  // the labels the running search logged, one per match
  std::vector<Logged> matches;               // their holders and results
  int current = 0;                           // index of the best match in labels, -1 none
  bool cacheOn = false;
  std::map<std::pair<int, std::vector<int>>, int> cache;  // (doc, label) -> holder, -1 absent
  bool uidCacheOn = false;
  std::map<UidKey, int> uidCache;  // feature uid -> index
};
LblMgrState& State() {
  static LblMgrState s;
  return s;
}
// Swapping with empty vectors gives their memory back, which clear() would not. Both cache
// switches end up off, so a caller that wants a cache must turn it on after this.
void Reset() {
  LblMgrState& s = State();
  std::vector<std::vector<int32_t>>().swap(s.labels);
  std::vector<Logged>().swap(s.matches);
  s.current = -1;
  s.cache.clear();
  s.cacheOn = false;
  s.uidCache.clear();
  s.uidCacheOn = false;
}

constexpr int kShellMatchMethodFrom = 2;  // from this label method shells are matched by their own labels

// Drops a leading kLblLead, so a label with it and the same label without it share one cache
// entry. A null label gives an empty key.
std::vector<int> Key(const int* label) {
  if (label && *label == kLblLead) ++label;
  return std::vector<int>(label, label + (label ? OmLblLen(label) : 0));
}

int BinId() {
  JsObjBin* b = JgOm ? JgOm->activeBin : nullptr;
  return b ? b->id : 0;
}

// A live object at index (not inactive).
bool Live(int index) {
  // OmUpdHandle has to run first: the handle starts with a null object, and the inactive test
  // reads the bin through it.
  if (index < 1) return false;
  JsObjHandle h{index, nullptr, 0};
  return OmUpdHandle(&h) == 0 && h.obj && OmBinObjInactive(h.obj->bin, &h) == 0;
}

// The index of the object of the active bin whose id is uid, -1 none.
int UidIndex(const JsUid& uid) {
  LblMgrState& s = State();
  const UidKey k{uid.id0, uid.id1, uid.seq};
  if (s.uidCacheOn) {
    auto it = s.uidCache.find(k);
    // A cached index counts only while its object is live. Otherwise the full search below runs,
    // and a new find overwrites the entry.
    if (it != s.uidCache.end() && Live(it->second)) return it->second;
  }
  int found = -1;
  CdLblFindUid(0, &uid, &found);
  // Misses are not recorded, so an object that gets this id later is still found.
  if (s.uidCacheOn && found >= 1) s.uidCache[k] = found;
  return found;
}

}  // namespace

void LblMgrInit() { Reset(); }
void LblMgrExit() { Reset(); }

void CdLblGenAppend(std::vector<int>* words) {
  if (JgFtrIndex < 1) {
    words->push_back(kLblNone);
    return;
  }
  JsObjHandle h{JgFtrIndex, nullptr, 0};
  // All three id words must be non-zero. With JgFtrIndex 12, an id of {5, 6, 7} appends kLblUid,
  // 5, 6, 7, while {5, 6, 0} appends just 12.
  if (JgLblMethod >= 1 && OmUpdHandle(&h) == 0 && h.obj && h.obj->uid.id0 != 0 && h.obj->uid.id1 != 0 &&
      h.obj->uid.seq != 0) {
    words->insert(words->end(), {kLblUid, h.obj->uid.id0, h.obj->uid.id1, h.obj->uid.seq});
    return;
  }
  words->push_back(JgFtrIndex);
}

int CdLblLog(JsLblSearch* search, JsObjHandle* h, int result, int) {
  if (!search || !h) return DbErrLog(kDbErrNullArg, "CdLblLog");
  if (result < 0) return 0;
  try {
    LblMgrState& s = State();
    const int* l = OmLblPtr(h);
    // An object without a label still adds an empty entry, which keeps labels in step with
    // matches.
    s.labels.emplace_back(l ? Key(l) : std::vector<int>{});
    s.matches.push_back(Logged{h->idx, result});
    return 0;
  } catch (...) {
    return DbErrCaught("CdLblLog");
  }
}

int CdLblCmpSearch(JsLblSearch* search, const int* label) {
  if (!search || !label) return kLblCmpNoMatch;
  return CdLblCmp(1, search->label, label, nullptr);
}

int CdLblFind(const int* label, int loose, int* index) {
  if (!label || !index) return DbErrLog(kDbErrNullArg, "CdLblFind");
  *index = -1;
  if (!JgOm || !JgOm->activeBin) return DbErrLog(kDbErrLblEval, "CdLblFind: no active bin");
  try {
    LblMgrState& s = State();
    const int doc = BinId();
    // The cache holds outcomes of exact finds, so a loose find must not use it: a cached "absent"
    // would hide a partial match.
    if (!loose && s.cacheOn) {
      const int c = CdLblInCache(doc, label, nullptr);
      if (c < 0) return kLblFindNone;
      if (c > 0) {
        *index = c;
        return 0;
      }
    }
    // Matches pile up through CdLblLog while the message runs, so the lists of the previous search
    // must be emptied before it is sent.
    s.labels.clear();
    s.matches.clear();
    s.current = -1;
    JsLblSearch search{label, 0, 0};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodLblMatch);
    // The search is a local passed by address; a handler may use it only until OmBinMsg returns.
    m.arg1 = reinterpret_cast<uintptr_t>(&search);
    OmBinMsg(&m, 0, 0);
    int best = -1;
    for (size_t i = 0; i < s.matches.size(); ++i) {
      const Logged& g = s.matches[i];
      if (g.result != kLblCmpEqual && !loose) continue;
      if (best < 0) {
        best = static_cast<int>(i);
        continue;
      }
      // For example, two partial matches of equal score at indices 9 and 4 leave 4, whichever was
      // logged first, so the answer does not depend on the order of the traversal.
      const Logged& b = s.matches[static_cast<size_t>(best)];
      // Equal first, then the higher score; a tie keeps the lower index.
      const bool better = (g.result == kLblCmpEqual) != (b.result == kLblCmpEqual)
                              ? g.result == kLblCmpEqual
                              : (g.result != b.result ? g.result > b.result : g.index < b.index);
      if (better) best = static_cast<int>(i);
    }
    s.current = best;
    // A miss is stored as -1 and answers later exact finds without a message. CdLblInCache does
    // not recheck such an entry; it stays until CdLblCache or Reset empties the map.
    if (!loose && s.cacheOn) s.cache[{doc, Key(label)}] = best < 0 ? -1 : s.matches[static_cast<size_t>(best)].index;
    if (best < 0) return kLblFindNone;
    const Logged& b = s.matches[static_cast<size_t>(best)];
    // The flag is only raised here; an exact find leaves it as it was, so a caller that tests it
    // must clear it beforehand.
    if (b.result != kLblCmpEqual) JgInexactLastFtr = 1;
    *index = b.index;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLblFind");
  }
}

int CdLblEdgeInPtn(const int* label) {
  if (!label || *label != kLblEdge || !CdLblPartEnd(label) || JgCdPtnIndex < 1) return 0;
  // Two faces follow the edge word. An absent one is the single word kLblNone; any other is
  // stepped over with CdLblPartEnd.
  const int* p = label + 1;
  for (int side = 0; side < 2; ++side) {
    if (*p == kLblNone) {
      ++p;
      continue;
    }
    const int g = CdLblGenPos(p);
    if (g >= 0 && p[g] == JgCdPtnIndex) return 1;
    p = CdLblPartEnd(p);
  }
  return 0;
}

int CdLblFtrIdx(int flag, int, const int* label, int* feature, int) {
  if (!feature) return DbErrLog(kDbErrNullArg, "CdLblFtrIdx");
  *feature = -1;
  if (!label) return 1;
  if (*label == kLblLead) ++label;
  if (!flag && (*label == kLblSkip || *label == kLblParent || IsFaceType3(*label) || *label == kLblEdge)) return 1;
  const int g = CdLblGenPos(label);
  if (g < 0) return 1;
  int idx = -1;
  // A generation is either one word, the index itself, or kLblUid followed by the three id words.
  if (label[g] == kLblUid) {
    idx = UidIndex(JsUid{label[g + 1], label[g + 2], label[g + 3]});
  } else {
    idx = label[g];
  }
  // This also turns away a generation of kLblNone and the -1 of a failed id search, since Live
  // refuses indices below 1.
  if (!Live(idx)) return 1;
  *feature = idx;
  return 0;
}

int CdLblFtrOfLbl(const int* label, int* feature) { return CdLblFtrIdx(1, -1, label, feature, 0); }

int CdLblFindUid(int owner, const JsUid* uid, int* found) {
  if (!found) return DbErrLog(kDbErrNullArg, "CdLblFindUid");
  *found = -1;
  if (!uid || (uid->id0 == 0 && uid->id1 == 0 && uid->seq == 0)) return 0;
  // The index starts at -1, so a traversal that finds nothing leaves *found at -1.
  JsOmUidFind f{*uid, -1};
  if (owner >= 1) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&f);
    m.arg2 = reinterpret_cast<uintptr_t>(&OmUidFindCb);
    OmNetMsgIdx(owner, &m);
  } else {
    OmBinTrav(&OmUidFindCb, &f, 0, 0, 0);
  }
  *found = f.index;
  return 0;
}

int CdLblUpdName(JsObjHandle* h, JsObjMsg*) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdLblUpdName");
  return 0;
}

int CdLblGeomNew(JsObjHandle* h, int a, int b) {
  if (!h || OmUpdHandle(h) != 0) return DbErrLog(kDbErrBadArg, "CdLblGeomNew");
  try {
    std::vector<int> w{CdTargCritPnt() == 1 ? kLblSketchGeom : kLblGeom};
    CdLblGenAppend(&w);
    w.push_back(a == 0 ? kLblNone : a);
    w.push_back(b == 0 ? kLblNone : b);
    // OmLblSet gets a bare pointer without a length, so this 0 closes the label. That is why a
    // zero a or b is written as kLblNone: a = 0, b = 5 ends the label with kLblNone, 5, 0.
    w.push_back(0);
    Halvern::Tarvo::Db::UndoOffScope undoOff;
    return OmLblSet(h, w.data());
  } catch (...) {
    return DbErrCaught("CdLblGeomNew");
  }
}

int CdLblCache(int on) {
  LblMgrState& s = State();
  // Cleared in both directions, so switching on while already on also drops the entries.
  s.cache.clear();
  s.cacheOn = on != 0;
  return 0;
}

int CdLblInCache(int doc, const int* label, const void*) {
  if (!label) return 0;
  LblMgrState& s = State();
  auto it = s.cache.find({doc, Key(label)});
  if (it == s.cache.end()) return 0;
  if (it->second < 0) return -1;
  // Live looks in the active bin, so a holder in another document cannot be confirmed and its
  // entry is dropped too.
  if (doc != BinId() || !Live(it->second)) {
    s.cache.erase(it);
    return 0;
  }
  return it->second;
}

void CdLblUidCacheClear() { State().uidCache.clear(); }

int ShellMatchMethod() { return JgLblMethod >= kShellMatchMethodFrom ? 1 : 0; }

#ifdef TARVO_TEST_HOOKS
int LblMgrTestCurrent() { return State().current; }
int LblMgrTestCount() { return static_cast<int>(State().labels.size()); }
int LblMgrTestCacheSize() { return static_cast<int>(State().cache.size()); }
int LblMgrTestUidCacheSize() { return static_cast<int>(State().uidCache.size()); }
#endif  // TARVO_TEST_HOOKS

int CdLblUidCache(int on) {
  LblMgrState& s = State();
  s.uidCacheOn = on != 0;
  // Unlike CdLblCache, switching on again while on keeps the entries.
  if (!s.uidCacheOn) s.uidCache.clear();
  return 0;
}
