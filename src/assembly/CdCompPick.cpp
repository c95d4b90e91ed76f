// The pick-mode test of components, the cache of the components on the
// active edit path, the start-data test, the inverse placement, the
// alignment state and the order of component id paths.
#include "assembly/CdCompPick.h"

#include <cstring>

#include "access/CdAsmCtx.h"
#include "access/CdMatrix.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompRec.h"
#include "common/DbMsg.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmName.h"
#include "part/CdPent.h"
#include "pick/JsPickPath.h"

JsCdIdPathHidden JgCdHiddenCompPaths;

namespace {

// The edit-path cache.
std::vector<JsUid> gCacheUids;
int gCacheIdx = -1;

// The variable of a backup object naming its index list, and the entry
// whose group holds the objects a start-data backup made.
constexpr int kVarBackupList = 51;
constexpr int kBackupEntryObjs = 5;
// Entries of a sketch target path from its end to the component it is in.
constexpr int kProfPathMin = 4;
constexpr int kProfCompFromEnd = 3;

bool SameUid(const JsUid& a, const JsUid& b) { return std::memcmp(&a, &b, sizeof(JsUid)) == 0; }

// The target path's object words (after the kind word and its marker).
bool OnTargetPath(int idx) {
  if (!JgTargObj) return false;
  const int first = CdPathFirstObj2(JgTargObj->pathCount, JgTargObj->path);
  if (first < 0) return false;
  for (int k = first; k < JgTargObj->pathCount && k < kJsPickPathMax; ++k)
    if (JgTargObj->path[k] == idx) return true;
  return false;
}

int TargetPathObjects() {
  if (!JgTargObj) return 0;
  const int first = CdPathFirstObj2(JgTargObj->pathCount, JgTargObj->path);
  return first < 0 ? 0 : JgTargObj->pathCount - first;
}

}  // namespace

int CdCompPickTest(const JsCdCompPickCtx* pick, int idx, int kind) {
  if (kind == kCdCompSubPart) {
    if (JgTargObj && JgTargObj->cls == kCdClsSketch && JgTargObj->pathCount >= kProfPathMin &&
        JgTargObj->path[JgTargObj->pathCount - kProfCompFromEnd] == idx)
      return 0;
    if (TargetPathObjects() < 1) return 1;
    return OnTargetPath(idx) ? 0 : 1;
  }
  if (kind == kCdCompFtrSet) {
    if (!pick || pick->stop) return 0;
    return pick->ftrPick ? 0 : 1;
  }
  return pick && pick->stop ? 1 : 0;
}

int CdTargCompCache() {
  gCacheUids.clear();
  gCacheIdx = -1;
  if (!JgOm || !JgTargObj || JgTargObj->cls != kCdClsPart || JgTargObj->pathCount < 3) return 0;
  const int count = JgTargObj->pathCount < kJsPickPathMax ? JgTargObj->pathCount : kJsPickPathMax;
  const int first = CdPathFirstObj2(count, JgTargObj->path);
  if (first < 0) return 0;
  JK::AssyCtx::JkAssemCtxFork fork;
  // The levels from the outermost: each component word lies in the bin of
  // the part before it, and the part after it in the component's file.
  struct Level {
    JsUid uid;  // the component's uid
    int idx;    // its index in its bin
  };
  std::vector<Level> levels;
  JsObjBin* bin = OmBinPtr(JgTargObj->fileName);
  if (!bin) bin = JgOm->bins[kCdTargSlot];
  if (!bin) bin = JgOm->activeBin;
  for (int k = first; k < count && bin; ++k) {
    JsObjHandle h{JgTargObj->path[k], nullptr, 0};
    JsCdComp* c = CdCompRecOf(bin, &h, true);
    if (!c) continue;
    levels.push_back({c->uid, h.idx});
    OmNameUpdate(bin, &c->file);
    bin = OmBinPtr(OmNameGet(&c->file));
  }
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    gCacheUids.push_back(it->uid);
    gCacheIdx = it->idx;
  }
  return 0;
}

int CdAsmIsInEditPath(const JsUid* uid) {
  if (!uid) return 0;
  for (const JsUid& u : gCacheUids)
    if (SameUid(u, *uid)) return 1;
  return 0;
}

int CdTargCompCacheIdx() { return gCacheIdx; }

int CdTargCompCacheUids(JsUid* out, int max, int* count) {
  if (!out || !count) return DbErrLog(kDbErrNullArg, "CdTargCompCacheUids");
  *count = 0;
  if (CdTargCompCache() != 0) return 1;
  for (const JsUid& u : gCacheUids) {
    if (*count >= max) break;
    out[(*count)++] = u;
  }
  return 0;
}

int CdCompIsFromStartData(JsObjHandle* h, int* startIdx, int* match) {
  if (startIdx) *startIdx = -1;
  if (match) *match = -1;
  if (!h) {
    DbErrLog(kDbErrNullArg, "CdCompIsFromStartData");
    return 0;
  }
  const JsCdComp* c = CdCompRecOf(nullptr, h, true);
  if (!c || c->asmFtr < 1) return 0;
  const JsUid uid = c->uid;
  JsObjHandle ftr{c->asmFtr, nullptr, 0};
  JsObjHandle parent{-1, nullptr, 0};
  if (CdObjGetPar(&ftr, &parent) != 0 || parent.idx < 1) return 0;
  if (CdPentIsBackupIdx(parent.idx) != kCdBackupStartData) return 0;
  if (startIdx) *startIdx = parent.idx;
  int32_t list = -1;
  int group = -1;
  int found = -1;
  JsObjHandle lh{-1, nullptr, 0};
  if (CdObjVarGet(&parent, kVarBackupList, &list) == 0 && list >= 1) {
    lh.idx = list;
    if (OmBinIdxListGet(JgOm ? JgOm->activeBin : nullptr, &lh, kBackupEntryObjs, &group) == 0 && group >= 1)
      OmGrpFindUid(group, &uid, &found);
  }
  if (match) *match = found;
  return 1;
}

int CdCompGetInvMat(JsObjHandle* h, JsMat3* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdCompGetInvMat");
  const JsCdComp* c = CdCompRecOf(nullptr, h, true);
  if (!c) return 0;
  JsMat3 m{};
  if (CdObjGetMat(c->mat, &m) != 0) return 0;
  return CdInvMat(&m, out) == 0 ? 1 : 0;
}

int CdCompAlignState(JsObjHandle* h) {
  const JsCdComp* c = CdCompRecOf(nullptr, h, true);
  if (!c) return 0;
  if (c->alignGrp < 1) return 1;
  const uint8_t b157 = c->b157;
  int first = -1;
  if (OmGrpFirst(c->alignGrp, &first) == 0 && first >= 1) return b157 == 0 ? 3 : 2;
  return 1;
}

bool CdIdPathEqual(const JsCdIdPath& a, const JsCdIdPath& b) { return a.ids == b.ids; }

bool CdIdPathLess(const JsCdIdPath& a, const JsCdIdPath& b) {
  if (a.ids.size() != b.ids.size()) return a.ids.size() < b.ids.size();
  for (size_t k = 0; k < a.ids.size(); ++k) {
    if (a.ids[k] == b.ids[k]) continue;
    uint8_t x[4], y[4];
    std::memcpy(x, &a.ids[k], 4);
    std::memcpy(y, &b.ids[k], 4);
    for (int j = 0; j < 4; ++j)
      if (x[j] != y[j]) return x[j] < y[j];
  }
  return false;
}
