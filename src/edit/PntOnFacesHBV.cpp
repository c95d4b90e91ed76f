// The line and point searches over a hierarchical bounding volume of faces.
#include "edit/PntOnFacesHBV.h"

#include "core/JkEsc.h"
#include "edit/PntOnFace.h"
#include "edit/PntOnFacePick.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomProject.h"
#include "geom/GeomXform.h"
#include "query/GeomLoad.h"
#include "query/LoopPtChk.h"
#include "table/TopoErr.h"

namespace {

// Finds a face by walking a tree of boxes, either along a line or at a point. A node whose box
// fails the test is left with its whole subtree, a passing inner node is entered through its
// child, and a passing node without children is tested as a face. The line search either stops at
// the first hit or gathers the leaves, sorts them by where the line enters their boxes and tests
// them in that order against the best hit so far. The point search stops at the first face that
// holds the point. Both set JgTolPoint for their duration, and the box and face tests below them
// read it from there.
constexpr int kTreeKind3d = 3;

void ClearOuts(JsXRef2* face, int* flag, double* uv, double* pnt) {
  if (face) *face = {-1, -1};
  if (flag) *flag = 0;
  if (uv) uv[0] = uv[1] = 0.0;
  if (pnt) pnt[0] = pnt[1] = pnt[2] = 0.0;
}

// Reports the leaf's own user words, not the face they lead to: with leaf kind 0 the second word
// written is the position in the face list.
void WriteOuts(const JsHierBndVol* leaf, JsXRef2* face, int* flag, int flagValue, const double* uv, const double* pnt,
               double* uvOut, double* pntOut) {
  if (face) *face = {leaf->user[0], leaf->user[1]};
  if (flag) *flag = flagValue;
  if (uvOut) {
    uvOut[0] = uv[0];
    uvOut[1] = uv[1];
  }
  if (pntOut)
    for (int k = 0; k < 3; ++k) pntOut[k] = pnt[k];
}

// The face a leaf stands for.
int LeafFace(const JsHierBndVol* leaf, JsListObj* faceList, int leafKind, JsXRef2* face) {
  if (leafKind != 0) {
    *face = {leaf->user[0], leaf->user[1]};
    return 0;
  }
  // The second user word is a list position here, so the list must keep its order for as long as
  // the tree is used with it.
  return JkListGet(faceList, leaf->user[1], face);
}

// The best hit of the tree search.
struct TreeBest : JkPntOnFcBest {
  bool farthest;
  const JsHierBndVol* leaf = nullptr;
  // The start value lies beyond reach on the losing side, so the first hit offered is taken: any
  // distance above -1e20 for farthest, any below 1e20 otherwise.
  explicit TreeBest(bool far) : JkPntOnFcBest(far ? -1e20 : 1e20), farthest(far) {}
  void Offer(const JsHierBndVol* l, double sd, int trim, const double* u, const double* q) {
    // An equal distance does not replace the hit held, so among ties the leaf tested first wins.
    if (farthest ? !(sd > dist) : !(sd < dist)) return;
    leaf = l;
    Take(sd, trim, u, q);
  }
};

// Tests one leaf; 0 go on (or a hit offered), else the failing status.
int TestLeaf(const double* point, const double* dir, JsApplTopTable* tt, const JsHierBndVol* leaf, JsListObj* faceList,
             int bothWays, int loose, int keepStart, int leafKind, TreeBest& best, bool* hit) {
  int trim = 0, found = 0;
  double uv[2], q[3];
  // The farthest flag is passed as 0 even in a farthest search: each face offers its nearest hit,
  // and the modes differ only in how the faces are compared.
  const int st = JkPntOnFacesHBVLeaf(point, dir, tt, leaf, faceList, bothWays, loose, 0, keepStart, leafKind, &trim, uv,
                                     q, &found);
  if (st != 0) return st;
  *hit = found != 0;
  if (found) best.Offer(leaf, JkPntOnFcSignedDist(point, dir, JsPoint{q[0], q[1], q[2]}), trim, uv, q);
  return 0;
}

// What the tree search holds until it ends.
struct CandList {
  JsListObj* list = nullptr;
  ~CandList() { JkListDel(&list); }
};

// The outcome is left in best; status 0 with best.leaf still null means that no face was hit.
int SearchTree(const double* point, const double* dir, JsApplTopTable* tt, JsHierBndVol* tree, JsListObj* faceList,
               int bothWays, int loose, int mode, int keepStart, int leafKind, TreeBest& best) {
  CandList cands;
  const bool first = mode == JK_PNTFC_FIRST;
  // Taking the first hit needs no ordering, so that mode tests leaves during the walk and makes no
  // candidate list.
  if (!first && JkListMk(2, static_cast<int>(sizeof(JsPntOnFcCand)), 10, 10, 0, &cands.list) != 0) return 1;
  for (JsHierBndVol* node = tree; node;) {
    if (JkEscPoll()) return 1;
    double entry = 0.0;
    if (!JkPntOnFcBoxPasses(node->box, point, dir, bothWays, &entry)) {
      node = JkHierBndVolNxt(node);
      continue;
    }
    // A node needs both a child count and a child pointer to be entered; otherwise it is treated
    // as a leaf.
    if (node->nchild > 0 && node->child) {
      node = node->child;
      continue;
    }
    if (first) {
      bool hit = false;
      if (TestLeaf(point, dir, tt, node, faceList, bothWays, loose, keepStart, leafKind, best, &hit) != 0) return 1;
      if (hit) return 0;
    } else {
      const JsPntOnFcCand c{node, entry};
      if (JkListSet(cands.list, cands.list->count, &c) != 0) return 1;
    }
    node = JkHierBndVolNxt(node);
  }
  if (first) return 0;
  // The nearest search relies on this order, because its early stop assumes that later candidates
  // are entered no sooner.
  if (JkListSort(cands.list, JkPntOnFacesCandCmp) != 0) return 1;
  for (int i = 0; i < cands.list->count; ++i) {
    if (JkEscPoll()) return 1;
    JsPntOnFcCand c{};
    if (JkListGet(cands.list, i, &c) != 0) return 1;
    // A face cannot be hit before its box is entered. With a best distance of 4.2 and boxes
    // entered at 1, 3 and 5, the third ends the loop, since 5 > 4.2. This holds only while the
    // boxes enclose their faces.
    if (!best.farthest) {
      if (c.entry > best.dist) break;
    } else if (!(c.entry >= best.dist || (best.leaf && JkBndBoxPntTest(3, c.node->box, best.pnt, JgTolPoint)))) {
      // A box entered before the best hit can hold a farther one only if the line is still inside
      // it at that hit. With the best at 6, a box spanning 2 to 5 is skipped, while one spanning 2
      // to 9 contains the hit and is tested.
      continue;
    }
    bool hit = false;
    if (TestLeaf(point, dir, tt, c.node, faceList, bothWays, loose, keepStart, leafKind, best, &hit) != 0) return 1;
  }
  return 0;
}

}  // namespace

// Keys are compared, not subtracted, since a 64-bit difference may not fit the int result. Entries
// 2.0 and 2.0 with keys 7 and 4 give 1; a missing node counts as key 0.
int JkPntOnFacesCandCmp(const void* a, const void* b) {
  const auto* x = static_cast<const JsPntOnFcCand*>(a);
  const auto* y = static_cast<const JsPntOnFcCand*>(b);
  if (x->entry != y->entry) return x->entry < y->entry ? -1 : 1;
  const int64_t kx = x->node ? x->node->key : 0, ky = y->node ? y->node->key : 0;
  return kx < ky ? -1 : (kx > ky ? 1 : 0);
}

// Does not set the tolerance itself: a direct caller gets whatever JgTolPoint holds at the time.
int JkPntOnFacesHBVLeaf(const double* point, const double* unitDir, JsApplTopTable* tt, const JsHierBndVol* leaf,
                        JsListObj* faceList, int bothWays, int loose, int farthest, int keepStart, int leafKind,
                        int* trimmedOut, double* uvOut, double* pntOut, int* found) {
  ClearOuts(nullptr, trimmedOut, uvOut, pntOut);
  if (found) *found = 0;
  if (!leaf || (leafKind == 0 && !faceList)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPntOnFacesHBVLeaf");
  try {
    JsXRef2 face{-1, -1};
    if (int st = LeafFace(leaf, faceList, leafKind, &face)) return st;
    int trim = 0;
    double uv[2] = {0.0, 0.0}, q[3] = {0.0, 0.0, 0.0};
    const int st =
        JkPntOnFace(point, unitDir, tt, &face, JgTolPoint, bothWays, loose, farthest, keepStart, &trim, uv, q);
    // The no-hit answer of JkPntOnFace becomes status 0 with *found left at 0, so callers can
    // treat every other status as a failure.
    if (st == 3) return 0;
    if (st != 0) return st;
    if (found) *found = 1;
    if (trimmedOut) *trimmedOut = trim;
    WriteOuts(leaf, nullptr, nullptr, 0, uv, q, uvOut, pntOut);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkPntOnFacesHBVLeaf");
  }
}

int JkPntOnFacesHBV(const double* point, const double* direction, JsApplTopTable* tt, double tol, JsHierBndVol* tree,
                    JsListObj* faceList, int bothWays, int loose, int mode, int keepStart, int leafKind,
                    JsXRef2* faceOut, int* trimmedOut, double* uvOut, double* pntOut) {
  ClearOuts(faceOut, trimmedOut, uvOut, pntOut);
  // A missing tree is an empty search and is answered before the other arguments are checked.
  if (!tree) return -1;
  if (leafKind == 0 && !faceList) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPntOnFacesHBV");
  if (tree->kind != kTreeKind3d) return TopoErrLog(TOPO_ERR_GEOM, "JkPntOnFacesHBV");
  if (!point || !direction || !tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPntOnFacesHBV");
  JkTolPointScope tolScope(tol);
  try {
    double dir[3] = {direction[0], direction[1], direction[2]};
    // Unit length makes the box entry parameters distances, which the search compares with the
    // signed hit distances. With a direction of length 2, a box 6 away would be entered at 3.
    if (JkV3Normalize(dir) != 0) return 1;
    // Every mode value other than the two named ones selects farthest. First-hit mode uses the
    // nearest start value, so its one hit is accepted.
    TreeBest best(mode != JK_PNTFC_NEAREST && mode != JK_PNTFC_FIRST);
    if (SearchTree(point, dir, tt, tree, faceList, bothWays, loose, mode, keepStart, leafKind, best) != 0) return 1;
    if (!best.leaf) return -1;
    WriteOuts(best.leaf, faceOut, trimmedOut, best.trimmed, best.uv, best.pnt, uvOut, pntOut);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkPntOnFacesHBV");
  }
}

namespace {

// The surface copy of one leaf test.
struct SrfCopy {
  // Owned by this struct, so the early returns of the leaf test need no freeing of their own.
  JsNurbSurf* srf = nullptr;
  ~SrfCopy() { JkSrfFree(&srf); }
};

// A leaf of the point search: 0 with *hit set, else the failing status.
int PointLeaf(const double* point, JsApplTopTable* tt, const JsHierBndVol* leaf, JsListObj* faceList, int leafKind,
              bool* hit, int* onBoundary, JsPoint2* uv, JsPoint* foot) {
  JsXRef2 face{-1, -1};
  if (int st = LeafFace(leaf, faceList, leafKind, &face)) return st;
  SrfCopy s;
  if (int st = JkFaceGetSrf(tt, face.b, face.a, &s.srf)) return st;
  const JsPoint p{point[0], point[1], point[2]};
  double dist = 0.0;
  if (int st = DistPntSrf(&p, s.srf, 0, uv, foot, &dist)) return st;
  *hit = false;
  // The gap must be strictly below the tolerance. The foot is already written at this point, so uv
  // and foot mean something to the caller only when *hit is set.
  if (!(dist < JgTolPoint)) return 0;
  int res = -2;
  // The nearest surface point may lie outside the face's loops, so being close to the surface is
  // not enough. Of the results, -1 rejects the foot, 0 puts it on the boundary, and others count
  // as inside.
  if (int st = JkFaceInPtChk(tt, uv, face.a, face.b, JgTolPoint, &res, nullptr, nullptr)) return st;
  if (res == -1) return 0;
  *hit = true;
  *onBoundary = res == 0 ? 1 : 0;
  return 0;
}

}  // namespace

int JkPntOnFacesHBV2(const double* point, JsApplTopTable* tt, double tol, JsHierBndVol* tree, JsListObj* faceList,
                     int leafKind, JsXRef2* faceOut, int* onBoundary, double* uvOut, double* pntOut) {
  ClearOuts(faceOut, onBoundary, uvOut, pntOut);
  // The list is checked before the tree, so with leaf kind 0 and neither given the answer is the
  // logged error and not -1.
  if (leafKind == 0 && !faceList) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPntOnFacesHBV2");
  if (!tree) return -1;
  if (tree->kind != kTreeKind3d) return TopoErrLog(TOPO_ERR_GEOM, "JkPntOnFacesHBV2");
  if (!point || !tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPntOnFacesHBV2");
  JkTolPointScope tolScope(tol);
  try {
    for (JsHierBndVol* node = tree; node;) {
      if (JkEscPoll()) return 1;
      // Skipping the subtree is right only if a parent's box covers the boxes and faces below it;
      // a change to the tree must keep that.
      if (!JkBndBoxPntTest(3, node->box, point, JgTolPoint)) {
        node = JkHierBndVolNxt(node);
        continue;
      }
      if (node->nchild > 0 && node->child) {
        node = node->child;
        continue;
      }
      bool hit = false;
      int boundary = 0;
      JsPoint2 uv{};
      JsPoint foot{};
      // A failing leaf ends the whole search with its own status, even if a later leaf would hold
      // the point.
      if (int st = PointLeaf(point, tt, node, faceList, leafKind, &hit, &boundary, &uv, &foot)) return st;
      if (hit) {
        const double uvd[2] = {uv.u, uv.v}, fd[3] = {foot.x, foot.y, foot.z};
        // Where several faces meet at the point, the one reported depends on the tree's order, not
        // on which foot is closest.
        WriteOuts(node, faceOut, onBoundary, boundary, uvd, fd, uvOut, pntOut);
        return 0;
      }
      node = JkHierBndVolNxt(node);
    }
    return -1;
  } catch (...) {
    return TopoErrCaught("JkPntOnFacesHBV2");
  }
}
