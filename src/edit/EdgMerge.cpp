// The merge of two coincident edges into one, used after sewing and healing
// steps bring them together and by the removal of degenerate loops.
#include "edit/EdgMerge.h"

#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EdgRepair.h"
#include "edit/EntDel.h"
#include "edit/VtxMerge.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "query/EdgCnvx.h"
#include "query/EdgEval.h"
#include "query/LocGeomCnt.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

namespace {

using ttutil::PEdgAt;

// The point of vertex v, false when it cannot be read.
bool VtxPnt(JsApplTopTable* tt, int v, JsPoint* p) {
  JsVertex* rec = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, v, &rec) != 0) return false;
  *p = rec->pnt;
  return true;
}

// The direction of gone against keep (+1, -1) and whether the vertices must
// be merged; 0 when the ends do not match within tol or cannot be read.
int MergeDir(JsApplTopTable* tt, const JsEdge& k, const JsEdge& g, double tol, bool* pointwise) {
  *pointwise = false;
  if (k.vertices[0] == g.vertices[0] && k.vertices[1] == g.vertices[1]) return 1;
  if (k.vertices[0] == g.vertices[1] && k.vertices[1] == g.vertices[0]) return -1;
  JsPoint ks{}, ke{}, gs{}, ge{};
  if (!VtxPnt(tt, k.vertices[0], &ks) || !VtxPnt(tt, k.vertices[1], &ke) || !VtxPnt(tt, g.vertices[0], &gs) ||
      !VtxPnt(tt, g.vertices[1], &ge)) {
    return 0;
  }
  *pointwise = true;
  if (JkPntSame(3, &ks.x, &gs.x, tol) && JkPntSame(3, &ke.x, &ge.x, tol)) return 1;
  if (JkPntSame(3, &ks.x, &ge.x, tol) && JkPntSame(3, &ke.x, &gs.x, tol)) return -1;
  return 0;
}

// The edge direction pre-edge ref takes on keep: worked out again from the
// geometry for a closed gone (the pre-edge left as it was), else its own
// times dir. False when it cannot be had.
bool NewEdgeDir(JsApplTopTable* tt, double tol, int keep, bool closed, int dir, const JsXRef2& ref, int* out) {
  JsPreEdge* pe = PEdgAt(tt, ref);
  if (!pe) return false;
  if (!closed) {
    *out = pe->edge_dir * dir;
    return true;
  }
  const JsPreEdge saved = *pe;
  pe->edg_indx = keep;
  const int st = JkPEdgSetEdgDir(tt, ref.b, ref.a);
  pe = PEdgAt(tt, ref);
  if (!pe) return false;
  const int found = pe->edge_dir;
  pe->edg_indx = saved.edg_indx;
  pe->edge_dir = saved.edge_dir;
  pe->mod = saved.mod;
  if (st == 0 && (found == 1 || found == -1)) {
    *out = found;
    return true;
  }
  if (FtrBefore(kFtrV2200)) return false;
  double len = 0.0;
  if (JkEdgInqLen(tt, keep, &len) != 0 || !(len < 2 * tol)) return false;
  *out = dir == -1 ? -saved.edge_dir : saved.edge_dir;
  return true;
}

// keep's pre-image list followed by gone's, as a new list; null when it
// cannot be made.
JsListObj* JoinedImages(const JsListObj* keepImg, const std::vector<JsXRef2>& goneImg) {
  const int have = JkTtCount(keepImg);
  JsListObj* list = nullptr;
  if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), have + static_cast<int>(goneImg.size()) + 1, 2, 0, &list) != 0) {
    return nullptr;
  }
  int n = 0;
  for (int i = 0; i < have; ++i) {
    JsXRef2 r{-1, -1};
    if (JkListGet(keepImg, i, &r) != 0 || JkListSet(list, n++, &r) != 0) {
      JkListDel(&list);
      return nullptr;
    }
  }
  for (const JsXRef2& r : goneImg) {
    if (JkListSet(list, n++, &r) != 0) {
      JkListDel(&list);
      return nullptr;
    }
  }
  return list;
}

// Removes every occurrence of edge from vertex v's edge list, each hole
// filled with the list's last element (which is tested in its turn).
void DropEdge(JsApplTopTable* tt, int v, int edge) {
  JsVertex* rec = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, v, &rec) != 0 || rec->mod == JK_TT_DELETED || !rec->edges) return;
  bool dropped = false;
  for (int i = 0; i < rec->edges->count;) {
    int e = -1;
    if (JkListGet(rec->edges, i, &e) != 0) return;
    if (e != edge) {
      ++i;
      continue;
    }
    int last = -1;
    if (JkListGet(rec->edges, rec->edges->count - 1, &last) != 0) return;
    if (JkListSet(rec->edges, i, &last) != 0 ||
        JkListDelElem(rec->edges, rec->edges->count - 1, rec->edges->count - 1) != 0) {
      return;
    }
    dropped = true;
  }
  if (dropped) JkTtTouch(rec);
}

// The exact flag of keep from its convexity, and from 2110 its pre-edges'
// exact flags cleared.
void SettleExact(JsApplTopTable* tt, int keep) {
  if (FtrAfter(kFtrV900)) {
    int code = 0;
    const int st = JkEdgGetCnvx(tt, keep, JgTolAngCos, &code);
    JsEdge* k = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, keep, &k) != 0) return;
    if (st == 0 && (code == 2 || code == 4)) {
      k->exact = 1;
    } else if (FtrFrom(kFtrV2110)) {
      k->exact = 0;
    }
  }
  if (FtrBefore(kFtrV2110)) return;
  JsEdge* k = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, keep, &k) != 0) return;
  std::vector<JsXRef2> imgs;
  for (int i = 0; i < JkTtCount(k->list_img); ++i) {
    JsXRef2 r{-1, -1};
    if (JkListGet(k->list_img, i, &r) == 0) imgs.push_back(r);
  }
  for (const JsXRef2& r : imgs) JkPEdgClearExact(tt, r.a, r.b);
}

int EdgMerge(double tol, JsApplTopTable* tt, int keep, int gone) {
  JsEdge* kp = nullptr;
  JsEdge* gp = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, keep, &kp) != 0 || JkTtGetPtr(tt->tbl_edge, gone, &gp) != 0) return 1;
  const JsEdge k = *kp, g = *gp;
  if (k.mod == JK_TT_DELETED || g.mod == JK_TT_DELETED) return 1;
  bool pointwise = false;
  const int dir = MergeDir(tt, k, g, tol, &pointwise);
  if (dir == 0) return 1;
  if (!k.list_img || !g.list_img) return 1;
  const bool closed = g.vertices[0] == g.vertices[1];
  int seamLoop = -1;
  if (JkTtCount(k.list_img) == 1) {
    JsXRef2 r{-1, -1};
    if (JkListGet(k.list_img, 0, &r) != 0) return 1;
    seamLoop = r.a;
  }
  // Every pre-image's new direction is worked out before any moves.
  std::vector<JsXRef2> imgs;
  std::vector<int> dirs;
  bool seamCandidate = false;
  for (int i = 0; i < JkTtCount(g.list_img); ++i) {
    JsXRef2 r{-1, -1};
    int d = 0;
    if (JkListGet(g.list_img, i, &r) != 0 || !NewEdgeDir(tt, tol, keep, closed, dir, r, &d)) return 1;
    if (r.a == seamLoop) seamCandidate = true;
    imgs.push_back(r);
    dirs.push_back(d);
  }
  JsListObj* joined = JoinedImages(k.list_img, imgs);
  if (!joined) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkEdgMerge");
  if (pointwise) {
    const int merges[2][2] = {{k.vertices[0], dir == 1 ? g.vertices[0] : g.vertices[1]},
                              {k.vertices[1], dir == 1 ? g.vertices[1] : g.vertices[0]}};
    for (const auto& m : merges) {
      if (m[0] != m[1] && JkVtxMerge(tt, m[0], m[1]) != 0) {
        JkListDel(&joined);
        return 1;
      }
    }
  }
  // From here nothing fails.
  for (size_t i = 0; i < imgs.size(); ++i) {
    JsPreEdge* pe = PEdgAt(tt, imgs[i]);
    pe->edg_indx = keep;
    pe->edge_dir = dirs[i];
    JkTtTouch(pe);
  }
  JkTtGetPtr(tt->tbl_edge, keep, &kp);
  JkListDel(&kp->list_img);
  kp->list_img = joined;
  if (kp->type == JK_EDG_SEAM && g.type != JK_EDG_SEAM) kp->type = JK_EDG_STD;
  if (seamCandidate && JkTtCount(kp->list_img) == 2 && kp->type != JK_EDG_DEGEN) {
    int answer = JK_SEAM_NONE;
    if (JkEdgCkSeamSpur(tt, kp, 0, &answer) == 0 && answer == JK_SEAM_SEAM) {
      JkTtGetPtr(tt->tbl_edge, keep, &kp);
      kp->type = JK_EDG_SEAM;
    }
    JkTtGetPtr(tt->tbl_edge, keep, &kp);
  }
  kp->sorted = 0;
  JkTtTouch(kp);
  JkEdgClearTol2(kp);
  JkTtGetPtr(tt->tbl_edge, gone, &gp);
  gp->mod = JK_TT_DELETED;
  // gone's vertices are keep's now.
  JkTtGetPtr(tt->tbl_edge, keep, &kp);
  DropEdge(tt, kp->vertices[0], gone);
  if (kp->vertices[1] != kp->vertices[0]) DropEdge(tt, kp->vertices[1], gone);
  // The releases are not part of the merge's answer.
  if (g.db_idx >= 0) (void)JkDbIdxCntSub(1, g.db_idx, tt);
  if (g.geom_idx >= 0) {
    int remaining = 1;
    if (JkLocGeomCntSub(1, g.geom_idx, tt, &remaining) == 0 && remaining == 0) {
      (void)JkLocGeomMark(JK_TT_DELETED, g.geom_idx, tt);
    }
  }
  SettleExact(tt, keep);
  return 0;
}

}  // namespace

int JkEdgMerge(double tol, JsApplTopTable* tt, int keep, int gone) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgMerge");
  if (keep == gone) return 0;
  try {
    return EdgMerge(tol, tt, keep, gone);
  } catch (...) {
    TopoErrCaught("JkEdgMerge");
    return 1;
  }
}
