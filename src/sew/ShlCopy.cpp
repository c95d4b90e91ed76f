// The copy of one face with its loop tree, pre-edge rings, edges and
// vertices, the copy marks that let copied faces share their edges and
// vertices, and their clearing.
#include "sew/ShlCopy.h"

#include "sew/ShlCopyMarks.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "geom/GeomCopy.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "table/DbIdx.h"
#include "table/NestWalk.h"
#include "table/TopoErr.h"
#include "table/TtAttr.h"
#include "table/TtGeom.h"
#include "table/TtUtil.h"

namespace {

// The copy marks of one source table: copy index + 1 per edge and vertex
// (0: not copied), for copies into dst. They are kept beside the table so
// that the records' application data, which other operations own, stays as
// it is, and only while the copy that made them runs (MarkScope), so that
// neither a later copy of the same table nor a table made later at the same
// address meets them. Marks left for another destination are dropped, so
// that a copy into a second table cannot follow them.
struct Marks {
  const JsApplTopTable* dst = nullptr;
  std::vector<int> edge, vtx;
};

}  // namespace

namespace shlcopy {

// The marks of the running copy, by source table.
struct MarkSet {
  std::unordered_map<const JsApplTopTable*, Marks> bySrc;
};

}  // namespace shlcopy

namespace {

// The marks of the copy running on this thread (null: none runs).
thread_local shlcopy::MarkSet* tMarks = nullptr;

int GetMark(const JsApplTopTable* tt, const JsApplTopTable* dst, bool edge, int i) {
  if (!tMarks || i < 0) return 0;
  auto it = tMarks->bySrc.find(tt);
  if (it == tMarks->bySrc.end() || it->second.dst != dst) return 0;
  const std::vector<int>& v = edge ? it->second.edge : it->second.vtx;
  return i < static_cast<int>(v.size()) ? v[i] : 0;
}

void SetMark(const JsApplTopTable* tt, const JsApplTopTable* dst, bool edge, int i, int word) {
  if (!tMarks || i < 0) return;
  Marks& m = tMarks->bySrc[tt];
  if (m.dst != dst) m = Marks{dst, {}, {}};
  std::vector<int>& v = edge ? m.edge : m.vtx;
  if (i >= static_cast<int>(v.size())) v.resize(static_cast<size_t>(i) + 1, 0);
  v[i] = word;
}

// Clears one mark whatever destination it was for.
void ClearMark(const JsApplTopTable* tt, bool edge, int i) {
  if (!tMarks || i < 0) return;
  auto it = tMarks->bySrc.find(tt);
  if (it == tMarks->bySrc.end()) return;
  std::vector<int>& v = edge ? it->second.edge : it->second.vtx;
  if (i < static_cast<int>(v.size())) v[i] = 0;
}

void DropMarks(const JsApplTopTable* tt) {
  if (tMarks) tMarks->bySrc.erase(tt);
}

void DropMarksIfClear(const JsApplTopTable* tt) {
  if (!tMarks) return;
  auto it = tMarks->bySrc.find(tt);
  if (it == tMarks->bySrc.end()) return;
  for (int w : it->second.edge)
    if (w) return;
  for (int w : it->second.vtx)
    if (w) return;
  tMarks->bySrc.erase(it);
}

// Whether the running face copy reuses the source edges.
thread_local bool tSameShell = false;

// A destination list made on first use.
int Ensure(JsListObj** list, int elemSize) {
  if (*list) return 0;
  return JkListMk(2, elemSize, 8, 8, 0, list);
}

// A record head as a fresh copy starts: no database index, no application
// data, no attributes (copied afterwards through their handlers).
void FreshHead(JsTtEntBase* rec) {
  rec->db_idx = -1;
  rec->mod = JK_TT_ADDED;
  rec->app = {0, nullptr};
  rec->attrs = nullptr;
}

int NewIntList(int first, JsListObj** out) {
  *out = nullptr;
  if (int st = ttutil::IntListMk(2, 2, out)) return st;
  const int32_t v = first;
  if (int st = JkListSet(*out, 0, &v)) {
    JkListDel(out);
    return st;
  }
  return 0;
}

int NewImgList(const JsXRef2& first, JsListObj** out) {
  *out = nullptr;
  if (int st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 2, 0, out)) return st;
  if (int st = JkListSet(*out, 0, &first)) {
    JkListDel(out);
    return st;
  }
  return 0;
}

int AddImage(JsEdge* e, const JsXRef2& img) {
  if (!e->list_img) return NewImgList(img, &e->list_img);
  return JkListSet(e->list_img, e->list_img->count, &img);
}

// The copy of the source edge for the image {newLoop, newPe}: the existing
// live copy gets the image, else the edge is copied with its vertices and
// curve.
int EdgCpy(int edge, int shape, int newLoop, int newPe, JsApplTopTable* src, int* newEdge, JsApplTopTable* dst) {
  const JsXRef2 img{newLoop, newPe};
  const int mark = GetMark(src, dst, true, edge);
  if (mark > 0) {
    JsEdge* copy = nullptr;
    if (int st = JkTtGetPtr(dst->tbl_edge, mark - 1, &copy)) return st;
    if (copy->mod != JK_TT_DELETED) {
      *newEdge = mark - 1;
      return AddImage(copy, img);
    }
  }
  JsEdge* from = nullptr;
  if (int st = JkTtGetPtr(src->tbl_edge, edge, &from)) return st;
  JsEdge rec = *from;
  FreshHead(&rec);
  rec.list_img = nullptr;
  rec.edge_rep = nullptr;
  rec.db_idx2 = -1;
  rec.geom_idx = -1;
  if (int st = Ensure(&dst->tbl_edge, static_cast<int>(sizeof(JsEdge)))) return st;
  const int idx = dst->tbl_edge->count;
  int st = 0;
  const int v0 = rec.vertices[0], v1 = rec.vertices[1];
  if (v0 >= 0 && (st = VtxCpy(v0, shape, idx, src, &rec.vertices[0], dst)) != 0) return st;
  if (v1 < 0)
    rec.vertices[1] = -1;
  else if (v1 == v0)
    rec.vertices[1] = rec.vertices[0];
  else if ((st = VtxCpy(v1, shape, idx, src, &rec.vertices[1], dst)) != 0)
    return st;
  auto fail = [&rec](int status) {
    TtBaseKillAttrAll(&rec);
    JkListDel(&rec.list_img);
    return status;
  };
  if ((st = JkTtGetPtr(src->tbl_edge, edge, &from)) != 0) return st;
  if ((st = TtBaseCopyAttr(from, &rec)) != 0) return fail(st);
  if ((st = NewImgList(img, &rec.list_img)) != 0) return fail(st);
  if (!(from->type == JK_EDG_DEGEN && from->geom_idx == -1)) {
    const JsXRef2 ref{-1, edge};
    JsNurbCurv* crv = nullptr;
    if ((st = JkTopTabGetGeom(src, JK_TTG_EDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&crv))) != 0)
      return fail(st);
    st = JkTopTabAddGeom(dst, JK_ADDGEOM_CURVE, crv, -1, nullptr, &rec.geom_idx);
    JkCrvFree(&crv);
    if (st != 0) return fail(st);
  }
  if ((st = JkDbIdxMk(dst, -1, -1, &rec.db_idx)) != 0) return fail(st);
  if ((st = JkTtSet(dst->tbl_edge, idx, &rec)) != 0) return fail(st);
  // Marked only once the copy exists, so a failed copy leaves no mark that
  // would send a later copy to whatever takes this slot.
  SetMark(src, dst, true, edge, idx + 1);
  *newEdge = idx;
  return 0;
}

// The live pre-edges of the loop's ring from start along next, each once,
// stopping before stop; false when the ring does not come back to stop
// within the list's count (a broken or cyclic ring).
bool Ring(JsLoop* lp, int start, int stop, std::vector<int>* order) {
  order->clear();
  const int n = JkTtCount(lp->list_uvcv);
  int cur = start;
  for (int steps = 0; steps <= n; ++steps) {
    JsPreEdge* pe = nullptr;
    if (cur < 0 || cur >= n || JkTtGetPtr(lp->list_uvcv, cur, &pe) != 0) return false;
    if (pe->mod != JK_TT_DELETED) order->push_back(cur);
    cur = pe->next;
    if (cur == stop) return true;
  }
  return false;
}

// One loop: its record with the copied ring, appended to dst's loops.
int LoopRecCpy(int loop, int shape, int newShell, int newFace, int newIn, int newNxt, JsApplTopTable* src, int* newLoop,
               JsApplTopTable* dst) {
  JsLoop* from = nullptr;
  if (int st = JkTtGetPtr(src->tbl_loop, loop, &from)) return st;
  JsLoop rec = *from;
  FreshHead(&rec);
  rec.list_uvcv = nullptr;
  int first = -1;
  for (int i = 0; i < JkTtCount(from->list_uvcv) && first < 0; ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(from->list_uvcv, i, &pe)) return st;
    if (pe->mod != JK_TT_DELETED) first = i;
  }
  if (first < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopCpy: a loop without pre-edges");
  if (int st = JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), JkTtCount(from->list_uvcv), 4, 0, &rec.list_uvcv))
    return st;
  if (int st = Ensure(&dst->tbl_loop, static_cast<int>(sizeof(JsLoop)))) {
    JkListDel(&rec.list_uvcv);
    return st;
  }
  const int idx = dst->tbl_loop->count;
  if (int st = PedCpy(first, first, from, &rec, idx, shape, src, dst)) {
    JkListDel(&rec.list_uvcv);
    return st;
  }
  rec.face_indx = {newShell, newFace};
  rec.lp_nxt = newNxt;
  rec.lp_in = newIn;
  if (int st = JkDbIdxMk(dst, -1, -1, &rec.db_idx)) {
    JkListDel(&rec.list_uvcv);
    return st;
  }
  if (int st = JkTtSet(dst->tbl_loop, idx, &rec)) {
    JkListDel(&rec.list_uvcv);
    return st;
  }
  *newLoop = idx;
  return 0;
}

int FaceCpyRun(int shape, int newShell, int srcFace, int sameShell, JsShell* srcShl, JsShell* dstShl,
               JsApplTopTable* src, JsApplTopTable* dst, JsGeomMap* map) {
  if (sameShell && (srcShl != dstShl || src != dst)) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceCpy: same shell");
  JsFace* fp = nullptr;
  if (int st = JkTtGetPtr(srcShl->list_face, srcFace, &fp)) return st;
  if (fp->mod == JK_TT_DELETED) return 0;
  const int srcShell = fp->shell_indx;
  JsFace rec = *fp;  // by value: the destination list may be the source's
  FreshHead(&rec);
  rec.label = nullptr;
  rec.surf = -1;
  if (int st = Ensure(&dstShl->list_face, static_cast<int>(sizeof(JsFace)))) return st;
  const int idx = dstShl->list_face->count;
  tSameShell = sameShell != 0;
  int st = 0;
  rec.lp_indx = -1;
  if (fp->lp_indx >= 0 && (st = LoopCpy(fp->lp_indx, 1, shape, newShell, idx, src, &rec.lp_indx, dst)) != 0) {
    tSameShell = false;
    return st;
  }
  tSameShell = false;
  rec.shell_indx = newShell;
  if ((st = JkTtGetPtr(srcShl->list_face, srcFace, &fp)) != 0) return st;
  const int sf = fp->surf;
  if (map && FtrFrom(kFtrV830) && map->to.count(sf)) {
    rec.surf = map->to[sf];
    if ((st = JkLocGeomCntAdd(1, rec.surf, dst)) != 0) return st;
  } else {
    const JsXRef2 ref{srcShell, srcFace};
    JsNurbSurf* srf = nullptr;
    if ((st = JkTopTabGetGeom(src, JK_TTG_FACE_SRF, &ref, nullptr, reinterpret_cast<void**>(&srf))) != 0) return st;
    st = JkTopTabAddGeom(dst, JK_ADDGEOM_SURF, srf, -1, nullptr, &rec.surf);
    JkSrfFree(&srf);
    if (st != 0) return st;
    if (map) map->to[sf] = rec.surf;
  }
  if ((st = JkDbIdxMk(dst, -1, -1, &rec.db_idx)) != 0) return st;
  JkFaceSetMod(&rec, JK_TT_ADDED);
  return JkTtSet(dstShl->list_face, idx, &rec);
}

}  // namespace

namespace shlcopy {

MarkScope::MarkScope() {
  if (tMarks) return;
  own_ = std::make_unique<MarkSet>();
  tMarks = own_.get();
}

MarkScope::~MarkScope() {
  if (own_) tMarks = nullptr;
}

}  // namespace shlcopy

int VtxCpy(int vtx, int shape, int newEdge, JsApplTopTable* src, int* newVtx, JsApplTopTable* dst) {
  if (!src || !dst || !newVtx) return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxCpy");
  try {
    shlcopy::MarkScope marks;
    const int mark = GetMark(src, dst, false, vtx);
    if (mark > 0) {
      JsVertex* copy = nullptr;
      if (int st = JkTtGetPtr(dst->tbl_vrtx, mark - 1, &copy)) return st;
      if (copy->mod != JK_TT_DELETED) {
        const int32_t e = newEdge;
        if (!copy->edges) {
          if (int st = NewIntList(e, &copy->edges)) return st;
        } else if (int st = JkListSet(copy->edges, copy->edges->count, &e)) {
          return st;
        }
        *newVtx = mark - 1;
        return 0;
      }
    }
    JsVertex* from = nullptr;
    if (int st = JkTtGetPtr(src->tbl_vrtx, vtx, &from)) return st;
    JsVertex rec = *from;
    FreshHead(&rec);
    rec.shape_indx = shape;
    if (int st = NewIntList(newEdge, &rec.edges)) return st;
    int st = Ensure(&dst->tbl_vrtx, static_cast<int>(sizeof(JsVertex)));
    if (st == 0) st = JkDbIdxMk(dst, -1, -1, &rec.db_idx);
    const int idx = JkTtCount(dst->tbl_vrtx);
    if (st == 0) st = JkTtSet(dst->tbl_vrtx, idx, &rec);
    if (st != 0) {
      JkListDel(&rec.edges);
      return st;
    }
    SetMark(src, dst, false, vtx, idx + 1);
    *newVtx = idx;
    return 0;
  } catch (...) {
    return TopoErrCaught("VtxCpy");
  }
}

int PedCpy(int pe, int first, JsLoop* srcLoopRec, JsLoop* newLoopRec, int newLoop, int shape, JsApplTopTable* src,
           JsApplTopTable* dst) {
  if (!srcLoopRec || !newLoopRec || !src || !dst) return TopoErrLog(TOPO_ERR_BAD_ARG, "PedCpy");
  try {
    shlcopy::MarkScope marks;
    std::vector<int> order;
    if (!Ring(srcLoopRec, pe, first, &order)) return TopoErrLog(TOPO_ERR_BAD_ARG, "PedCpy: broken pre-edge ring");
    if (int st = Ensure(&newLoopRec->list_uvcv, static_cast<int>(sizeof(JsPreEdge)))) return st;
    const int base = newLoopRec->list_uvcv->count;
    const int n = static_cast<int>(order.size());
    for (int k = 0; k < n; ++k) {
      JsPreEdge* fp = nullptr;
      if (int st = JkTtGetPtr(srcLoopRec->list_uvcv, order[k], &fp)) return st;
      JsPreEdge rec = *fp;
      FreshHead(&rec);
      const int idx = newLoopRec->list_uvcv->count;
      const int edge = fp->edg_indx;
      const int srcLoop = fp->loop_index;
      int st = 0;
      if (edge >= 0 && tSameShell) {
        JsEdge* e = nullptr;
        if ((st = JkTtGetPtr(src->tbl_edge, edge, &e)) != 0) return st;
        if ((st = AddImage(e, {newLoop, idx})) != 0) return st;
        e->sorted = 0;
        JkTtTouch(e);
      } else if (edge >= 0 && (st = EdgCpy(edge, shape, newLoop, idx, src, &rec.edg_indx, dst)) != 0) {
        return st;
      }
      rec.loop_index = newLoop;
      rec.next = k + 1 < n ? idx + 1 : base;
      rec.uvcv = -1;
      const JsXRef2 ref{srcLoop, order[k]};
      JsNurbCurv* crv = nullptr;
      if ((st = JkTopTabGetGeom(src, JK_TTG_PEDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&crv))) != 0) return st;
      st = JkTopTabAddGeom(dst, JK_ADDGEOM_UVCURVE, crv, -1, nullptr, &rec.uvcv);
      JkCrvFree(&crv);
      if (st != 0) return st;
      if ((st = JkDbIdxMk(dst, -1, -1, &rec.db_idx)) != 0) return st;
      if ((st = JkTtSet(newLoopRec->list_uvcv, idx, &rec)) != 0) return st;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("PedCpy");
  }
}

int LoopCpy(int loop, int recursive, int shape, int newShell, int newFace, JsApplTopTable* src, int* newLoop,
            JsApplTopTable* dst) {
  if (!src || !dst || !newLoop) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopCpy");
  try {
    shlcopy::MarkScope marks;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(src->tbl_loop, loop, &lp)) return st;
    if (lp->mod == JK_TT_DELETED) return 0;
    if (!recursive) return LoopRecCpy(loop, shape, newShell, newFace, -1, -1, src, newLoop, dst);
    // The tree after its children: what lp_in, then lp_nxt, lead to is
    // copied before the loop itself, on an explicit stack bounded by the
    // loop count, so that a cyclic tree ends with a status.
    struct Frame {
      int loop, state, newIn, newNxt;
    };
    ttwalk::Marks seen(JkTtCount(src->tbl_loop));
    if (!seen.ok()) return TopoErrLog(TOPO_ERR_NO_MEMORY, "LoopCpy");
    std::vector<Frame> stack{{loop, 0, -1, -1}};
    seen.Mark(loop);
    int result = -1;  // the copy of the frame just finished (-1: DELETED or none)
    while (!stack.empty()) {
      Frame& f = stack.back();
      JsLoop* rec = nullptr;
      if (int st = JkTtGetPtr(src->tbl_loop, f.loop, &rec)) return st;
      if (f.state == 1) f.newIn = result;
      if (f.state == 2) f.newNxt = result;
      const int child = f.state == 0 ? rec->lp_in : f.state == 1 ? rec->lp_nxt : -1;
      if (f.state < 2) {
        ++f.state;
        result = -1;
        if (child < 0) continue;
        JsLoop* c = nullptr;
        if (int st = JkTtGetPtr(src->tbl_loop, child, &c)) return st;
        if (c->mod == JK_TT_DELETED) continue;
        if (!seen.Mark(child)) return TopoErrLog(TOPO_ERR_LOOP_TREE, "LoopCpy");
        stack.push_back({child, 0, -1, -1});
        continue;
      }
      const Frame done = f;
      stack.pop_back();
      result = -1;
      if (int st = LoopRecCpy(done.loop, shape, newShell, newFace, done.newIn, done.newNxt, src, &result, dst))
        return st;
    }
    *newLoop = result;
    return 0;
  } catch (...) {
    return TopoErrCaught("LoopCpy");
  }
}

int FaceCpy(int shape, int newShell, int srcFace, int sameShell, JsShell* srcShl, JsShell* dstShl, JsApplTopTable* src,
            JsApplTopTable* dst, JsGeomMap* map) {
  if (!srcShl || !dstShl || !src || !dst) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceCpy");
  try {
    shlcopy::MarkScope marks;
    const int st = FaceCpyRun(shape, newShell, srcFace, sameShell, srcShl, dstShl, src, dst, map);
    if (st != 0) DropMarks(src);
    return st;
  } catch (...) {
    tSameShell = false;
    DropMarks(src);
    return TopoErrCaught("FaceCpy");
  }
}

int CleanAppData(JsApplTopTable* tt, int shell, int followInner, int followSiblings) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "CleanAppData");
  // Outside a copy no mark is held.
  if (!tMarks) return 0;
  try {
    if (JkTtCount(tt->tbl_shell) < 4 || shell < 0) {
      DropMarks(tt);
      return 0;
    }
    auto clearEdge = [tt](int e) {
      JsEdge* rec = nullptr;
      ClearMark(tt, true, e);
      if (e < 0 || JkTtGetPtr(tt->tbl_edge, e, &rec) != 0) return;
      ClearMark(tt, false, rec->vertices[0]);
      ClearMark(tt, false, rec->vertices[1]);
    };
    // The shells from shell, by the flags, on an explicit stack bounded by
    // the shell count.
    ttwalk::Marks shells(JkTtCount(tt->tbl_shell));
    ttwalk::Marks loops(JkTtCount(tt->tbl_loop));
    if (!shells.ok() || !loops.ok()) return TopoErrLog(TOPO_ERR_NO_MEMORY, "CleanAppData");
    std::vector<int> stack{shell};
    while (!stack.empty()) {
      const int s = stack.back();
      stack.pop_back();
      if (!shells.Mark(s)) continue;
      JsShell* shl = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_shell, s, &shl)) return st;
      for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
        JsFace* fc = nullptr;
        if (int st = JkTtGetPtr(shl->list_face, f, &fc)) return st;
        if (fc->mod == JK_TT_DELETED || fc->lp_indx < 0) continue;
        bool stopped = false;
        const int st = ttwalk::TreeWalk<ttwalk::LoopLinks>(
            tt->tbl_loop, fc->lp_indx, &loops,
            [&](int, JsLoop* lp) {
              for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) {
                JsPreEdge* pe = nullptr;
                if (JkTtGetPtr(lp->list_uvcv, p, &pe) == 0 && pe->mod != JK_TT_DELETED) clearEdge(pe->edg_indx);
              }
              return ttwalk::Visit::kGo;
            },
            &stopped, 0);
        if (st != 0) return st;
      }
      if (followSiblings && shl->shl_nxt >= 0) stack.push_back(shl->shl_nxt);
      if (followInner && shl->shl_in >= 0) stack.push_back(shl->shl_in);
    }
    DropMarksIfClear(tt);
    return 0;
  } catch (...) {
    return TopoErrCaught("CleanAppData");
  }
}
