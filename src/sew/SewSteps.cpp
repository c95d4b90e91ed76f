// The steps of a sewing pass: the exclude set, the gathering of vertices
// and edges, the vertex merge, the coincident-edge merge with its shell
// merge, and the edge split.
#include "sew/SewSteps.h"

#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "geom/GeomBox.h"
#include "query/EntAsoc.h"
#include "sew/CoinEdgMerge2.h"
#include "sew/CoinEdgSplit.h"
#include "sew/CoinEdgSplit2.h"
#include "sew/SewShlMrg.h"
#include "sew/SewUtil.h"
#include "sew/VtxMergeList.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

using namespace sewutil;

namespace {

constexpr int kValidatedSplitFrom = kFtrV710;  // the split validates its points

// Borrowed from the caller that set it; never owned here.
JsListObj* ExcludeVtx = nullptr;

// JkHierBndVolDel takes the address of a pointer, so it is given this by-value copy and the
// owner's own pointer is not touched.
struct VolDel {
  void operator()(JsHierBndVol* v) const { JkHierBndVolDel(&v); }
};

// The entities of kind toKind of the faces of the shells, each once, as a
// new array list; a DELETED shell is passed over when skipDeleted.
int ShellFaceEnts(JsApplTopTable* tt, JsListObj* shells, int toKind, bool skipDeleted, JsListObj** out) {
  ListGuard work;
  // Kind 0 is a keyed list, so an entity shared by several faces takes one entry; the conversion
  // to kind 2 afterwards gives the array the callers receive. A null shell list still yields an
  // empty array list.
  if (JkListMk(0, static_cast<int>(sizeof(int32_t)), 10, 10, 0, &work.list) != 0) return 1;
  std::vector<int> ss;
  if (ReadInts(shells, &ss) != 0) return 1;
  for (const int s : ss) {
    JsShell* r = ShellAt(tt, s);
    if (!r) return 1;
    if (skipDeleted && r->mod == JK_TT_DELETED) continue;
    const int n = JkTtCount(r->list_face);
    for (int f = 0; f < n; ++f) {
      const JsXRef2 face{s, f};
      if (const int st = JkTopTabGetAsoc(tt, JK_TT_FACE, &face, toKind, work.list); st != 0) return st;
    }
  }
  if (JkListConvert(2, work.list) != 0) return 1;
  *out = work.list;
  // The list now belongs to the caller; clearing the guard's pointer keeps its destructor from
  // freeing it.
  work.list = nullptr;
  return 0;
}

}  // namespace

// JkShlSewGetAsocLst reads this setting, and JkShlSewMrgVtxs through it; JkShlSewGetEdgLst does
// not, so the edges of an excluded vertex are still gathered.
int JkSewSetExcludeVtx(JsListObj* vertices) {
  ExcludeVtx = vertices;
  return 0;
}

JsListObj* JkSewGetExcludeVtx() { return ExcludeVtx; }

int VtxHasOpenEdg(JsApplTopTable* tt, int vertex, int* flag) {
  if (!tt || !flag) return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxHasOpenEdg");
  *flag = 0;
  try {
    JsVertex* v = VtxAt(tt, vertex);
    if (!v) return 1;
    // A vertex without an edge list has no open edge: the flag stays 0 and the call succeeds.
    if (!v->edges) return 0;
    std::vector<int> es;
    if (ReadInts(v->edges, &es) != 0) return 1;
    for (const int e : es) {
      JsEdge* r = EdgeAt(tt, e);
      if (!r) return 1;
      // The walk ends at the first open edge: with image counts 2, 2, 1 the third sets the flag,
      // while counts of 2 or 0 leave it clear. A degenerate edge is not open even with one image.
      if (r->type != JK_EDG_DEGEN && r->list_img && r->list_img->count == 1) {
        *flag = 1;
        return 0;
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("VtxHasOpenEdg");
  }
}

int JkShlSewGetAsocLst(JsApplTopTable* tt, JsListObj* shells, JsListObj** out) {
  if (out) *out = nullptr;
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlSewGetAsocLst");
  try {
    ListGuard all, keep;
    if (const int st = ShellFaceEnts(tt, shells, JK_TT_VERTEX, true, &all.list); st != 0) return st;
    if (ttutil::IntListMk(10, 10, &keep.list) != 0) return 1;
    std::vector<int> vs;
    if (ReadInts(all.list, &vs) != 0) return 1;
    for (const int v : vs) {
      // InSet answers false for a list that is not keyed (kind 0), so such a set excludes nothing.
      // Excluded vertices are dropped before their edges are read.
      if (ExcludeVtx && InSet(ExcludeVtx, v)) continue;
      int open = 0;
      if (const int st = VtxHasOpenEdg(tt, v, &open); st != 0) return st;
      if (open && AppendInt(keep.list, v) != 0) return 1;
    }
    *out = keep.list;
    keep.list = nullptr;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkShlSewGetAsocLst");
  }
}

int JkShlSewGetEdgLst(JsApplTopTable* tt, JsListObj* shells, JsListObj** out) {
  if (out) *out = nullptr;
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlSewGetEdgLst");
  try {
    return ShellFaceEnts(tt, shells, JK_TT_EDGE, false, out);
  } catch (...) {
    return TopoErrCaught("JkShlSewGetEdgLst");
  }
}

int JkShlSewMrgVtxs(JsApplTopTable* tt, double tol, int merge, JsListObj* shells, JsListObj** vtxList,
                    JsHierBndVol** vol, int skipEdgeTest) {
  if (vtxList) *vtxList = nullptr;
  if (vol) *vol = nullptr;
  if (!tt || !vtxList || !vol) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlSewMrgVtxs");
  ListGuard list;
  if (const int st = JkShlSewGetAsocLst(tt, shells, &list.list); st != 0) return st;
  JsHierBndVol* raw = nullptr;
  // The volume is built from the list before merging because JkVtxMergeList takes both. Both stay
  // in guards until the end, so a failed merge frees them and hands nothing out.
  if (const int st = VtxLstToBndVol(tt, list.list, &raw); st != 0) return st;
  std::unique_ptr<JsHierBndVol, VolDel> v(raw);
  if (merge) {
    if (const int st = JkVtxMergeList(tol, list.list, tt, v.get(), skipEdgeTest); st != 0) return st;
  }
  *vtxList = list.list;
  list.list = nullptr;
  *vol = v.release();
  return 0;
}

int JkShlSewMrgCoinEdgs(JsApplTopTable* tt, double tol, JsListObj* edges, JsListObj* shells, int shellMode, int crvFlag,
                        int twoSample, JsCoinMrgInfo* info) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlSewMrgCoinEdgs");
  ListGuard pairs;
  int unmatched = 0;
  double dev = 0.0;
  const int exact = shellMode == 2 ? -2 : -1;
  if (const int st = JkCoinEdgMerge2(tt, edges, tol, crvFlag, exact, twoSample, &pairs.list, &unmatched, &dev); st != 0)
    return st;
  // Without joined pairs the shell merge is not called, so no survivor is renewed, not even in
  // shell mode 0.
  if (JkTtCount(pairs.list) > 0) {
    if (const int st = SewMrgShlPairs(tt, shells, shellMode, pairs.list); st != 0) return st;
  }
  // An earlier failing return leaves the caller's record as it was, even when the edge merge
  // itself went through.
  if (info) {
    info->num_unmatched = unmatched;
    info->max_dev = dev;
  }
  return 0;
}

int SewBreakEdgs(JsApplTopTable* tt, JsListObj* edges, double low, double high, int perShell, JsHierBndVol* vol,
                 JsListObj* leftover) {
  if (!tt || !edges) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewBreakEdgs");
  // New edges are found by table growth, so this count must be taken before the split. With 40
  // edges before and 43 after, 40 to 42 are looked at, and if 41 is DELETED just 40 and 42 are
  // appended.
  const int before = JkTtCount(tt->tbl_edge);
  const int st = FtrBefore(kValidatedSplitFrom) ? JkCoinEdgSplit(low, tt, edges, vol)
                                                : JkCoinEdgSplit2(low, high, tt, edges, vol, perShell, leftover);
  if (st != 0) return st;
  for (int e = before; e < JkTtCount(tt->tbl_edge); ++e) {
    JsEdge* r = EdgeAt(tt, e);
    if (!r) return 1;
    if (r->mod != JK_TT_DELETED && AppendInt(edges, e) != 0) return 1;
  }
  return 0;
}
