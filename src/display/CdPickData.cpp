// Making and releasing the ray-pick data of a document.
#include "display/CdPickData.h"

#include <algorithm>
#include <cstring>

#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "display/DisplayHooks.h"
#include "om/OmGlobals.h"
#include "om/OmUndo.h"
#include "pick/CdRayPick.h"
#include "pick/JsPickPath.h"
#include "settings/YeDbVars.h"

namespace {

// Builds a document's ray-pick data on demand and releases them, all in the pick block of the
// document's private variables. The face tree tells whether the data exist, and the state holds
// the target path's place in the path list, or a negative value while unknown. Releasing resets
// both, so the next initialisation starts afresh.
constexpr int kUndoPickData = -29;  // the undo code of released pick data
constexpr int kFirstView = 0;

YeDbPriVars* Pri() { return JgOm && JgOm->owner ? &YeDbPriVars::get(JgOm) : nullptr; }

// The target's path as a pick path record.
JsPickPath TargetPath() {
  JsPickPath p{};
  // The clamp bounds the copy below to the record's capacity. JgTargObj must not be null here;
  // CdPickDataInit tests it first.
  const int n = std::clamp(JgTargObj->pathCount, 0, kJsPickPathMax);
  p.count = n;
  std::memcpy(p.ent, JgTargObj->path, sizeof(int32_t) * static_cast<size_t>(n));
  return p;
}

// The index of the first path of the list equal to p, -1 none.
int FindPath(JsListObj* paths, const JsPickPath& p) {
  if (!paths) return -1;
  for (int i = 0;; ++i) {
    JsPickPath q{};
    // A failed read serves as the end of the list.
    if (JkListGet(paths, i, &q) != 0) return -1;
    if (q.count == p.count && std::memcmp(q.ent, p.ent, sizeof(int32_t) * static_cast<size_t>(p.count)) == 0) {
      return i;
    }
  }
}

int Release(YeDbPriVars* pri) {
  JsDbPickData& d = pri->pick;
  CdRayPickFree(&d.faceTree, &d.edgeTree, &d.paths);
  d.state = -1;
  return 0;
}

}  // namespace

int CdPickDataInit() {
  try {
    YeDbPriVars* pri = Pri();
    if (!pri || !JgTargObj || CdTargIdx() < 1) return 0;
    JsDbPickData& d = pri->pick;
    const JsPickPath target = TargetPath();
    const int first = CdPathFirstObj2(target.count, target.ent);
    if (!d.faceTree && first >= 2) {
      if (!JgCdPickDataCalls.rayPickInit) return 0;
      JsPickPath cut = target;
      // With first = 2 and a path of 5, a depth of 1 becomes 2, 3 stays 3 and 9 becomes 5.
      cut.count = std::clamp(pri->pickDepth[kFirstView], first, target.count);
      if (JgCdPickDataCalls.rayPickInit(&cut, &target, &d, &d.state) != 0) return 1;
    }
    // This also runs when the trees already existed; without an equal path the state stays -1 and
    // a later call searches again.
    if (d.state < 0) d.state = FindPath(d.paths, target);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickDataInit");
  }
}

int CdPickDataClear() {
  try {
    YeDbPriVars* pri = Pri();
    if (!pri) return 0;
    // The undo step is recorded while the data are still in place, before the release.
    if (JgOm->undoOn) OmDocXnAddOp(JgOm, JgOm->activeBin, -1, kUndoPickData);
    return Release(pri);
  } catch (...) {
    return DbErrCaught("CdPickDataClear");
  }
}

int CdPickDataFree() {
  try {
    YeDbPriVars* pri = Pri();
    return pri ? Release(pri) : 0;
  } catch (...) {
    return DbErrCaught("CdPickDataFree");
  }
}
