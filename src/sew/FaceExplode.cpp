// The face explode: the new shell, the split of the shared edges and the
// copies of the face's vertices.
#include "sew/FaceExplode.h"

#include <map>
#include <set>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EdgRebuild.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/Unshare.h"
#include "geom/GeomCopy.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "query/EntLists.h"
#include "query/FaceLim.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "sew/FaceMoveShell.h"
#include "table/TopTabLife.h"
#include "table/NestWalk.h"
#include "table/TopTabObjInit.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"
#include "table/TtGeom.h"
#include "table/TopTabTxn.h"
#include "table/TtUtil.h"

namespace {

// The int32 elements of a list (the scratch lists of the walk).
int Ints(JsListObj* list, std::vector<int>* out) {
  out->clear();
  for (int i = 0; i < JkTtCount(list); ++i) {
    int v = -1;
    if (int st = JkListGet(list, i, &v)) return st;
    out->push_back(v);
  }
  return 0;
}

// Room for n more records when the list's spare room is not larger.
int MakeRoom(JsListObj* list, int n) {
  if (!list || list->capacity - list->count > n) return 0;
  return JkListResizeArr(list, n);
}

class Explode {
 public:
  Explode(JsApplTopTable* tt, int shell, int face) : tt_(tt), oldShell_(shell), oldFace_(face) {}

  ~Explode() {
    JkListDel(&edges_);
    JkListDel(&vtxs_);
  }

  int Run(int updOldBox, int rebuildCrvs, int* newShell) {
    if (int st = NewShell()) return st;
    if (int st = OwnSurface()) return st;
    if (int st = Move(updOldBox)) return st;
    if (int st = Link()) return st;
    if (int st = OwnEdges(rebuildCrvs)) return st;
    if (int st = OwnVertices()) return st;
    if (int st = Repoint()) return st;
    if (int st = ReleaseOld()) return st;
    // A shell whose last face left would stay live without faces, which the
    // table check calls fatal: it goes, unlinked from its tree.
    if (int st = JkShlDelChk(tt_, oldShell_, nullptr)) return st;
    *newShell = newShell_;
    return 0;
  }

 private:
  // Step 1: the new shell, open, with the old shell's second index word.
  // The face is reached first, so that a face that cannot be exploded
  // leaves no empty shell behind.
  int NewShell() {
    JsShell* old = nullptr;
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(tt_, oldShell_, oldFace_, &old, &fc)) return st;
    // A negative index reads no face and no error.
    if (!old || !fc) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceExplode: no such face");
    if (fc->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceExplode: DELETED face");
    firstLoop_ = fc->lp_indx;
    const int word = old->spare_idx[1];
    if (int st = JkShlMk(tt_, JK_TT_ADDED, 2, -1, &newShell_)) return st;
    JsShell* ns = nullptr;
    if (int st = JkTtGetPtr(tt_->tbl_shell, newShell_, &ns)) return st;
    ns->open_flag = 1;
    ns->spare_idx[1] = word;
    return 0;
  }

  // Step 2: a surface record the face does not share.
  int OwnSurface() {
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(tt_, oldShell_, oldFace_, nullptr, &fc)) return st;
    if (JkLocGeomCntGet(fc->surf, tt_) <= 1) return 0;
    const JsXRef2 ref{oldShell_, oldFace_};
    return JkFaceUnshareSrf(tt_, &ref, nullptr);
  }

  // Step 3: the face into the new shell; both shells' boxes and flags.
  int Move(int updOldBox) {
    if (int st = JkFaceGetEdges(tt_, oldShell_, oldFace_, &edges_)) return st;
    const JsXRef2 ref{oldShell_, oldFace_};
    if (int st = JkFaceMoveShell(tt_, &ref, newShell_, &newFace_)) return st;
    if (int st = JkShlSetBndBox(tt_, newShell_)) return st;
    JsShell* old = nullptr;
    if (int st = JkTtGetPtr(tt_->tbl_shell, oldShell_, &old)) return st;
    old->open_flag = 1;
    JkTtTouch(old);
    return updOldBox ? JkShlSetBndBox(tt_, oldShell_) : 0;
  }

  // Step 4: the new shell after the old shell's last sibling; the walk is
  // bounded by the shell count, so a cyclic chain ends.
  int Link() {
    const int limit = JkTtCount(tt_->tbl_shell);
    int cur = oldShell_;
    for (int steps = 0;; ++steps) {
      if (steps > limit) return TopoErrLog(TOPO_ERR_SHELL_CHAIN, "JkFaceExplode");
      JsShell* s = nullptr;
      if (int st = JkTtGetPtr(tt_->tbl_shell, cur, &s)) return st;
      if (s->shl_nxt < 0 || s->shl_nxt == oldShell_ || s->shl_nxt == newShell_) {
        if (s->shl_nxt == newShell_) return 0;
        s->shl_nxt = newShell_;
        JkTtTouch(s);
        return 0;
      }
      cur = s->shl_nxt;
    }
  }

  // The loops of the moved face's loop tree, DELETED ones and what they
  // lead to included.
  int FaceLoops(std::set<int>* loops) {
    ttwalk::Marks marks(JkTtCount(tt_->tbl_loop));
    if (!marks.ok()) return 1;
    bool stopped = false;
    return ttwalk::TreeWalk<ttwalk::LoopLinks>(
        tt_->tbl_loop, firstLoop_, &marks,
        [&](int l, JsLoop*) {
          loops->insert(l);
          return ttwalk::Visit::kGo;
        },
        &stopped, 0);
  }

  // Step 5.1: whether the edge can stay as it is.
  int Untouched(int edge, bool* keep) {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt_->tbl_edge, edge, &e)) return st;
    const int n = JkTtCount(e->list_img);
    *keep = true;
    if (n == 1) return 0;
    for (int i = 0; i < n; ++i) {
      JsXRef2 img{};
      if (int st = JkListGet(e->list_img, i, &img)) return st;
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt_->tbl_loop, img.a, &lp)) return st;
      if (lp->face_indx != JsXRef2{newShell_, newFace_}) {
        *keep = false;
        return 0;
      }
    }
    return 0;
  }

  // Step 5.2: the copy record of edge e, on a curve record of its own.
  int CopyRecord(int edge, JsEdge* rec) {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt_->tbl_edge, edge, &e)) return st;
    JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, rec);
    rec->mod = JK_TT_ADDED;
    rec->interval[0] = e->interval[0];
    rec->interval[1] = e->interval[1];
    rec->type = e->type;
    rec->vertices[0] = e->vertices[0];
    rec->vertices[1] = e->vertices[1];
    rec->list_img = nullptr;
    const JsXRef2 ref{-1, edge};
    JsNurbCurv* crv = nullptr;
    if (int st = JkTopTabGetGeom(tt_, JK_TTG_EDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&crv))) return st;
    const int st = JkTopTabAddGeom(tt_, JK_ADDGEOM_CURVE, crv, -1, nullptr, &rec->geom_idx);
    JkCrvFree(&crv);
    if (st != 0) return st;
    return JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 1, 1, 0, &rec->list_img);
  }

  // Step 5.3: the pre-images of the moved face go from e to the copy.
  int MoveImages(int edge, JsEdge* rec, const std::set<int>& loops) {
    const int copyIdx = JkTtCount(tt_->tbl_edge);
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt_->tbl_edge, edge, &e)) return st;
    for (int i = 0; i < JkTtCount(e->list_img);) {
      JsXRef2 img{};
      if (int st = JkListGet(e->list_img, i, &img)) return st;
      if (!loops.count(img.a)) {
        ++i;
        continue;
      }
      if (int st = JkListSet(rec->list_img, rec->list_img->count, &img)) return st;
      JsLoop* lp = nullptr;
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(tt_->tbl_loop, img.a, &lp)) return st;
      if (int st = JkTtGetPtr(lp->list_uvcv, img.b, &pe)) return st;
      pe->edg_indx = copyIdx;
      JkTtTouch(pe);
      JkTtTouch(e);
      if (int st = JkListDelElem(e->list_img, i, i)) return st;
    }
    return 0;
  }

  int AddToVertex(int vtx, int edge) {
    JsVertex* v = nullptr;
    if (int st = JkTtGetPtr(tt_->tbl_vrtx, vtx, &v)) return st;
    if (!v->edges && ttutil::IntListMk(2, 2, &v->edges) != 0) return 1;
    if (int st = JkListSet(v->edges, v->edges->count, &edge)) return st;
    JkTtTouch(v);
    return 0;
  }

  // Step 5 for one edge.
  int SplitEdge(int edge, const std::set<int>& loops, int rebuildCrvs) {
    bool keep = true;
    if (int st = Untouched(edge, &keep)) return st;
    if (keep) return 0;
    JsEdge rec{};
    int st = CopyRecord(edge, &rec);
    if (st == 0) st = MoveImages(edge, &rec, loops);
    if (st == 0 && JkTtCount(rec.list_img) == 0) {
      // Nothing of the face was on the edge after all: no copy is kept.
      JkListDel(&rec.list_img);
      int left = 1;
      if (int sub = JkLocGeomCntSub(1, rec.geom_idx, tt_, &left)) return sub;
      return left == 0 ? JkLocGeomMark(JK_TT_DELETED, rec.geom_idx, tt_) : 0;
    }
    const int copyIdx = JkTtCount(tt_->tbl_edge);
    if (st == 0) st = JkTtSet(tt_->tbl_edge, copyIdx, &rec);
    if (st != 0) {
      JkListDel(&rec.list_img);
      return st;
    }
    if ((st = AddToVertex(rec.vertices[0], copyIdx)) != 0) return st;
    if (rec.vertices[1] != rec.vertices[0] && (st = AddToVertex(rec.vertices[1], copyIdx)) != 0) return st;
    if (rebuildCrvs) {
      if ((st = JkEdgRebuildCrv(tt_, copyIdx)) != 0) return st;
      if ((st = JkEdgRebuildCrv(tt_, edge)) != 0) return st;
    }
    JsEdge* e = nullptr;
    if ((st = JkTtGetPtr(tt_->tbl_edge, edge, &e)) != 0) return st;
    // An emptied edge goes; the face's remaining edges are still split.
    return JkTtCount(e->list_img) == 0 ? JkEdgeDel(tt_, edge) : 0;
  }

  int OwnEdges(int rebuildCrvs) {
    std::vector<int> edges;
    if (int st = Ints(edges_, &edges)) return st;
    std::set<int> loops;
    if (int st = FaceLoops(&loops)) return st;
    if (int st = MakeRoom(tt_->tbl_edge, static_cast<int>(edges.size()))) return st;
    for (int edge : edges) {
      if (int st = SplitEdge(edge, loops, rebuildCrvs)) return st;
    }
    return 0;
  }

  // Step 6: a copy of each vertex of the face, without database index,
  // attributes or application data and with an empty edge list.
  int OwnVertices() {
    if (int st = JkFaceGetEdges(tt_, newShell_, newFace_, &edges_)) return st;
    if (int st = JkFaceGetVtxs(tt_, newFace_, newShell_, &vtxs_)) return st;
    std::vector<int> vtxs;
    if (int st = Ints(vtxs_, &vtxs)) return st;
    if (int st = MakeRoom(tt_->tbl_vrtx, static_cast<int>(vtxs.size()))) return st;
    firstCopy_ = JkTtCount(tt_->tbl_vrtx);
    for (int v : vtxs) {
      JsVertex* old = nullptr;
      if (int st = JkTtGetPtr(tt_->tbl_vrtx, v, &old)) return st;
      JsVertex copy = *old;
      copy.db_idx = -1;
      copy.mod = JK_TT_ADDED;
      copy.app = {0, nullptr};
      copy.attrs = nullptr;
      copy.edges = nullptr;
      if (ttutil::IntListMk(2, 2, &copy.edges) != 0) return 1;
      const int idx = JkTtCount(tt_->tbl_vrtx);
      if (int st = JkTtSet(tt_->tbl_vrtx, idx, &copy)) {
        JkListDel(&copy.edges);
        return st;
      }
      map_[v] = idx;
      oldVtxs_.push_back(v);
    }
    return 0;
  }

  // The first copy at the position of vertex v within JgTolPoint, -1 none.
  int CopyAt(int v, int* found) {
    *found = -1;
    JsVertex* old = nullptr;
    if (int st = JkTtGetPtr(tt_->tbl_vrtx, v, &old)) return st;
    const JsPoint p = old->pnt;
    for (int i = firstCopy_; i < JkTtCount(tt_->tbl_vrtx); ++i) {
      JsVertex* c = nullptr;
      if (int st = JkTtGetPtr(tt_->tbl_vrtx, i, &c)) return st;
      if (JkPntSame(3, &c->pnt.x, &p.x, JgTolPoint)) {
        *found = i;
        return 0;
      }
    }
    return 0;
  }

  // Step 7: the face's edges onto the copies.
  int Repoint() {
    std::vector<int> edges;
    if (int st = Ints(edges_, &edges)) return st;
    for (int edge : edges) {
      for (int end = 0; end < 2; ++end) {
        JsEdge* e = nullptr;
        if (int st = JkTtGetPtr(tt_->tbl_edge, edge, &e)) return st;
        const int v = e->vertices[end];
        if (FtrFrom(kFtrV1900)) {
          auto it = map_.find(v);
          if (it == map_.end()) continue;
          e->vertices[end] = it->second;
          JkTtTouch(e);
          if (int st = JkVtxAddEdg(tt_, it->second, edge)) return st;
          continue;
        }
        int copy = -1;
        if (v < 0 || v >= firstCopy_) continue;
        if (int st = CopyAt(v, &copy)) return st;
        if (copy < 0) continue;
        if (int st = JkTtGetPtr(tt_->tbl_edge, edge, &e)) return st;
        e->vertices[end] = copy;
        JkTtTouch(e);
        if (end == 1 && e->vertices[0] == e->vertices[1]) continue;
        if (int st = AddToVertex(copy, edge)) return st;
      }
    }
    return 0;
  }

  // Step 8: the old vertices let go of the face's edges.
  int ReleaseOld() {
    std::vector<int> edges;
    if (int st = Ints(edges_, &edges)) return st;
    for (int v : oldVtxs_) {
      JsVertex* rec = nullptr;
      if (int st = JkTtGetPtr(tt_->tbl_vrtx, v, &rec)) return st;
      for (int edge : edges) {
        if (rec->edges && JkListDelVal(rec->edges, &edge) != 0) return 1;
      }
      JkTtTouch(rec);
      if (JkTtCount(rec->edges) > 0) continue;
      rec->mod = JK_TT_DELETED;
      const int dbIdx = rec->db_idx;
      rec->db_idx = -1;
      if (dbIdx >= 0) {
        if (int st = JkDbIdxCntSub(1, dbIdx, tt_)) return st;
      }
    }
    return 0;
  }

  JsApplTopTable* tt_;
  int oldShell_;
  int oldFace_;
  int newShell_ = -1;
  int newFace_ = -1;
  int firstLoop_ = -1;
  int firstCopy_ = 0;
  JsListObj* edges_ = nullptr;
  JsListObj* vtxs_ = nullptr;
  std::map<int, int> map_;
  std::vector<int> oldVtxs_;
};

}  // namespace

int JkFaceExplode(JsApplTopTable* tt, int shell, int face, int updOldBox, int rebuildCrvs, int* newShell) {
  if (newShell) *newShell = -1;
  if (!tt || !newShell) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceExplode");
  JkTopTabTxn txn(tt);
  if (txn.Begin() != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkFaceExplode");
  int st = 0;
  try {
    Explode ex(tt, shell, face);
    st = ex.Run(updOldBox, rebuildCrvs, newShell);
  } catch (...) {
    st = TopoErrCaught("JkFaceExplode");
  }
  if (st != 0) {
    txn.Rollback();
    *newShell = -1;
  }
  return st;
}
