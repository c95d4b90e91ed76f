// The cross-reference check of a topology table and the index healing of
// the entities it lists.
#include "edit/RefHeal.h"

#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/EdgPEdgRef.h"
#include "edit/EdgRepair.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/LoopLinks.h"
#include "edit/VtxAdj.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"
#include "table/check/PuErr.h"

namespace {

// The entities one check found, each once.
class Found {
 public:
  Found() = default;
  ~Found() { JkListDel(&list_); }
  Found(const Found&) = delete;
  Found& operator=(const Found&) = delete;
  // Only the last entry is compared, which is enough to drop repeats in the four checks because
  // each walks its table in ascending index order: vertex 3 with two bad edges calls Add(3) twice
  // in a row and is listed once. The list is made on the first entry, so a check that finds
  // nothing allocates nothing. Answers 1 when the list cannot be made or extended.
  int Add(int idx) {
    if (!list_ && ttutil::IntListMk(5, 5, &list_) != 0) return 1;
    if (list_->count > 0) {
      int32_t last = 0;
      if (JkListGet(list_, list_->count - 1, &last) == 0 && last == idx) return 0;
    }
    const int32_t v = idx;
    return JkListSet(list_, list_->count, &v);
  }
  int Count() const { return JkTtCount(list_); }
  int At(int i) const {
    int32_t v = -1;
    JkListGet(list_, i, &v);
    return v;
  }

 private:
  JsListObj* list_ = nullptr;
};

bool Live(const JsTtEntBase* rec) { return rec->mod != JK_TT_DELETED; }

// Kind 1: an edge of the vertex's list that is live and does not end at it.
int CheckVtxs(JsApplTopTable* tt, int report, Found* out) {
  for (int v = 0; v < JkTtCount(tt->tbl_vrtx); ++v) {
    JsVertex* vx = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0) return 1;
    if (!Live(vx)) continue;
    for (int i = 0; i < JkTtCount(vx->edges); ++i) {
      int32_t e = -1;
      JsEdge* ed = nullptr;
      if (JkListGet(vx->edges, i, &e) != 0) return 1;
      if (e < 0 || e >= JkTtCount(tt->tbl_edge)) continue;
      if (JkTtGetPtr(tt->tbl_edge, e, &ed) != 0) return 1;
      if (!Live(ed) || ed->vertices[0] == v || ed->vertices[1] == v) continue;
      if (report) PuErrSet(3, 107, tt, v, e);
      if (out->Add(v) != 0) return 1;
    }
  }
  return 0;
}

// Kind 2: a live pre-edge of a pre-image pair that names another edge or loop.
int CheckEdgImgs(JsApplTopTable* tt, int report, Found* out) {
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
    JsEdge* ed = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, e, &ed) != 0) return 1;
    if (!Live(ed)) continue;
    for (int i = 0; i < JkTtCount(ed->list_img); ++i) {
      JsXRef2 ref{};
      JsLoop* lp = nullptr;
      JsPreEdge* pe = nullptr;
      if (JkListGet(ed->list_img, i, &ref) != 0) return 1;
      // A pair whose loop cannot be looked up ends the whole check with 1, while one whose loop or
      // pre-edge is DELETED is only skipped.
      if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0) return 1;
      if (!Live(lp) || !lp->list_uvcv) continue;
      if (JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return 1;
      if (!Live(pe) || (pe->edg_indx == e && pe->loop_index == ref.a)) continue;
      if (report) PuErrSet(3, 213, tt, e, i, ref.b, ref.a);
      if (out->Add(e) != 0) return 1;
    }
  }
  return 0;
}

// Kind 3: a live pre-edge naming another loop, or no live edge.
int CheckLoops(JsApplTopTable* tt, int report, Found* out) {
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, l, &lp) != 0) return 1;
    if (!Live(lp)) continue;
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) return 1;
      if (!Live(pe)) continue;
      bool bad = false;
      // The two tests are independent, so one pre-edge can raise both 313 and 705; the loop still
      // gets a single entry through Found.
      if (pe->loop_index != l) {
        if (report) PuErrSet(3, 313, tt, l, i);
        bad = true;
      }
      JsEdge* ed = nullptr;
      if (pe->edg_indx < 0 || pe->edg_indx >= JkTtCount(tt->tbl_edge) ||
          JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &ed) != 0 || !Live(ed)) {
        if (report) PuErrSet(3, 705, tt, pe->edg_indx, l, i);
        bad = true;
      }
      if (bad && out->Add(l) != 0) return 1;
    }
  }
  return 0;
}

// Kind 4: an edge vertex that cannot be read, is DELETED or does not list the
// edge; a degenerate edge is examined at its start and offends with two
// different vertices.
int CheckEdgVtxs(JsApplTopTable* tt, int report, Found* out) {
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
    JsEdge* ed = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, e, &ed) != 0) return 1;
    if (!Live(ed)) continue;
    const bool degen = ed->type == JK_EDG_DEGEN;
    bool bad = degen && ed->vertices[0] != ed->vertices[1];
    for (int k = 0; k < (degen ? 1 : 2); ++k) {
      const int v = ed->vertices[k];
      JsVertex* vx = nullptr;
      if (v < 0 || v >= JkTtCount(tt->tbl_vrtx) || JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0 || !Live(vx)) {
        if (report) PuErrSet(3, 211, tt, v, e);
        bad = true;
        // Without a usable vertex record there is no edge list to search, so 212 is not raised on
        // top of 211.
        continue;
      }
      bool listed = false;
      for (int i = 0; i < JkTtCount(vx->edges) && !listed; ++i) {
        int32_t x = -1;
        if (JkListGet(vx->edges, i, &x) != 0) return 1;
        listed = x == e;
      }
      if (!listed) {
        if (report) PuErrSet(3, 212, tt, v, e);
        bad = true;
      }
    }
    if (bad && out->Add(e) != 0) return 1;
  }
  return 0;
}

// Whether edge e of the table has neither end at vertex v.
bool NotAt(const JsEdge* e, int v) { return e->vertices[0] != v && e->vertices[1] != v; }

}  // namespace

int JkTtRefIndxChk(JsApplTopTable* tt, int report, int* count, int** kinds, int** indices) {
  if (count) *count = 0;
  if (kinds) *kinds = nullptr;
  if (indices) *indices = nullptr;
  if (!tt || !count || !kinds || !indices) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTtRefIndxChk");
  // The hits are gathered per kind first, because the arrays can only be sized once the total is
  // known. With 2, 0, 1 and 0 hits n is 3, kinds becomes {1, 1, 3} and indices holds the entities
  // in the same positions.
  Found found[4];
  if (CheckVtxs(tt, report, &found[0]) != 0 || CheckEdgImgs(tt, report, &found[1]) != 0 ||
      CheckLoops(tt, report, &found[2]) != 0 || CheckEdgVtxs(tt, report, &found[3]) != 0) {
    return 1;
  }
  int n = 0;
  for (const Found& f : found) n += f.Count();
  if (n == 0) return 0;
  int* k = nullptr;
  int* x = nullptr;
  if (JkMemAlloc(sizeof(int) * static_cast<size_t>(n), &k) != 0) return 1;
  if (JkMemAlloc(sizeof(int) * static_cast<size_t>(n), &x) != 0) {
    JkMemFree(&k);
    return 1;
  }
  int pos = 0;
  for (int kind = 0; kind < 4; ++kind) {
    for (int i = 0; i < found[kind].Count(); ++i, ++pos) {
      // The position in found plus one is the JK_REFCHK_ value, so the order of the four check
      // calls above must match the enum.
      k[pos] = kind + 1;
      x[pos] = found[kind].At(i);
    }
  }
  *count = n;
  *kinds = k;
  *indices = x;
  return 0;
}

int JkTtIndxHeal(JsApplTopTable* tt, int* count, int* kinds, int* indices) {
  if (!tt || !count || (*count > 0 && (!kinds || !indices))) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkTtIndxHeal");
    return 0;
  }
  // i moves on only past an entry that stays. After a repair the last entry sits at i and is
  // treated next: with entries A, B, C, repairing A leaves C, B and count 2. The repairs therefore
  // need not run in kind order, and the entries left need not keep theirs.
  for (int i = 0; i < *count;) {
    // An unknown kind keeps this 1 and so stays in the list as not repaired.
    int st = 1;
    switch (kinds[i]) {
      case JK_REFCHK_VTX: st = VtxRefHeal(tt, indices[i]); break;
      case JK_REFCHK_EDG_IMG: st = EdgImgRefHeal(tt, indices[i]); break;
      case JK_REFCHK_LOOP: st = LoopRefHeal(tt, indices[i]); break;
      case JK_REFCHK_EDG_VTX: st = EdgVtxRefHeal(tt, indices[i]); break;
      default: break;
    }
    if (st != 0) {
      ++i;
      continue;
    }
    --*count;
    kinds[i] = kinds[*count];
    indices[i] = indices[*count];
  }
  return 0;
}

int VtxRefHeal(JsApplTopTable* tt, int vtx) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxRefHeal");
  JsVertex* v = nullptr;
  int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v);
  if (st != 0) return st;
  if (!Live(v)) return 0;
  if (JkTtCount(v->edges) == 0) return JkVtxDel(tt, vtx);
  // The edges that stay inconsistent, released after the walk over the list.
  Found release;
  for (int i = 0; i < JkTtCount(v->edges); ++i) {
    int32_t e = -1;
    JsEdge* ed = nullptr;
    if ((st = JkListGet(v->edges, i, &e)) != 0) return st;
    if (e < 0 || JkTtGetPtr(tt->tbl_edge, e, &ed) != 0) {
      if (release.Add(e) != 0) return 1;
      continue;
    }
    if (!Live(ed) || !NotAt(ed, vtx)) continue;
    // An edge with an open end may belong here after all. EdgFindVtxs fills s and t, and only if
    // neither then equals vtx is the edge released. Failing to find both ends answers 1 before any
    // edge has been released.
    if (ed->vertices[0] < 0 || ed->vertices[1] < 0) {
      int s = ed->vertices[0], t = ed->vertices[1];
      if (EdgFindVtxs(tt, e, &s, &t) != 0 || s < 0 || t < 0) return 1;
      if ((st = JkTtGetPtr(tt->tbl_edge, e, &ed)) != 0) return st;
      ed->vertices[0] = s;
      ed->vertices[1] = t;
      JkTtTouch(ed);
      if (!NotAt(ed, vtx)) continue;
    }
    if (release.Add(e) != 0) return 1;
  }
  for (int i = 0; i < release.Count(); ++i) {
    if ((st = JkVtxDrefEdg(tt, vtx, release.At(i), 1)) != 0) return st;
  }
  return 0;
}

int EdgImgRefHeal(JsApplTopTable* tt, int edge) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgImgRefHeal");
  JsEdge* ed = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &ed);
  if (st != 0) return st;
  // i advances only when the pair stays, because removing element i brings the following pair to
  // the same position.
  for (int i = 0; i < JkTtCount(ed->list_img);) {
    JsXRef2 ref{};
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if ((st = JkListGet(ed->list_img, i, &ref)) != 0) return st;
    if ((st = JkTtGetPtr(tt->tbl_loop, ref.a, &lp)) != 0) return st;
    // Pairs of a DELETED loop or pre-edge are left in place. They still count at the end, so an
    // edge that has only such pairs is not deleted.
    if (!Live(lp) || !lp->list_uvcv || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0 || !Live(pe)) {
      ++i;
      continue;
    }
    bool removed = false;
    bool changed = false;
    if (pe->edg_indx != edge) {
      // Does the edge the pre-edge names claim the pair too?
      bool claimed = false;
      JsEdge* other = nullptr;
      if (pe->edg_indx >= 0 && JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &other) == 0 && Live(other)) {
        for (int k = 0; k < JkTtCount(other->list_img) && !claimed; ++k) {
          JsXRef2 o{};
          if ((st = JkListGet(other->list_img, k, &o)) != 0) return st;
          claimed = o == ref;
        }
      }
      // Worked case: edge 7 lists {2, 5} while pre-edge 5 of loop 2 names edge 9. If edge 9 is
      // live and lists {2, 5} too, edge 7 drops the pair; otherwise the pre-edge is switched to
      // edge 7.
      if (claimed) {
        if ((st = JkListDelElem(ed->list_img, i, i)) != 0) return st;
        JkTtTouch(ed);
        removed = true;
      } else {
        pe->edg_indx = edge;
        changed = true;
      }
    }
    // Runs for a removed pair as well, since the pre-edge lives on under the other edge and must
    // still name its loop.
    if (pe->loop_index != ref.a) {
      pe->loop_index = ref.a;
      changed = true;
    }
    if (changed) JkTtTouch(pe);
    if (!removed) ++i;
  }
  // The list is empty when every pair was claimed elsewhere or the edge had none to begin with.
  if (JkTtCount(ed->list_img) == 0) return JkEdgeDel(tt, edge);
  return 0;
}

int LoopRefHeal(JsApplTopTable* tt, int loop) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopRefHeal");
  JsLoop* lp = nullptr;
  int st = JkTtGetPtr(tt->tbl_loop, loop, &lp);
  if (st != 0) return st;
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if ((st = JkTtGetPtr(lp->list_uvcv, i, &pe)) != 0) return st;
    if (!Live(pe)) continue;
    if (pe->loop_index != loop) {
      pe->loop_index = loop;
      JkTtTouch(pe);
    }
    const JsXRef2 ref{loop, i};
    if (pe->edg_indx < 0) {
      // Only a negative edg_indx starts this search over the edges; a non-negative index to a
      // missing or DELETED edge is not looked up again and goes to the removal below. The outer
      // condition ends the walk at the first match.
      for (int e = 0; e < JkTtCount(tt->tbl_edge) && pe->edg_indx < 0; ++e) {
        JsEdge* ed = nullptr;
        if ((st = JkTtGetPtr(tt->tbl_edge, e, &ed)) != 0) return st;
        for (int k = 0; k < JkTtCount(ed->list_img); ++k) {
          JsXRef2 o{};
          if ((st = JkListGet(ed->list_img, k, &o)) != 0) return st;
          if (o == ref) {
            pe->edg_indx = e;
            JkTtTouch(pe);
            break;
          }
        }
      }
    }
    JsEdge* ed = nullptr;
    if (pe->edg_indx >= 0 && JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &ed) == 0 && Live(ed)) continue;
    // No live edge: the pre-edge leaves the chain and the table.
    int prev = -1;
    // The predecessor is needed to close the gap: in a ring 0, 1, 2 losing pre-edge 1, pre-edge 0
    // gets next 2. With JK_PEDG_NO_PREV there is no link to mend, so the pre-edge is deleted
    // without relinking.
    if ((st = JkPEdgGetPrv(tt, i, loop, &prev)) == 0) {
      // A pre-edge that is its own predecessor is alone in its ring; cutting it would leave no
      // chain, so the loop is answered as not repaired.
      if (prev == i) return 1;
      JsPreEdge* p = nullptr;
      if ((st = JkTtGetPtr(lp->list_uvcv, prev, &p)) != 0) return st;
      p->next = pe->next;
      JkTtTouch(p);
    } else if (st != JK_PEDG_NO_PREV) {
      return st;
    }
    if (pe->edg_indx >= JkTtCount(tt->tbl_edge)) pe->edg_indx = -1;  // names no edge at all
    // lp goes in by address and the walk continues through whatever it holds afterwards. It also
    // goes on at i + 1, so it counts on later pre-edges keeping their positions.
    if ((st = JkPEdgDel(tt, &ref, &lp)) != 0) return st;
  }
  return 0;
}

int EdgVtxRefHeal(JsApplTopTable* tt, int edge) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgVtxRefHeal");
  JsEdge* ed = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &ed);
  if (st != 0) return st;
  const bool degen = ed->type == JK_EDG_DEGEN;
  // True when exactly one end is missing: {-1, 4} becomes {4, 4}. With both missing there is
  // nothing to copy and the loop below answers 1.
  if (degen && (ed->vertices[0] < 0) != (ed->vertices[1] < 0)) {
    const int v = ed->vertices[0] >= 0 ? ed->vertices[0] : ed->vertices[1];
    ed->vertices[0] = ed->vertices[1] = v;
    JkTtTouch(ed);
  }
  for (int k = 0; k < (degen ? 1 : 2); ++k) {
    const int v = ed->vertices[k];
    JsVertex* vx = nullptr;
    if (v < 0 || JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0) return 1;
    if (!Live(vx)) continue;
    bool listed = false;
    // The vertex's list is searched before adding, so a closed edge with the same vertex at both
    // ends is recorded once: the second pass finds the entry the first one made.
    for (int i = 0; i < JkTtCount(vx->edges) && !listed; ++i) {
      int32_t x = -1;
      if ((st = JkListGet(vx->edges, i, &x)) != 0) return st;
      listed = x == edge;
    }
    if (listed) continue;
    // A vertex may have no edge list at all; one is made first so that JkVtxAddEdg has a list to
    // extend.
    if (!vx->edges && (st = ttutil::IntListMk(3, 1, &vx->edges)) != 0) return st;
    if ((st = JkVtxAddEdg(tt, v, edge)) != 0) return st;
    JkTtTouch(vx);
    if ((st = JkTtGetPtr(tt->tbl_edge, edge, &ed)) != 0) return st;
    JkTtTouch(ed);
  }
  return 0;
}
