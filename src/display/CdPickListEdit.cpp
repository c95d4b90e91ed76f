// The document's pick list: its edits, its questions, and the count of
// picked objects per drawing view on sheets.
#include "display/CdPickListEdit.h"

#include "access/CdObjClass.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "common/JkException.h"
#include "display/CdPickListVbo.h"
#include "display/DisplayHooks.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "pick/CdPickListKey.h"
#include "pick/CdPickListObj.h"
#include "settings/YeDbVars.h"

namespace {

// Edits and queries the pick list in the private block: a map from path keys to records, with a
// second map holding counts per drawing view on sheets. An edit first turns its path into a key,
// then changes the map and raises pickListChanges, which CdPickListDrawInst compares with the
// value of its last build. Deleting, recolouring and clearing also drop the vertex buffers, while
// adding relies on the change count alone.
constexpr int kClsView = 87;     // a drawing view
constexpr int kClsSketch2 = 70;  // a 2D sketch
constexpr int kHostOnePicked = 188;
constexpr int kHostListLeft = 35;
constexpr uint32_t kColourMask = 0xFFFFFF;

// Set once an entry of a class that is not a curve was added.
int gNonCurve = 0;

YeDbPriVars& Pri() { return YeDbPriVars::get(nullptr); }

// Without the hook installed no view counts as a definition view, so OuterViewKey then accepts any
// drawing view.
bool IsDefinitionView(int view) { return JgCdPickListCalls.v3IsDefn && JgCdPickListCalls.v3IsDefn(view) != 0; }

// The key of the outermost drawing view among words[1 .. last] that is not
// a definition view: the path up to and including it. False when none.
bool OuterViewKey(int count, const int* words, int last, JsPickListKey* key) {
  int found = -1;
  // The loop runs inwards to outwards without stopping, so the last hit kept is the outermost
  // view. With views at words 1 and 3, found is first 3, then 1, and the key is made of the first
  // 2 words. Word 0 is not tested.
  for (int i = last; i >= 1; --i) {
    if (CdPickPathClass(i + 1, words) == kClsView && !IsDefinitionView(words[i])) found = i;
  }
  return found >= 1 && found < count && CdPickListKey(found + 1, words, key) == 0;
}

// The class of an object index in the target's bin, -1 without one.
int TargetObjClass(int idx) {
  if (!JgOm || !JgOm->bins[kCdTargSlot]) return -1;
  return OmBinObjClassIdx(JgOm->bins[kCdTargSlot], idx);
}

void CountView(const JsPickListKey& view, int step) {
  auto& views = Pri().pickListIdx;
  auto it = views.find(view);
  if (step > 0) {
    if (it == views.end()) {
      views.emplace(view, 1);
    } else {
      ++it->second;
    }
  } else if (it != views.end() && --it->second <= 0) {
    views.erase(it);
  }
}

void TellHost(int count, const int* words) {
  ApBaseFunc f = ApBaseGetFunction(ApBase(kHostOnePicked));
  if (!f) return;
  // The size is read after the insertion, so CdPickListAdd must call this once the entry is in the
  // list.
  if (Pri().pickList.size() == 1 && words) {
    ApBaseCast<int(int, int)>(f)(words[count - 1], 1);
  } else {
    ApBaseCast<int(int, int)>(f)(-1, 0);
  }
}

}  // namespace

int CdPickListAdd(int count, const int* words, int cls, int colour, int depthFlag) {
  try {
    JsPickListKey key;
    if (CdPickListKey(count, words, &key) != 0) return 0;
    YeDbPriVars& pri = Pri();
    JsPickListRec rec{};
    rec.cls = cls;
    rec.colour = static_cast<uint32_t>(colour) & kColourMask;
    // PickListVBO::draw compares this number with the default in force at drawing time, and treats
    // an entry whose number differs as belonging to another part.
    rec.generation = pri.pickListDefault;
    rec.depthFlag = depthFlag;
    rec.mat = JgIdentMat3;
    // insert_or_assign answers true only for a new key. Replacing an entry still raises the change
    // count, because its colour or class may differ.
    const bool added = pri.pickList.insert_or_assign(key, rec).second;
    ++pri.pickListChanges;
    if (!gNonCurve && !CdObjIsCrv(cls)) gNonCurve = 1;
    TellHost(count, words);
    // Only a new entry counts for its view: adding a path twice and
    // removing it once leaves the view's count where it was.
    if (!added || !CdTargIsSheet() || !words || cls == kClsSketch2) return 0;
    JsPickListKey view;
    if (cls == kClsView) {
      view = key;
    } else if (!OuterViewKey(count, words, count - 2, &view)) {
      return 0;
    }
    CountView(view, 1);
    return 0;
  } catch (...) {
    DbErrCaught("CdPickListAdd");
    return 0;
  }
}

int CdPickListDel(int count, const int* words) {
  try {
    JsPickListKey key;
    if (CdPickListKey(count, words, &key) != 0) return 0;
    YeDbPriVars& pri = Pri();
    const bool removed = pri.pickList.erase(key) > 0;
    if (removed) ++pri.pickListChanges;
    if (pri.pickList.empty()) gNonCurve = 0;
    CdPickListVboDelete();
    // Only a removed entry counts off its view.
    if (!removed || !CdTargIsSheet()) return 0;
    JsPickListKey view;
    if (words) {
      if (!OuterViewKey(count, words, count - 1, &view)) return 0;
    } else if (TargetObjClass(count) != kClsView || CdPickListKey(count, nullptr, &view) != 0) {
      return 0;
    }
    CountView(view, -1);
    return 0;
  } catch (...) {
    DbErrCaught("CdPickListDel");
    return 0;
  }
}

int CdPickListMod(int count, const int* words, int colour) {
  JsPickListKey key;
  // There is no try block here, so the exception reaches the caller, unlike in CdPickListAdd and
  // CdPickListDel, which log failures and answer 0.
  if (CdPickListKey(count, words, &key) != 0) throw JK::JkException(kCdPickListSrc, kCdPickListModLine);
  auto& list = Pri().pickList;
  auto it = list.find(key);
  if (it == list.end()) return 1;
  it->second.colour = static_cast<uint32_t>(colour) & kColourMask;
  ++Pri().pickListChanges;
  CdPickListVboDelete();
  return 0;
}

int CdPickListCheck(int count, const int* words) {
  JsPickListKey key;
  if (CdPickListKey(count, words, &key) != 0) throw JK::JkException(kCdPickListSrc, kCdPickListCheckLine);
  return Pri().pickList.count(key) ? 1 : 0;
}

int CdPickListClear() {
  try {
    YeDbPriVars& pri = Pri();
    pri.pickList.clear();
    // The counts must go with the entries, or CdPickListHasId would still answer 1 for a view with
    // nothing picked in it.
    pri.pickListIdx.clear();
    ++pri.pickListChanges;
    CdPickListDrawnClear();
    gNonCurve = 0;
    CdPickListVboDelete();
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickListClear");
  }
}

int CdPickListVerifyClear() {
  try {
    if (!Pri().pickList.empty()) {
      if (MacQaIsRunning()) DbErrLog(kDbErrInternal, "CdPickListVerifyClear: the pick list is not empty");
      if (ApBaseFunc f = ApBaseGetFunction(ApBase(kHostListLeft))) ApBaseCast<int()>(f)();
    }
    return CdPickListClear();
  } catch (...) {
    return DbErrCaught("CdPickListVerifyClear");
  }
}

int CdPickListCheckObj(int first, int last) {
  try {
    if (first == -1) {
      if (!JgTargObj || JgTargObj->pathCount < 1) return 0;
      first = JgTargObj->path[0];
    }
    for (const auto& [key, rec] : Pri().pickList) {
      // Only the two ends are compared: a key 5, 9, 12 matches first 5 and last 12 whatever lies
      // between, and a key of the single word 7 matches 7 and 7.
      if (!key.empty() && key.front() == first && key.back() == last) return 1;
    }
    return 0;
  } catch (...) {
    DbErrCaught("CdPickListCheckObj");
    return 0;
  }
}

int CdPickListHasId(int id) {
  try {
    if (id < 0) return 0;
    for (const auto& [key, n] : Pri().pickListIdx) {
      if (!key.empty() && key.back() == id) return 1;
    }
    return 0;
  } catch (...) {
    DbErrCaught("CdPickListHasId");
    return 0;
  }
}

int CdPickListNonCurve() { return gNonCurve; }
