// Building a pick list's members: the picked curves (a picked pick list
// flattened into its members) or the boundary edges of picked faces, grouped
// so that one entity under one component path is kept once, and stored as
// one ring of pick-path objects behind an index list.
#include <cstring>
#include <vector>

#include "access/ActiveBinKeepScope.h"
#include "access/CdObjVar.h"
#include "curvelist/CdPlist.h"
#include "curvelist/CdPlistInt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "feature/CdLblSame.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "pick/CdPickPathApp.h"
#include "pick/CdPpath.h"

using Halvern::Tarvo::Db::ActiveBinKeepScope;
using namespace Halvern::Tarvo::Db::Plist;

namespace {

constexpr int kVarConsumed = 104;  // the visibility variable of a pick list

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// Whether the two paths name the same entity: their words compared as
// labels, each ended by its terminator.
bool SameEntity(const JsCdPlistPath& a, const JsCdPlistPath& b) {
  int la[kJsPickPathMax + 1] = {}, lb[kJsPickPathMax + 1] = {};
  std::memcpy(la, a.ent, sizeof(int32_t) * static_cast<size_t>(a.count));
  std::memcpy(lb, b.ent, sizeof(int32_t) * static_cast<size_t>(b.count));
  return CdLblSame(la, lb) != 0;
}

// Adds the paths to the groups under key(path); keepOrder records the keys
// as they first appear.
template <class Key>
int Group(JsCdPlistPath* paths, int count, PathGroups* g, bool keepOrder, Key key) {
  for (int i = 0; i < count; ++i) {
    JsCdPlistPath& p = paths[i];
    if (p.count < 1 || p.count > kJsPickPathMax) continue;
    if (p.count < kJsPickPathMax) p.ent[p.count] = 0;
    const int32_t k = key(p);
    auto it = g->groups.find(k);
    if (it == g->groups.end()) {
      g->groups.emplace(k, std::vector<JsCdPlistPath>{p});
      if (keepOrder) g->keys.push_back(k);
      continue;
    }
    bool dup = false;
    for (const JsCdPlistPath& q : it->second) dup = dup || SameEntity(p, q);
    if (!dup) it->second.push_back(p);
  }
  return 0;
}

// Stores the groups' paths (in key order) as one ring of pick-path objects
// in the active bin behind a new index list (*list).
int StoreMembers(const PathGroups& g, bool byKeyOrder, int* list) {
  int idx = -1;
  if (OmIdxListCreate(0, 1, &idx) != 0) return 1;
  *list = idx;
  JsObjHandle listH{idx, nullptr, 0};
  int ring = -1;
  auto store = [&](const std::vector<JsCdPlistPath>& paths) {
    for (const JsCdPlistPath& p : paths) {
      JsObjHandle made{-1, nullptr, 0};
      int st = CdPpathCreate(0, p.count, p.ent, &made);
      if (st != 0) return st;
      if (ring < 1) {
        if ((st = OmBinGrpCreate(Bin(), &made)) != 0) return st;
        if ((st = OmIdxListIns(&listH, made.idx, 1)) != 0) return st;
        ring = made.idx;
      } else if ((st = OmDocGrpIns(JgOm, Bin(), ring, &made, -2)) != 0) {
        return st;
      }
    }
    return 0;
  };
  if (byKeyOrder) {
    for (int32_t k : g.keys) {
      const int st = store(g.groups.at(k));
      if (st != 0) return st;
    }
  } else {
    for (const auto& [k, paths] : g.groups) {
      const int st = store(paths);
      if (st != 0) return st;
    }
  }
  return 0;
}

// What one picked item gives: its taken paths appended to *taken, and
// whether it was a pick list (then consumed).
using TakeFn = int (*)(const JsCdPlistPath& item, std::vector<JsCdPlistPath>* taken, int* plist);

int TakeCurve(const JsCdPlistPath& item, std::vector<JsCdPlistPath>* taken, int* plist) {
  JsObjHandle e{item.ent[item.count - 1], nullptr, 0};
  if (OmBinObjClass(Bin(), &e) != kCdPlistClass) {
    taken->push_back(item);
    return 0;
  }
  JsListObj* paths = nullptr;
  int st = CdPlistGetPpaths(&e, &paths);
  if (st == 0) {
    const int n = paths ? paths->count : 0;
    for (int i = 0; i < n; ++i) {
      JsCdPlistPath p{};
      if (JkListGet(paths, i, &p) == 0) taken->push_back(p);
    }
    *plist = e.idx;
  }
  JkListDel(&paths);
  return st;
}

int TakeFaceEdges(const JsCdPlistPath& item, std::vector<JsCdPlistPath>* taken, int*) {
  if (!JgCdPlistCalls.faceEdges) return DbErrLog(kDbErrNoService, "CdBoundaryEdges: CdFaceEdges");
  int count = 0;
  int* edges = nullptr;
  int st = JgCdPlistCalls.faceEdges(item.ent[item.count - 1], &count, &edges);
  if (st == 0) st = CdBoundaryFaceEdgePaths(item, count, edges, taken);
  JkMemFree(&edges);
  return st;
}

// The common build: walk the input's items in the source bin, take each
// item's paths with its path current in the input bin, group them, then
// store the members in the destination bin.
int Build(const char* op, int srcSlot, int inputData, int dstSlot, int* memberList, TakeFn take, bool curves) {
  if (!memberList) return DbErrLog(kDbErrNullArg, op);
  *memberList = -1;
  if (!JgOm || srcSlot < 0 || srcSlot > 5 || dstSlot < 0 || dstSlot > 5) return DbErrLog(kDbErrBadArg, op);
  try {
    ActiveBinKeepScope keep;
    const WalkState saved = WalkSave();
    PathGroups groups;
    std::vector<JsCdPlistPath> taken;
    int st = OmBinSetActive(srcSlot);
    JsCdPlistPath item{};
    int first = 1;
    while (st == 0) {
      const int w = CdPlistGetPath(0, inputData, &first, &item);
      if (w != 0) break;  // the end, or a member the walk refuses: keep what was taken
      if (item.count < 1) continue;
      if ((st = OmBinSetActive(kCdPlistInputSlot)) != 0) break;
      int depth = 0;
      if (CdPickPathAppend(item.count - 1, item.ent, &depth) == 0) {
        int plist = -1;
        st = take(item, &taken, &plist);
        CdPickPathRestore(depth);
        if (st == 0) {
          st = curves ? CdPlistGroupPaths(taken.data(), static_cast<int>(taken.size()), &groups)
                      : CdBoundaryGroupPaths(taken.data(), static_cast<int>(taken.size()), &groups);
        }
        if (st == 0 && plist >= 1) {
          const uint8_t consumed = kCdPlistConsumed;
          JsObjHandle p{plist, nullptr, 0};
          st = CdObjVarSet(&p, kVarConsumed, &consumed);
        }
      }
      taken.clear();
      if (st == 0) st = OmBinSetActive(srcSlot);
    }
    WalkRestore(saved);
    if (st != 0) return st;
    if ((st = OmBinSetActive(dstSlot)) != 0) return st;
    return StoreMembers(groups, curves, memberList);
  } catch (...) {
    return DbErrCaught(op);
  }
}

}  // namespace

namespace Halvern::Tarvo::Db::Plist {

int CdPlistGroupPaths(JsCdPlistPath* paths, int count, PathGroups* groups) {
  return Group(paths, count, groups, true, [](const JsCdPlistPath& p) { return p.ent[p.count - 1]; });
}

int CdBoundaryGroupPaths(JsCdPlistPath* paths, int count, PathGroups* groups) {
  return Group(paths, count, groups, false, [](const JsCdPlistPath& p) { return p.ent[p.count - 1]; });
}

int CdBoundaryFaceEdgePaths(const JsCdPlistPath& facePath, int count, const int* edges,
                            std::vector<JsCdPlistPath>* out) {
  if (facePath.count < 1) return 0;
  for (int i = 0; i < count; ++i) {
    JsCdPlistPath p = facePath;
    p.ent[p.count - 1] = edges[i];
    out->push_back(p);
  }
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Plist

int CdPlistAddCrvs(int srcSlot, int inputData, int dstSlot, int* memberList) {
  return Build("CdPlistAddCrvs", srcSlot, inputData, dstSlot, memberList, TakeCurve, true);
}

int CdBoundaryEdges(int srcSlot, int inputData, int dstSlot, int* memberList) {
  return Build("CdBoundaryEdges", srcSlot, inputData, dstSlot, memberList, TakeFaceEdges, false);
}
