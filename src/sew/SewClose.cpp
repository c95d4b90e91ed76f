// Sew close: the operation over the edge match table and its merge phase,
// which turns matched segments into topology (shells joined, vertices made
// common, edges split and merged, shells closed and oriented).
#include "sew/SewClose.h"

#include <cmath>
#include <set>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMemArr.h"
#include "edit/EdgMerge.h"
#include "edit/EdgSplit.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/FaceDirs.h"
#include "edit/VtxMerge.h"
#include "sew/SewUtil.h"
#include "sew/ShlMerge.h"
#include "table/EdgFaceList.h"
#include "table/TopoErr.h"

using namespace sewutil;

namespace {

constexpr int kVtxMergeFrom = kFtrV2000;  // differing vertices merged, not re-pointed
constexpr double kParEps = 1e-9;
constexpr double kMatchFactor = 4.0;   // match tolerance in sewing tolerances
constexpr double kMergeFactor = 25.0;  // edge merge tolerance in match tolerances
constexpr double kReversedFrom = 2.0;  // polyline parameter over 5 samples past which a pair runs reversed

int TraceOn = 0;  // developer traces, off

// Sets the match tolerance for one call and puts the earlier value back.
class MatchTolScope {
 public:
  explicit MatchTolScope(double tol) : saved_(JgSewCloseMatchTol) { JgSewCloseMatchTol = tol; }
  ~MatchTolScope() { JgSewCloseMatchTol = saved_; }
  MatchTolScope(const MatchTolScope&) = delete;
  MatchTolScope& operator=(const MatchTolScope&) = delete;

 private:
  double saved_;
};

// The faces of an edge as {shell, face}.
int EdgeFaces(JsApplTopTable* tt, int e, std::vector<JsXRef2>* out) {
  out->clear();
  JsXRef2* arr = nullptr;
  int n = 0;
  const JkMemArray8Free freeArr(&arr, &n);  // also when the copy throws
  if (int st = JkEdgGetFaces2(tt, e, &arr, &n)) return st;
  out->assign(arr, arr + n);
  return 0;
}

JsEdgMatchSeg* Partner(JsEdgMatchTbl* tbl, const JsEdgMatchSeg& s) {
  if (s.mt_edg < 0 || s.mt_edg >= tbl->num_edg) return nullptr;
  JsEdgMatchEnt& e = tbl->ent[s.mt_edg];
  if (!e.seg || s.mt_seg < 0 || s.mt_seg >= e.num_seg) return nullptr;
  return &e.seg[s.mt_seg];
}

// A new list of shell pairs {shell, shell}.
int PairList(ListGuard* g) { return JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 20, 20, 0, &g->list); }

// Merges the listed shell pairs; the status, which the sewing goes on past,
// is kept in *first when it is the first failure.
void MergePairs(JsApplTopTable* tt, JsListObj* pairs, int* first) {
  if (!pairs || pairs->count == 0) return;
  const int st = JkShlMerge(tt, pairs, 0, nullptr);
  if (st != 0 && *first == 0) *first = st;
}

// Step: the shells of the facing open edges of matched pairs merged.
int JoinFacingShells(JsApplTopTable* tt, JsEdgMatchTbl* tbl, int* shlMergeSt) {
  ListGuard pairs;
  if (int st = PairList(&pairs)) return st;
  std::vector<JsXRef2> fi, fp;
  for (int i = 0; i < tbl->num_edg; ++i) {
    const JsEdgMatchEnt& e = tbl->ent[i];
    if (int st = EdgeFaces(tt, e.edg, &fi)) return st;
    if (fi.size() != 1) continue;
    for (int j = 0; e.seg && j < e.num_seg; ++j) {
      const JsEdgMatchSeg& s = e.seg[j];
      if (s.status != JK_EMT_SEG_MATCHED || s.mt_edg < i || s.mt_edg >= tbl->num_edg) continue;
      if (int st = EdgeFaces(tt, tbl->ent[s.mt_edg].edg, &fp)) return st;
      if (fp.size() != 1) continue;
      const JsXRef2 pair{fi[0].a, fp[0].a};
      if (int st = JkListSet(pairs.list, pairs.list->count, &pair)) return st;
    }
  }
  MergePairs(tt, pairs.list, shlMergeSt);
  return 0;
}

// Step: the vertices of each matched pair made common, s's kept.
int CommonPairVertices(JsApplTopTable* tt, JsEdgMatchTbl* tbl) {
  for (int i = 0; i < tbl->num_edg; ++i) {
    for (int j = 0; j < tbl->ent[i].num_seg; ++j) {
      const JsEdgMatchSeg& s = tbl->ent[i].seg[j];  // kept current by the replacements
      if (s.status != JK_EMT_SEG_MATCHED || s.mt_edg < i) continue;
      JsEdgMatchSeg* p = Partner(tbl, s);
      if (!p) return TopoErrLog(TOPO_ERR_INTERNAL, "SewCloseMerge");
      const bool sameSets =
          s.vtx[0] != s.vtx[1] && p->vtx[0] != p->vtx[1] &&
          ((s.vtx[0] == p->vtx[0] && s.vtx[1] == p->vtx[1]) || (s.vtx[0] == p->vtx[1] && s.vtx[1] == p->vtx[0]));
      if (sameSets) continue;
      JsPoint* ps = nullptr;
      JsPoint* pp = nullptr;
      double len = 0.0;
      int st = CrvSampleRange(tbl->ent[i].crv, s.bnds, 2, &ps, &len);
      if (st == 0) st = CrvSampleRange(tbl->ent[s.mt_edg].crv, p->bnds, 5, &pp, &len);
      const double u = st == 0 ? PlnProjPnt(&ps[0], 5, pp, nullptr, nullptr) : 0.0;
      JkMemFree(reinterpret_cast<void**>(&ps));
      JkMemFree(reinterpret_cast<void**>(&pp));
      if (st != 0) return st;
      const int atStart = u > kReversedFrom ? 1 : 0;
      for (int end = 0; end < 2; ++end) {
        const int old = p->vtx[end == 0 ? atStart : 1 - atStart];
        if (old != s.vtx[end]) {
          if ((st = SewCloseVtxRepl(tt, tbl, old, s.vtx[end])) != 0) return st;
        }
      }
    }
  }
  return 0;
}

// Step: consecutive segments of an entry share their vertex, and the entry
// runs from its first segment's start to its last one's end.
void ChainEntryVertices(JsEdgMatchTbl* tbl) {
  for (int i = 0; i < tbl->num_edg; ++i) {
    JsEdgMatchEnt& e = tbl->ent[i];
    if (!e.seg || e.num_seg < 1) continue;
    for (int k = 1; k < e.num_seg; ++k) {
      if (std::fabs(e.seg[k - 1].bnds[1] - e.seg[k].bnds[0]) < kParEps && e.seg[k].vtx[0] != e.seg[k - 1].vtx[1])
        e.seg[k].vtx[0] = e.seg[k - 1].vtx[1];
    }
    if (e.vtx[0] != e.seg[0].vtx[0]) e.vtx[0] = e.seg[0].vtx[0];
    if (e.vtx[1] != e.seg[e.num_seg - 1].vtx[1]) e.vtx[1] = e.seg[e.num_seg - 1].vtx[1];
  }
}

// Step: every entry's edge split at its segments' ends, each new edge the
// piece before the cut.
int SplitEntryEdges(JsApplTopTable* tt, JsEdgMatchTbl* tbl) {
  for (int i = 0; i < tbl->num_edg; ++i) {
    JsEdgMatchEnt& e = tbl->ent[i];
    if (!e.crv) return TopoErrLog(TOPO_ERR_INTERNAL, "SewCloseMerge");
    int running = e.vtx[0];
    for (int k = 0; e.seg && k < e.num_seg; ++k) {
      JsEdgMatchSeg& s = e.seg[k];
      s.vtx[0] = running;
      if (s.bnds[1] < e.crv->kv.t1 - kParEps) {
        int newEdge = -1, vtx = s.vtx[1];
        double t = s.bnds[1];
        if (int st = JkEdgSpltAtTFix(tt, e.edg, 1, &t, &newEdge, &vtx, nullptr)) return st;
        s.vtx[1] = vtx;
        s.edg = newEdge;
        running = s.vtx[1];
      } else {
        s.edg = e.edg;
      }
    }
  }
  return 0;
}

// Step: every matched pair merged into one edge; the open segments counted.
int MergePairEdges(JsApplTopTable* tt, JsEdgMatchTbl* tbl, int* open, int* shlMergeSt) {
  ListGuard pairs;
  if (int st = PairList(&pairs)) return st;
  const double tol = kMergeFactor * JgSewCloseMatchTol;
  std::vector<JsXRef2> faces;
  for (int i = 0; i < tbl->num_edg; ++i) {
    JsEdgMatchEnt& e = tbl->ent[i];
    bool paired = false;
    for (int k = 0; e.seg && k < e.num_seg; ++k) {
      JsEdgMatchSeg& s = e.seg[k];
      if (s.status == JK_EMT_SEG_OPEN) {
        ++*open;
        continue;
      }
      if (s.status != JK_EMT_SEG_MATCHED) continue;
      JsEdgMatchSeg* p = Partner(tbl, s);
      if (!p) return TopoErrLog(TOPO_ERR_INTERNAL, "SewCloseMerge");
      if (int st = JkEdgMerge(tol, tt, s.edg, p->edg)) return st;
      s.status = p->status = JK_EMT_SEG_MERGED;
      if (paired) continue;
      if (int st = EdgeFaces(tt, s.edg, &faces)) return st;
      if (faces.size() >= 2 && faces[0].a != faces[1].a) {
        const JsXRef2 pair{faces[0].a, faces[1].a};
        if (int st = JkListSet(pairs.list, pairs.list->count, &pair)) return st;
        paired = true;
      }
    }
  }
  MergePairs(tt, pairs.list, shlMergeSt);
  return 0;
}

bool HasLiveFace(JsShell* shl) {
  for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
    JsFace* fc = nullptr;
    if (JkTtGetPtr(shl->list_face, f, &fc) == 0 && fc->mod != JK_TT_DELETED) return true;
  }
  return false;
}

// Step: the open flags of the shells recomputed, closed ones oriented (a
// shell left without faces has nothing to orient).
int CloseShells(JsApplTopTable* tt, const std::vector<int>& shells) {
  for (const int sh : shells) {
    JsShell* r = ShellAt(tt, sh);
    if (!r) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseMerge");
    if (r->mod == JK_TT_DELETED) continue;
    if (int st = JkShlSetClsdFlg(tt, sh)) return st;
    r = ShellAt(tt, sh);
    if (!r || r->open_flag != 0 || !HasLiveFace(r)) continue;
    int inner = 0;
    if (int st = ShlInnerFlag(tt, sh, &inner)) return st;
    const int st = JkShlSetFcDirs(tt, sh, inner);
    if (st != 0 && st != JK_FCDIR_CONFLICT) return st;
  }
  return 0;
}

}  // namespace

int SewCloseVtxRepl(JsApplTopTable* tt, JsEdgMatchTbl* tbl, int oldVtx, int newVtx) {
  if (!tt || !tbl) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseVtxRepl");
  try {
    const bool merge = FtrFrom(kVtxMergeFrom);
    if (merge) {
      if (int st = JkVtxMerge(tt, newVtx, oldVtx)) return st;
    }
    for (int i = 0; tbl->ent && i < tbl->num_edg; ++i) {
      JsEdgMatchEnt& e = tbl->ent[i];
      for (int k = 0; e.seg && k < e.num_seg; ++k)
        for (int32_t& v : e.seg[k].vtx)
          if (v == oldVtx) v = newVtx;
      if (e.vtx[0] != oldVtx && e.vtx[1] != oldVtx) continue;
      if (!merge) {
        JsEdge* rec = EdgeAt(tt, e.edg);
        if (!rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseVtxRepl");
        if (int st = JkVtxAddEdg(tt, newVtx, e.edg)) return st;
        if (int st = JkVtxRmEdg(tt, oldVtx, e.edg)) return st;
        rec = EdgeAt(tt, e.edg);
        if (!rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseVtxRepl");
        for (int32_t& v : rec->vertices)
          if (v == oldVtx) v = newVtx;
        JkTtTouch(rec);
      }
      for (int32_t& v : e.vtx)
        if (v == oldVtx) v = newVtx;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("SewCloseVtxRepl");
  }
}

int SewCloseMerge(JsApplTopTable* tt, JsEdgMatchTbl* tbl, int* openCount) {
  if (!tt || !tbl || !openCount) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseMerge");
  *openCount = 0;
  try {
    std::vector<int> shells;
    std::set<int> seen;
    for (int i = 0; tbl->ent && i < tbl->num_edg; ++i) {
      const JsEdgMatchEnt& e = tbl->ent[i];
      bool matched = false;
      for (int k = 0; e.seg && k < e.num_seg; ++k) matched = matched || e.seg[k].status == JK_EMT_SEG_MATCHED;
      if (!matched) continue;
      JsLoop* lp = LoopAt(tt, e.lp);
      if (!lp) return TopoErrLog(TOPO_ERR_BAD_ARG, "SewCloseMerge");
      if (seen.insert(lp->face_indx.a).second) shells.push_back(lp->face_indx.a);
    }
    if (!tbl->ent) return 0;
    int shlMergeSt = 0, open = 0;
    if (int st = JoinFacingShells(tt, tbl, &shlMergeSt)) return st;
    if (int st = CommonPairVertices(tt, tbl)) return st;
    ChainEntryVertices(tbl);
    if (int st = SplitEntryEdges(tt, tbl)) return st;
    if (int st = MergePairEdges(tt, tbl, &open, &shlMergeSt)) return st;
    if (int st = CloseShells(tt, shells)) return st;
    *openCount = open;
    return shlMergeSt;
  } catch (...) {
    return TopoErrCaught("SewCloseMerge");
  }
}

int JkSewClose(JsApplTopTable* tt, JsListObj* shells, int mode, double tol, int* openCount) {
  MatchTolScope scope(kMatchFactor * tol);
  if (mode == JK_SEWCLOSE_NONE) {
    if (openCount) *openCount = 0;
    return 0;
  }
  if (!tt || !openCount || !std::isfinite(tol) || tol < 0.0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkSewClose");
  *openCount = 0;
  JsEdgMatchTbl tbl{};
  int st = 0;
  try {
    st = SewCloseMkTbl(tt, shells, mode, &tbl);
    if (st == 0) st = SewCloseMatch(&tbl);
    if (st == 0 && TraceOn) SewClosePrtTbl(&tbl);
    if (st == 0) st = SewCloseMerge(tt, &tbl, openCount);
    if (st == 0 && TraceOn) SewClosePrtTbl(&tbl);
  } catch (...) {
    st = TopoErrCaught("JkSewClose");
  }
  SewCloseDelTbl(&tbl);
  return st;
}
