// The face tree's leaves and the search along a line: boxes first, then the
// surfaces of the candidates in box order until no nearer (or farther) hit
// can come.
#include "assembly/CdRayPickSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "access/CdObjAttr.h"
#include "access/CdObjLimits.h"
#include "access/JsObjGenAt.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdXform.h"
#include "assembly/CdRayPickEdge.h"
#include "assembly/CdRayPickTree.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "core/JkMem.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "geom/GeomApi.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMat3Inv.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "part/CdFaceOps.h"
#include "pick/CdPickListGuard.h"
#include "pick/CdPickPathCvt.h"
#include "settings/YeDbVars.h"

JsRayPickStats JgCdRayPickStats = {};

namespace {

// Set while CdRayPickAllFace searches: only the target's own faces count.
bool gOwnOnly = false;

// Whether the leaf's path is the target's own part's.
bool OwnLeaf(JsListObj* paths, const JsRayPickLeaf& leaf) {
  JsPickPath p{};
  return paths && JkListGet(paths, leaf.pathNo, &p) == 0 && CdRayPickOwnPart(&p) == 1;
}

// The escape poll of a tree node: 1 when the search must stop.
bool Escaped() {
  if (++JgEscNumChk > JgEscMaxChk) return JkEscCheck() != 0;
  return JgEscapeDisable == 0 && JgEscapeFlag != 0;
}

// 1 when path a's entries are a leading part of path b's (or the same).
bool Below(const JsPickPath& upper, const JsPickPath& p) {
  if (upper.count > p.count) return false;
  return std::equal(upper.ent, upper.ent + upper.count, p.ent);
}

// Whether the selector keeps a leaf of path p among the n paths.
bool Keeps(JsListObj* paths, int n, int selector, int p) {
  if (selector == n) return true;
  if (selector >= 0 && selector < n) return p == selector;
  if (selector < 0 && selector >= -n) return p != -selector - 1;
  const int q = selector > n ? selector - n - 1 : -selector - n - 1;
  if (q >= n || p < 0 || p >= n) return selector < 0;
  JsPickPath upper{}, own{};
  if (JkListGet(paths, q, &upper) != 0 || JkListGet(paths, p, &own) != 0) return selector < 0;
  const bool below = Below(upper, own);
  return selector > n ? below : !below;
}

// The direction carried by the matrix's rotation part.
void XformDir(const JsMat3& m, double d[3]) {
  if (m.ident) return;
  const double x = d[0], y = d[1], z = d[2];
  for (int i = 0; i < 3; ++i) d[i] = m.m[i][0] * x + m.m[i][1] * y + m.m[i][2] * z;
}

// The line's parameter at which it enters (or, with exit, leaves) the box
// grown by tol.
bool BoxDist(const double* box, const double o[3], const double d[3], bool exit, double tol, double* t) {
  if (!exit) return JkBndBoxLnIsect(3, box, o, d, tol, t, nullptr) != 0;
  const double back[3] = {-d[0], -d[1], -d[2]};
  double s = 0;
  if (!JkBndBoxLnIsect(3, box, o, back, tol, &s, nullptr)) return false;
  *t = -s;
  return true;
}

// The best hits so far, ordered, with the slots still empty at +-1e20.
struct Best {
  int count;
  bool farthest;
  JsRayPickHit* hits;
  double* dist;
  bool Better(double a, double b) const { return farthest ? a > b : a < b; }
  double Last() const { return dist[count - 1]; }
  void Insert(const JsRayPickHit& h) {
    if (!Better(h.dist, Last())) return;
    int i = count - 1;
    while (i > 0 && Better(h.dist, dist[i - 1])) {
      dist[i] = dist[i - 1];
      hits[i] = hits[i - 1];
      --i;
    }
    dist[i] = h.dist;
    hits[i] = h;
  }
};

// The display modes of a hidden object in its general attributes.
constexpr uint8_t kModeHidden = 255;   // -1
constexpr uint8_t kModeBlanked = 253;  // -3

// Activates the path level by level: false when a level refuses or one of
// its objects is hidden (display mode -1 or -3); the full path is active
// when true.
bool PathShown(const JsPickPath& path) {
  const int count = std::min<int>(path.count, kJsPickPathMax);
  for (int at = 1; at < count; ++at) {
    if (CdPickPathAct(at, path.ent) != 0) return false;
    JsObjHandle h{path.ent[at], nullptr, 0};
    JsObjGenAt g{};
    g.dir = kJsObjGenAtRead;
    if (CdObjGenAt(&h, 0, &g) == 0 && g.validWire && (g.wire.last == kModeHidden || g.wire.last == kModeBlanked))
      return false;
  }
  return CdPickPathAct(count, path.ent) == 0;
}

// Whether the dynamic section applies to the object of the path (its
// standard form when it has one).
bool SectionTakesPart(const JsPickPath& path) {
  JsPickPath std = path;
  if (CdPickPathStd(&std) != 0) std = path;
  return YeDbPubVars::get(nullptr).dynSect.isObjInclude(&std);
}

// The hit of the line on one face, the nearest or the farthest: 0 with
// *hit set, 0 with *got false for none, or the failing status.
int FaceHit(const JsRayPickLeaf& leaf, const JsPickPath& path, const double o[3], const double d[3], double tol,
            bool farthest, JsRayPickHit* hit, bool* got) {
  *got = false;
  ++JgCdRayPickStats.surfaces;
  JsNurbSurf* srf = nullptr;
  if (CdFaceInqTrmNrb(leaf.index, &srf) != 0) return 1;
  // The surface goes where the path places it, so the line meets it in
  // assembly space.
  JsGeomEnt placed{};
  placed.kind = JK_ENT_SURF;
  placed.srf = srf;
  if (CdRayPickGeomToAsm(path, &placed) != 0) {
    JkSrfFree(&srf);
    return 1;
  }
  const JsPoint p{o[0], o[1], o[2]}, dir{d[0], d[1], d[2]};
  // A section that cuts the face leaves its first unclipped crossing (the
  // last, farthest first).
  const bool section = DynSection::isEnabled() && SectionTakesPart(path);
  int st = 0;
  JsPoint2 uv{};
  JsPoint at{};
  if (!farthest && !section) {
    st = JkPntOnSrf(srf, &p, &dir, tol, &uv, &at);
    if (st == 0) *got = true;
    if (st == JK_GEOM_NOT_FOUND || st == 3) st = 0;
  } else {
    int n = 0;
    JsPoint2* uvs = nullptr;
    JsPoint* pts = nullptr;
    st = JkPntOnSrfAll(srf, &p, &dir, tol, &n, &uvs, &pts);
    for (int k = 0; st == 0 && k < n && !*got; ++k) {
      const int i = farthest ? n - 1 - k : k;
      const JsPoint w = pts[i];
      const double wp[3] = {w.x, w.y, w.z};
      if (section && DynSection::isClipped(wp)) continue;
      uv = uvs[i];
      at = w;
      *got = true;
    }
    JkMemFree(&uvs);
    JkMemFree(&pts);
  }
  JkSrfFree(&srf);
  if (st != 0 || !*got) return st;
  CdRayPickHitClear(hit);
  hit->path = path;
  if (hit->path.count < kJsPickPathMax) hit->path.ent[hit->path.count++] = leaf.index;
  hit->index = leaf.index;
  hit->pnt[0] = at.x;
  hit->pnt[1] = at.y;
  hit->pnt[2] = at.z;
  hit->uv[0] = uv.u;
  hit->uv[1] = uv.v;
  hit->dist = (at.x - o[0]) * d[0] + (at.y - o[1]) * d[1] + (at.z - o[2]) * d[2];
  return 0;
}

// The candidates of the tree (its boxes grown by tol) appended to cands.
int Collect(JsHierBndVol* tree, JsListObj* paths, int selector, const double o[3], const double d[3], bool farthest,
            double tol, JsListObj* cands) {
  const int n = paths ? paths->count : 0;
  JsHierBndVol* node = tree;
  while (node) {
    if (Escaped()) return -1;
    ++JgCdRayPickStats.nodes;
    double t = 0;
    if (node->kind != 3 || !BoxDist(node->box, o, d, false, tol, &t)) {
      node = JkHierBndVolNxt(node);
      continue;
    }
    if (node->child) {
      node = node->child;
      continue;
    }
    const auto* leaf = static_cast<const JsRayPickLeaf*>(node->data);
    if (leaf && Keeps(paths, n, selector, leaf->pathNo) && (!gOwnOnly || OwnLeaf(paths, *leaf))) {
      JsRayPickCand c{node, t};
      if (farthest && !BoxDist(node->box, o, d, true, tol, &c.dist)) c.dist = t;
      if (JkListIns(cands, cands->count, &c) != 0) return 1;
    }
    node = JkHierBndVolNxt(node);
  }
  return 0;
}

// The candidates in the order they are tried.
void Order(JsListObj* cands, bool farthest) {
  if (cands->count > 1) {
    std::qsort(cands->data, static_cast<size_t>(cands->count), sizeof(JsRayPickCand), CdRayPickHitCmp);
    if (!farthest)
      std::reverse(static_cast<JsRayPickCand*>(cands->data), static_cast<JsRayPickCand*>(cands->data) + cands->count);
  }
}

// The search with the best list ready: the faces and the edges (whose boxes
// are met within tol of the line) in one order.
int Search(const double o[3], const double d[3], JsHierBndVol* faceTree, JsHierBndVol* edgeTree, JsListObj* paths,
           int selector, double tol, Best& best) {
  JsPickListGuard guard{nullptr, nullptr, 0};
  if (JkListMk(2, static_cast<int>(sizeof(JsRayPickCand)), 16, 16, 0, &guard.list) != 0) return 1;
  int st = Collect(faceTree, paths, selector, o, d, best.farthest, kCdRayPickBoxTol, guard.list);
  if (st == 0)
    st = Collect(edgeTree, paths, selector, o, d, best.farthest, std::max(kCdRayPickBoxTol, tol), guard.list);
  if (st == 0) Order(guard.list, best.farthest);
  const auto* cand = static_cast<const JsRayPickCand*>(guard.list->data);
  for (int i = 0; st == 0 && i < guard.list->count; ++i) {
    if (best.Better(best.Last(), cand[i].dist)) break;
    const auto* leaf = static_cast<const JsRayPickLeaf*>(cand[i].leaf->data);
    JsPickPath path{};
    if (paths && leaf->pathNo >= 0 && leaf->pathNo < paths->count) {
      st = JkListGet(paths, leaf->pathNo, &path);
      if (st != 0) break;
    }
    JsRayPickHit hit;
    bool got = false;
    if (!PathShown(path)) continue;
    if (CdRayPickIsEdge(leaf)) {
      int edgeGot = 0;
      st = CdRayPickEdgeHit(leaf, &path, o, d, tol, best.farthest, &hit, &edgeGot);
      got = edgeGot != 0;
    } else {
      st = FaceHit(*leaf, path, o, d, tol, best.farthest, &hit, &got);
    }
    if (st == 0 && got) best.Insert(hit);
  }
  CdPickListFree(&guard);
  return st;
}

}  // namespace

int CdRayPickHitClear(JsRayPickHit* hit) {
  if (!hit) return DbErrLog(kDbErrNullArg, "CdRayPickHitClear");
  std::memset(static_cast<void*>(hit), 0, sizeof(*hit));
  hit->index = -1;
  return 0;
}

int CdRayPickHitCmp(const void* a, const void* b) {
  const auto* x = static_cast<const JsRayPickCand*>(a);
  const auto* y = static_cast<const JsRayPickCand*>(b);
  if (x->dist != y->dist) return x->dist > y->dist ? -1 : 1;
  const double sx = x->leaf ? x->leaf->size : 0, sy = y->leaf ? y->leaf->size : 0;
  if (sx != sy) return sx < sy ? -1 : 1;
  const int64_t kx = x->leaf ? x->leaf->key : 0, ky = y->leaf ? y->leaf->key : 0;
  return kx < ky ? -1 : (kx > ky ? 1 : 0);
}

int CdRayPickAddFace(JsObjHandle* obj, JsRayPickAddCtx* ctx) {
  if (!obj || !ctx) return DbErrLog(kDbErrNullArg, "CdRayPickAddFace");
  try {
    if (OmUpdHandleErr_NoSwap(obj) != 0 || !obj->obj) return DbErrLog(kDbErrBadArg, "CdRayPickAddFace");
    const int cls = obj->obj->classId;
    JsHierBndVol* tree = cls == kCdClsFace ? ctx->faceTree : cls == kCdClsEdge ? ctx->edgeTree : nullptr;
    if (!tree) return 0;
    JsRayPickLeaf* leaf = nullptr;
    if (JkMemAlloc(sizeof(JsRayPickLeaf), &leaf) != 0) return 1;
    std::memset(static_cast<void*>(leaf), 0, sizeof(*leaf));
    leaf->index = obj->idx;
    leaf->kind = kCdRayPickLeafKind;
    leaf->pathNo = ctx->pathNo;
    int st = CdObjInqLim(obj, 0, leaf->box);
    if (st == 0 && ctx->mat) CdXformBox(ctx->mat, leaf->box);
    JsHierBndItem item{};
    item.kind = kCdRayPickLeafKind;
    std::memcpy(item.box, leaf->box, sizeof(item.box));
    item.data = leaf;
    item.user[0] = leaf->index;
    item.user[1] = leaf->pathNo;
    if (st == 0) st = JkHierBndVolAdd(&item, tree);
    if (st != 0) JkMemFree(&leaf);
    return st;
  } catch (...) {
    return DbErrCaught("CdRayPickAddFace");
  }
}

int CdRayPick(const double origin[3], const double dir[3], JsHierBndVol* faceTree, JsHierBndVol* edgeTree,
              JsListObj* paths, int selector, double tol, int farthest, int count, JsRayPickHit* hits, int* found) {
  if (!origin || !dir || !hits || !found || count < 1) return DbErrLog(kDbErrNullArg, "CdRayPick");
  *found = 0;
  try {
    double o[3] = {origin[0], origin[1], origin[2]}, d[3] = {dir[0], dir[1], dir[2]};
    if (JgTargObj) {
      CdXformPnt(&JgTargObj->mat, o);
      XformDir(JgTargObj->mat, d);
    }
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(len > 0) || !std::isfinite(len)) return DbErrLog(kDbErrBadArg, "CdRayPick");
    for (double& c : d) c /= len;
    for (int i = 0; i < count; ++i) CdRayPickHitClear(&hits[i]);
    if (!faceTree && !edgeTree) return 0;
    const double empty = farthest ? -kCdRayPickFar : kCdRayPickFar;
    double local[9];
    double* dist = local;
    if (count > 9 && JkMemAlloc(sizeof(double) * static_cast<size_t>(count), &dist) != 0) return 1;
    std::fill(dist, dist + count, empty);
    Best best{count, farthest != 0, hits, dist};
    JsPathEnv env{};
    const int envSt = CdPathEnvGet(&env);
    int st = Search(o, d, faceTree, edgeTree, paths, selector, tol, best);
    if (envSt == 0 && CdPathEnvSet(&env) != 0 && st == 0) st = 1;
    int n = 0;
    if (st == 0) {
      while (n < count && dist[n] != empty) ++n;
    }
    for (int i = n; i < count; ++i) CdRayPickHitClear(&hits[i]);
    if (dist != local) JkMemFree(&dist);
    *found = n;
    return st;
  } catch (...) {
    return DbErrCaught("CdRayPick");
  }
}

int CdRayPickAllFace(const double origin[3], const double dir[3], JsHierBndVol* faceTree, JsListObj* paths,
                     int selector, int count, JsRayPickHit* hits, int* found) {
  struct OwnOnly {
    bool was = gOwnOnly;
    OwnOnly() { gOwnOnly = true; }
    ~OwnOnly() { gOwnOnly = was; }
  } own;
  return CdRayPick(origin, dir, faceTree, nullptr, paths, selector, JgTolPoint, 0, count, hits, found);
}
