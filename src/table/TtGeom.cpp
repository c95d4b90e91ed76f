// Geometry access of a topology table: copies of the curves and surfaces of
// edges, pre-edges and faces, restricted to the entity's parameter range and,
// for faces, narrowed to the face's loops or given its trimming boundaries.
#include "table/TtGeom.h"

#include <atomic>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomSplit.h"
#include "table/GeomLoad.h"
#include "table/LoopLim.h"
#include "table/EdgDegen.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

namespace {

std::atomic<int> gSrfFlavor{0};

// A copy of geometry record geomIdx, read under the list's lock.
int ReadGeomRec(JsApplTopTable* tt, int geomIdx, JsLocGeomDat* out, const char* op) {
  // The lock covers the bounds check, the fetch and the copy, because loading may append to the
  // list meanwhile. Callers then work on their own copy of the record, though the pointers in it
  // still lead to the table's geometry.
  std::lock_guard<std::mutex> hold(JkTtGeomListLock());
  if (geomIdx < 0 || geomIdx >= JkTtCount(tt->list_geom)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLocGeomDat* rec = nullptr;
  if (int st = JkTtGetPtr(tt->list_geom, geomIdx, &rec)) return st;
  *out = *rec;
  return 0;
}

// The surface's valid parameter range from its knot vectors (its stored
// ranges when a knot vector is missing).
void KnotRange(const JsNurbSurf* s, double k[4]) {
  // A usable knot vector has at least degree + 1 knots at each end, so a cubic needs 8.
  if (!s->uk.knots || !s->vk.knots || s->uk.nknots < 2 * s->uk.degree + 2 || s->vk.nknots < 2 * s->vk.degree + 2) {
    k[0] = s->uk.t0;
    k[1] = s->uk.t1;
    k[2] = s->vk.t0;
    k[3] = s->vk.t1;
    return;
  }
  // The valid range leaves out the first and last degree knots: with degree 3 and 10 knots it runs
  // from knots[3] to knots[6].
  k[0] = s->uk.knots[s->uk.degree];
  k[1] = s->uk.knots[s->uk.nknots - s->uk.degree - 1];
  k[2] = s->vk.knots[s->vk.degree];
  k[3] = s->vk.knots[s->vk.nknots - s->vk.degree - 1];
}

bool Degenerate(const double b[4]) { return b[0] + 1e-9 > b[1] && b[2] + 1e-9 > b[3]; }

// The copy's ranges become box clamped into the knot range k.
void ClampRanges(JsNurbSurf* s, const double box[4], const double k[4]) {
  // A box of 0.2 to 1.4 over knots 0 to 1 gives the range 0.2 to 1.
  s->uk.t0 = box[0] > k[0] ? box[0] : k[0];
  s->uk.t1 = box[1] < k[1] ? box[1] : k[1];
  s->vk.t0 = box[2] > k[2] ? box[2] : k[2];
  s->vk.t1 = box[3] < k[3] ? box[3] : k[3];
}

// The box a flavour narrows to; false to leave the copy as it is.
bool FlavorBox(JsApplTopTable* tt, const JsFace* face, int flavor, const double k[4], double box[4]) {
  // A face without loops has no limits to narrow to, so it takes the whole knot range before the
  // flavour is looked at.
  if (face->lp_indx < 0) {
    for (int i = 0; i < 4; ++i) box[i] = k[i];
    return true;
  }
  int st = 1;
  switch (flavor) {
    case 1:
    case 3:
    case 4:
    case 6: st = JkLoopGetLim(tt, face->lp_indx, 1, 0, box); break;
    case 2:
    case 5: st = JkLoopGtTiteBox(tt, face->lp_indx, JgFtrVersion >= 2300, box); break;
    default: return false;
  }
  if (st != 0) return false;
  // A box with no extent in either direction is replaced by the whole knot range and is not
  // widened.
  if (Degenerate(box)) {
    for (int i = 0; i < 4; ++i) box[i] = k[i];
  } else if (flavor == 3 || flavor == 6) {
    // Both margins are taken from the extent before any side moves: 2 to 4 gives 0.2 and becomes
    // 1.8 to 4.2. ClampRanges later trims what passes the knot range.
    const double du = (box[1] - box[0]) * 0.1, dv = (box[3] - box[2]) * 0.1;
    box[0] -= du;
    box[1] += du;
    box[2] -= dv;
    box[3] += dv;
  }
  return true;
}

// Narrows a face's surface copy by the surface flavour; flavours 4 to 6 cut
// the surface to the range (keeping the narrowed copy when the cut fails).
void NarrowByFlavor(JsApplTopTable* tt, const JsFace* face, JsNurbSurf** srf) {
  // Read once, so a change of flavour by another thread cannot mix two flavours within one fetch.
  const int flavor = gSrfFlavor.load();
  if (JgFtrVersion < 1910 || flavor == 0) return;
  double k[4], box[4];
  KnotRange(*srf, k);
  if (!FlavorBox(tt, face, flavor, k, box)) return;
  ClampRanges(*srf, box, k);
  // Flavours 1 to 3 end here: only the ranges have changed, and the knots and control points are
  // still those of the table's record.
  if (flavor < 4) return;
  const double ur[2] = {(*srf)->uk.t0, (*srf)->uk.t1}, vr[2] = {(*srf)->vk.t0, (*srf)->vk.t1};
  JsNurbSurf* cut = nullptr;
  if (ExtractSubSf(*srf, ur, vr, &cut) != 0 || !cut) return;
  // The narrowed copy is released only once the cut exists, so *srf holds a surface on every way
  // out.
  JkSrfFree(srf);
  *srf = cut;
}

const JsNurbCurv* SquareLine(int type) {
  switch (type) {
    case JK_TTGEOM_SQ00TO10: return &Jg2DCrv00to10;
    case JK_TTGEOM_SQ10TO11: return &Jg2DCrv10to11;
    case JK_TTGEOM_SQ11TO01: return &Jg2DCrv11to01;
    default: return &Jg2DCrv01to00;
  }
}

}  // namespace

std::mutex& JkTtGeomListLock() {
  // A function-local static is built on first use, under the language's own guard, so it is ready
  // even for calls made during start-up of other files.
  static std::mutex lock;
  return lock;
}

int JkTopTabGetSrfGetFlavor() { return gSrfFlavor.load(); }
void JkTopTabGetSrfSetFlavor(int flavor) { gSrfFlavor.store(flavor); }

int JkTTGeomTblCurveGet(JsApplTopTable* tt, int forPreEdge, int geomIdx, JsNurbCurv** out) {
  const char* op = "JkTTGeomTblCurveGet";
  if (!out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *out = nullptr;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLocGeomDat rec{};
  if (int st = ReadGeomRec(tt, geomIdx, &rec, op)) return st;
  const int type = rec.geom_ent.kind;
  const JsNurbCurv* src = nullptr;
  // The range test relies on the four square-line types being consecutive. The lines lie in a
  // face's parameter plane, so a request for a 3D edge curve is refused.
  if (type >= JK_TTGEOM_SQ00TO10 && type <= JK_TTGEOM_SQ01TO00) {
    if (!forPreEdge) return TopoErrLog(TOPO_ERR_GEOM, op);
    src = SquareLine(type);
    if (!src->kv.knots) return TopoErrLog(TOPO_ERR_GEOM, op);  // the module has not started
  } else if (type == JK_TTGEOM_CURVE && rec.geom_ent.crv) {
    src = rec.geom_ent.crv;
  } else {
    return TopoErrLog(TOPO_ERR_GEOM, op);
  }
  JsNurbCurv* copy = nullptr;
  // Only the record block is duplicated. The copy must not outlive the table's arrays, and writing
  // through its pointers would change the stored curve.
  if (JkMemDup(sizeof(JsNurbCurv), src, &copy) != 0) return 1;
  // The copy borrows the record's arrays as they lie, one block or apart.
  copy->flags = JK_NRB_BORROWED | (src->flags & JK_NRB_SPLIT);
  *out = copy;
  return 0;
}

int JkTTGeomTblSurfaceGet(JsApplTopTable* tt, int geomIdx, JsNurbSurf** out) {
  const char* op = "JkTTGeomTblSurfaceGet";
  if (!out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *out = nullptr;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLocGeomDat rec{};
  if (int st = ReadGeomRec(tt, geomIdx, &rec, op)) return st;
  if (rec.geom_ent.kind != JK_TTGEOM_SURF || !rec.geom_ent.blk) return TopoErrLog(TOPO_ERR_GEOM, op);
  JsNurbSurf* copy = nullptr;
  if (JkMemDup(sizeof(JsNurbSurf), rec.geom_ent.blk, &copy) != 0) return 1;
  copy->flags = JK_NRB_BORROWED | (static_cast<const JsNurbSurf*>(rec.geom_ent.blk)->flags & JK_NRB_SPLIT);
  // The duplicated block brought the stored surface's trim pointer along; clearing it keeps the
  // copy from naming a boundary that belongs to the table.
  copy->ntrim = 0;
  copy->trim = nullptr;
  *out = copy;
  return 0;
}

int JkTopTabEdgePtrGetGeom(JsApplTopTable* tt, JsEdge* edge, JsNurbCurv** out) {
  const char* op = "JkTopTabEdgePtrGetGeom";
  if (!out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *out = nullptr;
  if (!tt || !edge) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  // Tested before any loading, since such an edge has no curve index to use. The curve made for it
  // is returned as it is, without the edge's interval being applied.
  if (edge->geom_idx < 0 && edge->type == JK_EDG_DEGEN) {
    return JkEdgMkDegenCv(tt, edge, out);
  }
  // The index is passed by address, so loading can fill it in on the edge record before the next
  // line uses it.
  if (int st = JkDbTopoSetGeom(tt, edge->db_idx, &edge->geom_idx)) return st;
  if (int st = JkTTGeomTblCurveGet(tt, 0, edge->geom_idx, out)) return st;
  (*out)->kv.t0 = edge->interval[0];
  (*out)->kv.t1 = edge->interval[1];
  return 0;
}

int JkTopTabPreEdgePtrGetGeom(JsApplTopTable* tt, JsPreEdge* pe, JsNurbCurv** out) {
  const char* op = "JkTopTabPreEdgePtrGetGeom";
  if (!out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *out = nullptr;
  if (!tt || !pe) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (int st = JkDbTopoSetGeom(tt, pe->db_idx, &pe->uvcv)) return st;
  if (int st = JkTTGeomTblCurveGet(tt, 1, pe->uvcv, out)) return st;
  (*out)->kv.t0 = pe->interval[0];
  (*out)->kv.t1 = pe->interval[1];
  return 0;
}

int JkTopTabFacePtrGetGeom(JsApplTopTable* tt, JsFace* face, int kind, JsNurbSurf** out) {
  const char* op = "JkTopTabFacePtrGetGeom";
  if (!out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *out = nullptr;
  if (!tt || !face || (kind != JK_TTG_FACE_SRF && kind != JK_TTG_FACE_TRM)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  // The order matters: load, copy, narrow by flavour, then attach the trim. A cut by flavour
  // replaces the whole surface record, so a boundary attached earlier would go with the old one.
  if (int st = JkDbTopoSetGeom(tt, face->db_idx, &face->surf)) return st;
  JsNurbSurf* srf = nullptr;
  if (int st = JkTTGeomTblSurfaceGet(tt, face->surf, &srf)) return st;
  NarrowByFlavor(tt, face, &srf);
  if (kind == JK_TTG_FACE_TRM) {
    int count = 0;
    JsTrmBndNode* bnd = nullptr;
    double box[4] = {0, 0, 0, 0};
    // On failure the copy is freed here, as *out is still null and the caller has nothing to
    // release.
    if (int st = TopTabGetTrmBnd(tt, face->lp_indx, &count, &bnd, box)) {
      JkSrfFree(&srf);
      return st;
    }
    srf->ntrim = count;
    srf->trim = bnd;
    // The trim box replaces the ranges the flavour set. After a cut, the knots are those of the
    // cut surface, so the box is clamped to what is left of it.
    double k[4];
    KnotRange(srf, k);
    ClampRanges(srf, box, k);
  }
  // Any other face_dir leaves the direction copied from the stored surface.
  if (face->face_dir == 1)
    srf->dir = 1;
  else if (face->face_dir == -1)
    srf->dir = 0;
  *out = srf;
  return 0;
}

int JkTopoGetGeom(JsApplTopTable* tt, int kind, void* record, void** out) {
  switch (kind) {
    case JK_TTG_EDGE_CRV:
      return JkTopTabEdgePtrGetGeom(tt, static_cast<JsEdge*>(record), reinterpret_cast<JsNurbCurv**>(out));
    case JK_TTG_PEDGE_CRV:
      return JkTopTabPreEdgePtrGetGeom(tt, static_cast<JsPreEdge*>(record), reinterpret_cast<JsNurbCurv**>(out));
    case JK_TTG_FACE_SRF:
    case JK_TTG_FACE_TRM:
      return JkTopTabFacePtrGetGeom(tt, static_cast<JsFace*>(record), kind, reinterpret_cast<JsNurbSurf**>(out));
    default:
      if (out) *out = nullptr;
      return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopoGetGeom");
  }
}

int JkTopTabGetGeom(JsApplTopTable* tt, int kind, const JsXRef2* ref, void** parent, void** out) {
  const char* op = "JkTopTabGetGeom";
  if (out) *out = nullptr;
  if (!tt || !ref || !out || kind < JK_TTG_EDGE_CRV || kind > JK_TTG_FACE_TRM) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  void* local = nullptr;
  // With no parent argument the record goes to a local, so the branches below need only one form
  // and the fetched parent is simply not handed back.
  void** par = parent ? parent : &local;
  void* rec = nullptr;
  if (kind == JK_TTG_EDGE_CRV) {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, ref->b, &e)) return st;
    rec = e;
  } else if (kind == JK_TTG_PEDGE_CRV) {
    // When a parent is passed in, ref->a is not read, so the caller must pass the loop or shell
    // that ref belongs to.
    if (!*par) {
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, ref->a, &lp)) return st;
      *par = lp;
    }
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(static_cast<JsLoop*>(*par)->list_uvcv, ref->b, &pe)) return st;
    rec = pe;
  } else {
    if (!*par) {
      JsShell* shl = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_shell, ref->a, &shl)) return st;
      *par = shl;
    }
    JsFace* fc = nullptr;
    if (int st = JkTtGetPtr(static_cast<JsShell*>(*par)->list_face, ref->b, &fc)) return st;
    rec = fc;
  }
  return JkTopoGetGeom(tt, kind, rec, out);
}
