// Loops built from pre-edges of other loops: every pair is read and checked
// first, the new loop is then filled and its box made (undone whole on a
// failure), and only then are the sources and edges changed, which
// allocates nothing.
#include "edit/LoopMvPEdgs.h"

#include <vector>

#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/PEdgGet.h"
#include "query/FaceLim.h"
#include "query/LocGeomCnt.h"
#include "table/TtAttr.h"
#include "table/TopoErr.h"

namespace {

// One pre-edge to go over: where it comes from and the next link its new
// record takes.
struct Take {
  JsXRef2 src;  // {loop, pre-edge} of the source
  int next;     // next of the new record
};

// Reads every pair and works out the links: pairs up to the first open end,
// then (open modes) the live pairs after it. *openAt the new index of a
// mode-2 end, -1 for none.
int PlanTakes(JsApplTopTable* tt, JsListObj* pairs, int mode, std::vector<Take>* takes, int* openAt) {
  *openAt = -1;
  int k = 0;
  bool ended = false;
  for (; k < pairs->count && !ended; ++k) {
    JsXRef2 p{};
    JsPreEdge* pe = nullptr;
    if (JkListGet(pairs, k, &p) != 0 || JkPEdgGet2(tt, p.a, p.b, nullptr, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED) return 1;
    const int j = static_cast<int>(takes->size());
    Take t{p, j + 1};
    if (mode != JK_LPMV_RING && pe->next == -1) {
      ended = true;
      if (mode == JK_LPMV_OPEN_END) {
        t.next = -1;
      } else {
        *openAt = j;
      }
    }
    takes->push_back(t);
  }
  if (!ended) {
    if (!takes->empty()) takes->back().next = 0;
    return 0;
  }
  bool firstOfSecond = true;
  for (; k < pairs->count; ++k) {
    JsXRef2 p{};
    JsPreEdge* pe = nullptr;
    if (JkListGet(pairs, k, &p) != 0 || JkPEdgGet2(tt, p.a, p.b, nullptr, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED) continue;
    const int j = static_cast<int>(takes->size());
    takes->push_back({p, firstOfSecond ? 0 : j - 1});
    firstOfSecond = false;
  }
  if (*openAt >= 0 && (*takes)[static_cast<size_t>(*openAt)].next >= static_cast<int>(takes->size()))
    (*takes)[static_cast<size_t>(*openAt)].next = 0;
  return 0;
}

// The edges of the pre-edges must be readable with a pre-image list.
int CheckEdges(JsApplTopTable* tt, const std::vector<Take>& takes) {
  for (const Take& t : takes) {
    JsPreEdge* pe = nullptr;
    if (JkPEdgGet2(tt, t.src.a, t.src.b, nullptr, &pe) != 0) return 1;
    if (pe->edg_indx < 0) continue;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0 || !e->list_img) return 1;
  }
  return 0;
}

// Leaves the new loop DELETED and empty and takes the pairs added to edges
// back out.
void Undo(JsApplTopTable* tt, int loop, const std::vector<std::pair<int, JsXRef2>>& added) {
  for (const auto& [edge, img] : added) {
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) == 0) JkListDelVal(e->list_img, &img);
  }
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return;
  if (JkTtCount(lp->list_uvcv) > 0) JkListDelElem(lp->list_uvcv, 0, lp->list_uvcv->count - 1);
  lp->mod = JK_TT_DELETED;
}

// The source's attributes split onto the new record.
int SplitAttrs(JsTtEntBase* src, JsTtEntBase* made) {
  if (!src->attrs) return 0;
  JsListObj* ents = nullptr;
  int st = JkListMk(2, static_cast<int>(sizeof(JsTtEntBase*)), 2, 2, 0, &ents);
  if (st == 0) st = JkListSet(ents, 0, &src);
  if (st == 0) st = JkListSet(ents, 1, &made);
  if (st == 0) st = TtBaseSplitAttr(src, ents);
  JkListDel(&ents);
  return st;
}

}  // namespace

int JkLoopMvPEdgs(JsApplTopTable* tt, JsListObj* pairs, int mode, int move, int* loop) {
  if (loop) *loop = -1;
  if (!tt || !pairs || !loop || pairs->elemSize != static_cast<int>(sizeof(JsXRef2)) || mode < JK_LPMV_RING ||
      mode > JK_LPMV_OPEN_LINK)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopMvPEdgs");
  int nl = -1;
  std::vector<std::pair<int, JsXRef2>> added;
  try {
    std::vector<Take> takes;
    int openAt = -1;
    if (PlanTakes(tt, pairs, mode, &takes, &openAt) != 0 || CheckEdges(tt, takes) != 0) return 1;
    if (int st = JkLoopMk(tt, &nl)) return st;
    // The new loop is filled; the sources stay as they are.
    int st = 0;
    for (size_t j = 0; j < takes.size() && st == 0; ++j) {
      JsLoop* src = nullptr;
      JsPreEdge* pe = nullptr;
      JsLoop* dst = nullptr;
      if (JkPEdgGet2(tt, takes[j].src.a, takes[j].src.b, &src, &pe) != 0 || JkTtGetPtr(tt->tbl_loop, nl, &dst) != 0) {
        st = 1;
        break;
      }
      dst->face_indx = src->face_indx;
      JsPreEdge rec = *pe;
      rec.attrs = nullptr;
      rec.loop_index = nl;
      rec.next = takes[j].next;
      if (move) {
        JkTtTouch(&rec);
      } else {
        rec.db_idx = -1;
        rec.mod = JK_TT_ADDED;
        rec.app = {};
      }
      if ((st = JkTtSet(dst->list_uvcv, static_cast<int>(j), &rec)) != 0) break;
      if (!move && rec.edg_indx >= 0) {
        JsEdge* e = nullptr;
        if ((st = JkTtGetPtr(tt->tbl_edge, rec.edg_indx, &e)) != 0) break;
        const JsXRef2 img{nl, static_cast<int>(j)};
        const int before = e->list_img->count;
        if ((st = JkListSetUnique(e->list_img, &img)) != 0) break;
        if (e->list_img->count > before) added.emplace_back(rec.edg_indx, img);
      }
    }
    if (st == 0) st = JkLoopSetUVBox(tt, nl, 1);
    if (st != 0) {
      Undo(tt, nl, added);
      return st;
    }
    // Committing: nothing below allocates but the attribute split.
    int attrSt = 0;
    for (size_t j = 0; j < takes.size(); ++j) {
      JsLoop* src = nullptr;
      JsPreEdge* pe = nullptr;
      JsLoop* dst = nullptr;
      JsPreEdge* made = nullptr;
      if (JkPEdgGet2(tt, takes[j].src.a, takes[j].src.b, &src, &pe) != 0 || JkTtGetPtr(tt->tbl_loop, nl, &dst) != 0 ||
          JkTtGetPtr(dst->list_uvcv, static_cast<int>(j), &made) != 0)
        return 1;
      if (attrSt == 0) attrSt = SplitAttrs(pe, made);
      JsEdge* e = nullptr;
      if (made->edg_indx >= 0 && JkTtGetPtr(tt->tbl_edge, made->edg_indx, &e) != 0) return 1;
      if (!move) {
        if (made->uvcv >= 0) JkLocGeomCntAdd(1, made->uvcv, tt);
        if (e) e->sorted = 0;
        continue;
      }
      if (src->mod != JK_TT_DELETED) {
        src->mod = JK_TT_DELETED;
        if (src->db_idx >= 0) JkDbIdxCntSub(1, src->db_idx, tt);
      }
      TtBaseKillAttrAll(pe);
      pe->mod = JK_TT_DELETED;
      pe->db_idx = -1;
      pe->app = {};
      if (e) {
        for (int i = 0; i < e->list_img->count; ++i) {
          JsXRef2 img{};
          if (JkListGet(e->list_img, i, &img) != 0) return 1;
          if (img.a != takes[j].src.a || img.b != takes[j].src.b) continue;
          const JsXRef2 now{nl, static_cast<int>(j)};
          if (JkListSet(e->list_img, i, &now) != 0) return 1;
          break;
        }
      }
    }
    *loop = nl;
    return attrSt;
  } catch (...) {
    if (nl >= 0) Undo(tt, nl, added);
    return TopoErrCaught("JkLoopMvPEdgs");
  }
}
