// Geometry assignment: a shared geometry record is split off (the new copy
// is added before the old record loses its use, so a failed copy leaves the
// entity on its record with its use counted); an unshared one takes over the
// new geometry's arrays.
#include "query/GeomAssign.h"

#include "geom/GeomCopy.h"
#include "query/GeomLoad.h"
#include "query/GeomSlot.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

namespace {

// The entity: its record base, its database index, its geometry slot field,
// and for pre-edges and faces its owner.
struct Target {
  JsTtEntBase* rec = nullptr;
  int32_t* slot = nullptr;
  int dbIdx = -1;
  JsLoop* loop = nullptr;
  JsShell* shell = nullptr;
  JsPreEdge* pe = nullptr;
  JsEdge* edge = nullptr;
  JsFace* face = nullptr;
};

int Find(JsApplTopTable* tt, int kind, const JsXRef2& ref, void** owner, Target* t) {
  switch (kind) {
    case JK_SETGEOM_EDGE:
      if (int st = JkTtGetPtr(tt->tbl_edge, ref.b, &t->edge)) return st;
      t->rec = t->edge;
      t->slot = &t->edge->geom_idx;
      t->dbIdx = t->edge->db_idx;
      return 0;
    case JK_SETGEOM_PREEDGE: {
      JsLoop* lp = static_cast<JsLoop*>(*owner);
      if (!lp) {
        if (int st = JkTtGetPtr(tt->tbl_loop, ref.a, &lp)) return st;
        *owner = lp;
      }
      t->loop = lp;
      if (int st = JkTtGetPtr(lp->list_uvcv, ref.b, &t->pe)) return st;
      t->rec = t->pe;
      t->slot = &t->pe->uvcv;
      t->dbIdx = t->pe->db_idx;
      return 0;
    }
    default: {
      JsShell* shl = static_cast<JsShell*>(*owner);
      if (!shl) {
        if (int st = JkTtGetPtr(tt->tbl_shell, ref.a, &shl)) return st;
        *owner = shl;
      }
      t->shell = shl;
      if (int st = JkTtGetPtr(shl->list_face, ref.b, &t->face)) return st;
      t->rec = t->face;
      t->slot = &t->face->surf;
      t->dbIdx = t->face->db_idx;
      return 0;
    }
  }
}

// The entity (and its loop or shell) touched, with the new interval.
void MarkSet(const Target& t, const JsNurbCurv* crv) {
  if (t.face) {
    JkFaceMarkMod(t.face, 1);
    JkTtTouch(t.shell);
    return;
  }
  JkTtTouch(t.rec);
  double* iv = t.pe ? t.pe->interval : t.edge->interval;
  iv[0] = crv->kv.t0;
  iv[1] = crv->kv.t1;
  if (t.loop) JkTtTouch(t.loop);
}

int SlotRec(JsApplTopTable* tt, int slot, JsLocGeomDat** g) {
  if (slot < 0 || slot >= JkTtCount(tt->list_geom)) return 1;
  return JkTtGetPtr(tt->list_geom, slot, g) != 0 ? 1 : 0;
}

}  // namespace

int JkTopTabSetGeom(JsApplTopTable* tt, int kind, const JsXRef2* ref, void** owner, void* geom) {
  try {
    if (!tt || !ref || !geom || kind < JK_SETGEOM_EDGE || kind > JK_SETGEOM_FACE) return 1;
    void* none = nullptr;
    if (!owner) owner = &none;
    Target t;
    if (int st = Find(tt, kind, *ref, owner, &t)) return st;
    if (int st = JkDbTopoSetGeom(tt, t.dbIdx, t.slot)) return st;
    JsLocGeomDat* g = nullptr;
    if (SlotRec(tt, *t.slot, &g) != 0) return 1;
    if (g->mod == JK_TT_UN_MODIFIED) g->mod = JK_TT_MODIFIED;
    if (t.edge) JkEdgClearTol2(t.edge);
    if (t.pe && t.pe->edg_indx >= 0) JkEdgClearTol(tt, t.pe->edg_indx);
    JsNurbCurv* crv = kind == JK_SETGEOM_FACE ? nullptr : static_cast<JsNurbCurv*>(geom);
    JsNurbSurf* srf = kind == JK_SETGEOM_FACE ? static_cast<JsNurbSurf*>(geom) : nullptr;
    if (g->cnt > 1) {
      const int old = *t.slot;
      int fresh = -1;
      if (int st = JkTopTabAddGeom(tt, kind, geom, -1, nullptr, &fresh)) return st;
      if (SlotRec(tt, old, &g) != 0) return 1;
      --g->cnt;
      *t.slot = fresh;
      MarkSet(t, crv);
      return 0;
    }
    if (t.pe) {
      if (int st = JkRplcInstGeom(&g->geom_ent)) return st;
      if (!g->geom_ent.crv) return 1;
    }
    if (!g->geom_ent.blk || g->geom_ent.kind != (srf ? JK_TTGEOM_SURF : JK_TTGEOM_CURVE)) return 1;
    if (JkUnlckNrbKntCP(srf ? 2 : 1, geom) != 0) return 1;
    if (srf) {
      JsNurbSurf* dst = static_cast<JsNurbSurf*>(g->geom_ent.blk);
      JkSrfPurge(dst);
      // Table surfaces carry no trim boundary: the new one's is released here
      // rather than left to leak once its record no longer owns anything.
      JsNurbSurf trim{};
      trim.flags = JK_NRB_BORROWED;
      trim.ntrim = srf->ntrim;
      trim.trim = srf->trim;
      JkSrfPurge(&trim);
      srf->ntrim = 0;
      srf->trim = nullptr;
      srf->app = {-1, nullptr};
      *dst = *srf;
      srf->flags = JK_NRB_BORROWED | (dst->flags & JK_NRB_SPLIT);
    } else {
      JsNurbCurv* dst = g->geom_ent.crv;
      JkCrvPurge(dst);
      *dst = *crv;
      crv->flags = JK_NRB_BORROWED | (dst->flags & JK_NRB_SPLIT);
    }
    MarkSet(t, crv);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkTopTabSetGeom");
  }
}
