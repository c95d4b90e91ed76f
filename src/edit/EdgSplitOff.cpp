// Moving pre-images of an edge onto a new edge: everything that may fail is
// made or checked first, then the records are written.
#include "edit/EdgSplitOff.h"

#include <vector>

#include "core/JkList.h"
#include "edit/EdgSplit.h"
#include "edit/EntMk.h"
#include "geom/GeomCopy.h"
#include "query/GeomLoad.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "table/TopoErr.h"
#include "table/TtAttr.h"
#include "table/TtRecFlags.h"

namespace {

// Takes the new edge index out of the vertices' edge lists again.
void UnlistEdge(JsApplTopTable* tt, const std::vector<int>& added, int edge) {
  // This runs only on the way out of a failure, so a vertex that cannot be read is skipped and the
  // caller still returns its first error.
  for (int v : added) {
    JsVertex* vx = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, v, &vx) == 0 && vx->edges) JkListDelVal(vx->edges, &edge);
  }
}

// The pre-images left on the edge, in the order the mode asks.
std::vector<JsXRef2> Remaining(const std::vector<JsXRef2>& all, const std::vector<char>& moved, int last, bool cyclic) {
  std::vector<JsXRef2> out;
  const int n = static_cast<int>(all.size());
  // With five pre-images, positions 1 and 3 moved and last = 3, the cyclic walk starts at 4 and
  // keeps 4, 0, 2; otherwise it keeps 0, 2, 4. When last is the final position, start equals n and
  // the modulo wraps it to 0.
  const int start = cyclic ? last + 1 : 0;
  for (int k = 0; k < n; ++k) {
    const int p = (start + k) % n;
    if (!moved[static_cast<size_t>(p)]) out.push_back(all[static_cast<size_t>(p)]);
  }
  return out;
}

int Fail(int st, JsListObj** a, JsListObj** b) {
  JkListDel(a);
  JkListDel(b);
  return st;
}

int SplitOffImgs(JsApplTopTable* tt, int edge, const int* pos, int n, int mode, int* newEdge) {
  if (newEdge) *newEdge = -1;
  if (!tt || !pos || n < 1) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgSplitOffImgs");
  JsListObj* imgs = nullptr;
  JsListObj* ents = nullptr;
  // Stays -1 while the curve is shared; a value from 0 up marks a curve record made here, which
  // the later failure exits release.
  int geom = -1;
  try {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    const int count = JkTtCount(e->list_img);
    // A snapshot of the list, needed because the edge's own list is emptied and refilled from it
    // at the end.
    std::vector<JsXRef2> all(static_cast<size_t>(count));
    std::vector<char> moved(static_cast<size_t>(count), 0);
    for (int k = 0; k < count; ++k)
      if (int st = JkListGet(e->list_img, k, &all[static_cast<size_t>(k)])) return st;
    for (int k = 0; k < n; ++k) {
      // The moved flag doubles as the duplicate test: with pos {2, 2} the second 2 finds its flag
      // set and is refused.
      if (pos[k] < 0 || pos[k] >= count || moved[static_cast<size_t>(pos[k])])
        return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgSplitOffImgs");
      moved[static_cast<size_t>(pos[k])] = 1;
    }
    // Every moved pre-edge must be readable before anything changes.
    for (int k = 0; k < n; ++k) {
      const JsXRef2 r = all[static_cast<size_t>(pos[k])];
      JsLoop* lp = nullptr;
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, r.a, &lp)) return st;
      if (int st = JkTtGetPtr(lp->list_uvcv, r.b, &pe)) return st;
    }
    // The index the new edge will get. The vertices list it before the record exists, so an exit
    // in between has to take it out again.
    const int idx = JkTtCount(tt->tbl_edge);
    if (int st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), n > 2 ? n : 2, n > 2 ? 5 : 2, 0, &imgs)) return st;
    for (int k = 0; k < n; ++k)
      if (int st = JkListSet(imgs, k, &all[static_cast<size_t>(pos[k])])) return Fail(st, &imgs, &ents);
    if (mode & JK_SPLITOFF_ATTRS) {
      if (int st = JkListMk(2, static_cast<int>(sizeof(JsTtEntBase*)), 1, 1, 0, &ents)) return Fail(st, &imgs, &ents);
      // The new record has no address before the append, so a null fills the slot now and the
      // later set only overwrites it.
      JsTtEntBase* none = nullptr;
      if (int st = JkListSet(ents, 0, &none)) return Fail(st, &imgs, &ents);
    }
    if ((mode & JK_SPLITOFF_OWN_CURVE) && e->geom_idx >= 0) {
      JsNurbCurv* crv = nullptr;
      if (int st = JkEdgGetCrv(tt, edge, &crv)) return Fail(st, &imgs, &ents);
      int st = JkTopTabAddGeom(tt, 0, crv, -1, nullptr, &geom);
      // The loaded curve is freed whether or not the add succeeded, which is why st is tested only
      // afterwards.
      JkCrvFree(&crv);
      if (st != 0) return Fail(st, &imgs, &ents);
    }
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return Fail(st, &imgs, &ents);
    std::vector<int> added;
    const int v0 = e->vertices[0], v1 = e->vertices[1];
    for (int v : {v0, v1}) {
      if (v < 0) continue;
      JsVertex* vx = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_vrtx, v, &vx)) {
        UnlistEdge(tt, added, idx);
        JkLocGeomRelease(geom, tt);
        return Fail(st, &imgs, &ents);
      }
      // Looked up before the add, so that added names only vertices where idx was not yet listed.
      // On a closed edge v0 equals v1, and the second pass can find the idx put there by the
      // first.
      bool had = false;
      for (int k = 0; vx->edges && k < vx->edges->count; ++k) {
        int x = -1;
        if (JkListGet(vx->edges, k, &x) == 0 && x == idx) had = true;
      }
      if (int st = JkVtxAddEdg(tt, v, idx)) {
        UnlistEdge(tt, added, idx);
        JkLocGeomRelease(geom, tt);
        return Fail(st, &imgs, &ents);
      }
      if (!had) added.push_back(v);
    }
    JsEdge rec{};
    JkEdgCpy(e, &rec);
    // JkEdgCpy carries the database indices over and sets both vertices to -1, so these fields are
    // all set here.
    rec.db_idx = -1;
    rec.db_idx2 = -1;
    rec.mod = JK_TT_ADDED;
    rec.vertices[0] = v0;
    rec.vertices[1] = v1;
    rec.list_img = imgs;
    if (geom >= 0) rec.geom_idx = geom;
    JkEdgClearTol2(&rec);
    JkEdgClearCont2(&rec);
    JkEdgClearExact2(&rec);
    // Until this append succeeds the pre-image list still belongs to this function, so the failure
    // exit frees it.
    if (int st = JkTtSet(tt->tbl_edge, idx, &rec)) {
      UnlistEdge(tt, added, idx);
      JkLocGeomRelease(geom, tt);
      return Fail(st, &imgs, &ents);
    }
    imgs = nullptr;  // the new record owns it
    // Only a shared curve gains a user here; a copied one has its own record.
    if (geom < 0 && rec.geom_idx >= 0) JkLocGeomCntAdd(1, rec.geom_idx, tt);
    for (int k = 0; k < n; ++k) {
      const JsXRef2 r = all[static_cast<size_t>(pos[k])];
      JsLoop* lp = nullptr;
      JsPreEdge* pe = nullptr;
      // Both reads already succeeded in the check above, so no error is passed on here.
      if (JkTtGetPtr(tt->tbl_loop, r.a, &lp) == 0 && JkTtGetPtr(lp->list_uvcv, r.b, &pe) == 0) {
        pe->edg_indx = idx;
        JkTtTouch(pe);
      }
    }
    // The append may have moved the table's records, so the earlier pointer is not used again.
    JkTtGetPtr(tt->tbl_edge, edge, &e);
    const std::vector<JsXRef2> left = Remaining(all, moved, pos[n - 1], (mode & JK_SPLITOFF_CYCLIC) != 0);
    JkListReset(e->list_img);
    for (size_t k = 0; k < left.size(); ++k) JkListSet(e->list_img, static_cast<int>(k), &left[k]);  // within capacity
    JkTtTouch(e);
    JkEdgClearTol2(e);
    JkEdgClearCont2(e);
    JkEdgClearExact2(e);
    if (newEdge) *newEdge = idx;
    int st = 0;
    if (ents) {
      JsEdge* ne = nullptr;
      JkTtGetPtr(tt->tbl_edge, idx, &ne);
      // The list holds base pointers, so the edge pointer is converted first and the address of
      // the converted one is passed.
      JsTtEntBase* p = ne;
      JkListSet(ents, 0, &p);
      // *newEdge is already set at this point, so a failing attribute split returns an error along
      // with a valid index.
      st = TtBaseSplitAttr(e, ents);
    }
    JkListDel(&ents);
    return st;
  } catch (...) {
    // After the append imgs is null, so the list owned by the new record is not freed here.
    JkListDel(&imgs);
    JkListDel(&ents);
    return TopoErrCaught("JkEdgSplitOffImgs");
  }
}

}  // namespace

int JkEdgSplitOffImgs(JsApplTopTable* tt, int edge, const int* pos, int n, int mode, int* newEdge) {
  return SplitOffImgs(tt, edge, pos, n, mode, newEdge) == 0 ? 0 : 1;
}
