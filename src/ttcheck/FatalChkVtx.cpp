// The vertex steps of the fatal-error check: each vertex's state, database
// index and edge list, the split of vertices used by several shells, the
// vertex's shape, and the edges and vertices two loops of one face share.
#include <set>
#include <vector>

#include "core/JkList.h"
#include "edit/EntDel.h"
#include "edit/LoopLinks.h"
#include "edit/Unshare.h"
#include "query/EntLists.h"
#include "table/TopTabLife.h"
#include "table/TtGeom.h"
#include "table/check/TtChkNest.h"
#include "ttcheck/FatalChk.h"

namespace fatalchk {

namespace {

constexpr const char* kFile = "ttcheck/FatalChkVtx";

// The edge list of one vertex: entries unreadable, naming no edge or a
// DELETED one, and duplicates.
void CheckEdgeList(JsApplTopTable* tt, int v, JsVertex** vx, int heal) {
  JsListObj* edges = (*vx)->edges;
  // The list is walked from the end because a delete shifts the entries after it. Removing entry 3
  // of 5 moves entry 4 into its place, and that one has been looked at already.
  for (int i = edges->count - 1; i >= 0; --i) {
    int32_t e = -1;
    if (JkListGet(edges, i, &e) != 0) {
      PuErrSet(3, 105, tt, v, i);
      Stop(kFile, __LINE__);
    }
    JsEdge* ed = TryAt<JsEdge>(tt->tbl_edge, e);
    if (ed && ed->mod != JK_TT_DELETED) continue;
    // An index that names no edge is reported as 201 by that index alone; a deleted edge is
    // reported as 108 together with the vertex. Healing removes the entry in both cases.
    if (!ed) {
      PuErrSet(3, 201, tt, e);
    } else {
      PuErrSet(3, 108, tt, v, e);
    }
    if (heal) {
      if (JkListDelElem(edges, i, i) != 0) Stop(kFile, __LINE__);
      JkTtTouch(*vx);
    }
  }
  // The later copy goes and the first stays. In 5, 8, 5, 5 the entry at 3 matches the one at 0,
  // then the entry at 2 does, and 5, 8 is left. The break gives one report for each surplus entry.
  for (int j = edges->count - 1; j >= 1; --j) {
    int32_t ej = -1;
    if (JkListGet(edges, j, &ej) != 0) Stop(kFile, __LINE__);
    for (int k = 0; k < j; ++k) {
      int32_t ek = -1;
      if (JkListGet(edges, k, &ek) != 0) Stop(kFile, __LINE__);
      if (ek != ej) continue;
      PuErrSet(3, 109, tt, v, ej);
      if (heal) {
        if (JkListDelElem(edges, j, j) != 0) Stop(kFile, __LINE__);
        JkTtTouch(*vx);
      }
      break;
    }
  }
}

}  // namespace

void FatalErrChkVtxs(JsApplTopTable* tt, int heal, int level) {
  const int n = JkTtCount(tt->tbl_vrtx);
  if (n == 0) {
    PuErrSet(1, 102, tt);
    return;
  }
  for (int v = 0; v < n; ++v) {
    JsVertex* vx = FetchOr<JsVertex>(tt->tbl_vrtx, v, tt, kFile, __LINE__, 101, v);
    if (!Checked(vx, level)) continue;
    StateTest(vx, tt, 118, v);
    DbIdxTest(vx, tt, 119, v);
    if (JkTtCount(vx->edges) == 0) {
      PuErrSet(3, 106, tt, v);
      if (heal && JkVtxDel(tt, v) != 0) Stop(kFile, __LINE__);
      continue;
    }
    CheckEdgeList(tt, v, &vx, heal);
    // The count is taken again because healing may have removed the last entry. The vertex then
    // belongs to no edge and goes the same way as one that was empty from the start.
    if (JkTtCount(vx->edges) == 0) {
      PuErrSet(3, 106, tt, v);
      if (heal && JkVtxDel(tt, v) != 0) Stop(kFile, __LINE__);
      continue;
    }
    Poll(kFile, __LINE__);
  }
  // A vertex can only be shared between shells if there are at least two, so smaller tables skip
  // the split.
  if (JkTtCount(tt->tbl_shell) < 2) return;
  for (int v = 0; v < n; ++v) {
    JsVertex* vx = FetchOr<JsVertex>(tt->tbl_vrtx, v, tt, kFile, __LINE__, 101, v);
    if (!Checked(vx, level)) continue;
    // The call is given heal and tells by its result what it found. A shared vertex is reported in
    // both modes, but a positive result stops the check only when healing.
    const int r = JkVtxSplitShl(tt, v, heal);
    if (r == JK_SPLIT_SHARED) PuErrSet(3, 116, tt, v);
    if (r > 0 && heal) Stop(kFile, __LINE__);
  }
}

void FatalErrChkVtxShape(JsApplTopTable* tt, int heal, int level) {
  const int n = JkTtCount(tt->tbl_vrtx);
  if (n == 0) {
    PuErrSet(1, 102, tt);
    return;
  }
  int first = -1;
  // The shape is looked up at the first checked vertex and not before, so a run with no vertex to
  // check does not make a shape.
  bool looked = false;
  for (int v = 0; v < n; ++v) {
    JsVertex* vx = FetchOr<JsVertex>(tt->tbl_vrtx, v, tt, kFile, __LINE__, 101, v);
    if (!Checked(vx, level)) continue;
    if (!looked) {
      // The first shape of the table; only a healing check may make one
      // when none is left (a check that does not heal changes nothing).
      looked = true;
      for (int h = 0; h < JkTtCount(tt->tbl_shape) && first < 0; ++h) {
        JsShape* shp = FetchOr<JsShape>(tt->tbl_shape, h, tt, kFile, __LINE__, 401, h);
        if (shp->mod != JK_TT_DELETED) first = h;
      }
      if (first < 0 && heal && JkFirstShp(tt, &first) != 0) Stop(kFile, __LINE__);
      // JkFirstShp may have changed the table, so the vertex is fetched again before its shape is
      // read.
      vx = FetchOr<JsVertex>(tt->tbl_vrtx, v, tt, kFile, __LINE__, 101, v);
    }
    const int shape = vx->shape_indx;
    const int nShapes = JkTtCount(tt->tbl_shape);
    JsShape* shp = TryAt<JsShape>(tt->tbl_shape, shape);
    bool wrong = !shp || shp->mod == JK_TT_DELETED;
    // A vertex on the first live shape passes without a search. For any other live shape the
    // vertex must be found in it, and a search that fails counts as wrong.
    if (!wrong && shape != first) {
      int found = 0;
      wrong = JkShapeHasVtx(tt, shape, v, nullptr, nullptr, &found) != 0 || !found;
    }
    if (!wrong) continue;
    // With 3 shapes, index 5 gives 114 along with the highest valid index, 2. Index 1 or -1 is
    // below the count and gives 112.
    if (shape < nShapes) {
      PuErrSet(3, 112, tt, v, shape);
    } else {
      PuErrSet(3, 114, tt, v, shape, nShapes - 1);
    }
    // Without heal no shape is made, so first may still be -1; it must not be written into a
    // vertex.
    if (heal && first >= 0) {
      vx->shape_indx = first;
      JkTtTouch(vx);
    }
  }
}

namespace {

// The loops of a face's tree: a loop, the loops after it on its level with
// their trees, then its own nested loops.
void TreeLoops(JsApplTopTable* tt, int loop, std::vector<int>* out, int depth) {
  // Steps along a level recurse as well as steps inward, so the depth can reach the number of
  // loops in a sound tree; going beyond that means a cycle.
  if (depth > JkTtCount(tt->tbl_loop)) Stop(kFile, __LINE__);
  JsLoop* lp = FetchOr<JsLoop>(tt->tbl_loop, loop, tt, kFile, __LINE__, 301, loop);
  // A deleted loop ends its branch: the loops linked after it and inside it are not visited
  // through it.
  if (lp->mod == JK_TT_DELETED) return;
  out->push_back(loop);
  const int nxt = lp->lp_nxt, in = lp->lp_in;
  if (nxt >= 0) TreeLoops(tt, nxt, out, depth + 1);
  if (in >= 0) TreeLoops(tt, in, out, depth + 1);
}

std::vector<int> LoopEdges(JsApplTopTable* tt, int loop) {
  ListGuard list;
  if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 8, 8, 0, &list.list) != 0) Stop(kFile, __LINE__);
  if (JkLoopGetEdges(tt, loop, list.list) != 0) Stop(kFile, __LINE__);
  std::vector<int> edges;
  for (int i = 0; i < list.list->count; ++i) {
    JsXRef2 r{};
    JkListGet(list.list, i, &r);
    // Only the second half of each pair is kept; the caller uses it as an index into the edge
    // table. An edge listed twice stays twice.
    edges.push_back(r.b);
  }
  return edges;
}

std::vector<int> LoopVertices(JsApplTopTable* tt, int loop) {
  ListGuard keyed;
  if (JkLoopGetVtx(tt, loop, &keyed.list) != 0) Stop(kFile, __LINE__);
  std::vector<int> vtx;
  JsListItr itr{};
  // Without a list or an iterator the result is empty, and the loop then counts as sharing no
  // vertex.
  if (keyed.list && JkListItrInit2(keyed.list, 0, &itr) == 0) {
    int32_t v = -1;
    while (JkListItr(&itr, &v) == 0) vtx.push_back(v);
  }
  return vtx;
}

}  // namespace

void FatalErrChkLoopShare(JsApplTopTable* tt, int level) {
  const int nShells = JkTtCount(tt->tbl_shell);
  if (nShells == 0) {
    PuErrSet(1, 502, tt);
    return;
  }
  for (int s = 0; s < nShells; ++s) {
    JsShell* shl = FetchOr<JsShell>(tt->tbl_shell, s, tt, kFile, __LINE__, 501, s);
    if (shl->mod == JK_TT_DELETED) continue;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      JsFace* fc = FetchOr<JsFace>(shl->list_face, f, tt, kFile, __LINE__, 505, s, f);
      if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->lp_indx < 0) continue;
      int loops = 0;
      if (JkFaceGetLoopNum(tt, fc->lp_indx, &loops) != 0) Stop(kFile, __LINE__);
      // A face with one loop or none has nothing to share, so the lists are not built for it.
      if (loops < 2) continue;
      std::vector<int> order;
      TreeLoops(tt, fc->lp_indx, &order, 0);
      // The sets are made anew for each face, so an edge used by loops of two different faces is
      // not reported.
      std::set<int> seenEdges, seenVtx;
      for (size_t k = 0; k < order.size(); ++k) {
        const std::vector<int> edges = LoopEdges(tt, order[k]);
        const std::vector<int> vtx = LoopVertices(tt, order[k]);
        // The first loop only fills the sets. Each later loop is compared with all loops before
        // it, because inserting an entry also tests whether it was there.
        if (k == 0) {
          seenEdges.insert(edges.begin(), edges.end());
          seenVtx.insert(vtx.begin(), vtx.end());
          continue;
        }
        // The edges pass through a set first, because one loop may use an edge twice. If edge 12
        // came up twice in the same loop, the second insert would fail and report 222 although no
        // other loop uses it.
        for (int e : std::set<int>(edges.begin(), edges.end())) {
          if (seenEdges.insert(e).second) continue;
          JsEdge* ed = FetchOr<JsEdge>(tt->tbl_edge, e, tt, kFile, __LINE__, 201, e);
          if (level > 0 || ed->mod != JK_TT_UN_MODIFIED) PuErrSet(3, 222, tt, e);
        }
        for (int v : vtx) {
          if (seenVtx.insert(v).second) continue;
          JsVertex* vx = FetchOr<JsVertex>(tt->tbl_vrtx, v, tt, kFile, __LINE__, 101, v);
          // At level 0 a shared vertex is reported only if it is not in the unmodified state, and
          // the same goes for the edges above. This step takes no heal and changes nothing.
          if (level > 0 || vx->mod != JK_TT_UN_MODIFIED) PuErrSet(3, 117, tt, v);
        }
      }
    }
  }
}

}  // namespace fatalchk
