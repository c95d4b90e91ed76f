// Two edges, or two pre-edges, that use one curve each get their own piece of
// it, so that either can change without moving the other.
#include <cmath>
#include <utility>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/Unshare.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

namespace {

// An editable piece of a curve over range, owned here.
struct Piece {
  JsNurbCurv* crv = nullptr;
  ~Piece() {
    if (crv) {
      JkCrvPurge(crv);
      JkMemFree(&crv);
    }
  }
  int Cut(const JsNurbCurv* from, const double* range, double tol) {
    const JsExtrctOpt opt{0, tol, 0};
    int n = 0;
    JsNurbCurv* pieces = nullptr;
    if (int st = JkNrbExtrct(&opt, 0, from, range, &n, &pieces)) return st;
    crv = pieces;
    // A range through the seam gives two pieces; one curve is needed.
    if (n != 1) {
      for (int i = 1; i < n; ++i) JkCrvPurge(&pieces[i]);
      return 1;
    }
    return JkUnlckNrbKntCP(1, crv);
  }
};

// The whole curve of a geometry record (the copies the entity accessors
// hand out are cut to the entity's own interval). A record naming one of
// the unit-square lines lends a copy of that line.
struct SharedCrv {
  const JsNurbCurv* crv = nullptr;
  JsGeomEnt lent{};
  ~SharedCrv() {
    if (lent.kind == JK_ENT_CURVE) JkGeomEntPurge(&lent);
  }
  int Get(JsApplTopTable* tt, int geom) {
    JsLocGeomDat* rec = nullptr;
    if (int st = JkTtGetPtr(tt->list_geom, geom, &rec)) return st;
    if (rec->geom_ent.kind == JK_TTGEOM_CURVE && rec->geom_ent.crv) {
      crv = rec->geom_ent.crv;
      return 0;
    }
    lent = rec->geom_ent;
    lent.crv = nullptr;
    if (lent.kind < JK_TTGEOM_SQ00TO10 || lent.kind > JK_TTGEOM_SQ01TO00 || JkRplcInstGeom(&lent) != 0) {
      lent.kind = JK_ENT_NONE;
      return TopoErrLog(TOPO_ERR_GEOM, "JkPEUnshare");
    }
    crv = lent.crv;
    return 0;
  }
};

// Drops two uses of the shared record, marking it DELETED when none is left.
int DropShared(JsApplTopTable* tt, int geom) {
  int left = 0;
  if (int st = JkLocGeomCntSub(2, geom, tt, &left)) return st;
  return left == 0 ? JkLocGeomMark(JK_TT_DELETED, geom, tt) : 0;
}

}  // namespace

int JkEdgesUnshare(JsApplTopTable* tt, int edgeA, int edgeB, int vtx, int snapEnds) {
  // An edge unshared from itself would take two uses off its curve for one.
  if (!tt || edgeA == edgeB) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgesUnshare");
  JsVertex* v = nullptr;
  JsEdge* a = nullptr;
  JsEdge* b = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v)) return st;
  if (int st = JkTtGetPtr(tt->tbl_edge, edgeA, &a)) return st;
  if (int st = JkTtGetPtr(tt->tbl_edge, edgeB, &b)) return st;
  // Taking two uses off a record the second edge does not use would corrupt
  // the counts.
  if (a->geom_idx < 0 || a->geom_idx != b->geom_idx) return 1;
  const JsPoint at = v->pnt;
  const int shared = a->geom_idx;
  const bool aEndsAtVtx = a->vertices[1] == vtx;
  SharedCrv crv;
  if (int st = crv.Get(tt, shared)) return st;
  Piece pa, pb;
  if (int st = pa.Cut(crv.crv, a->interval, TolPointBasic())) return st;
  if (int st = pb.Cut(crv.crv, b->interval, TolPointBasic())) return st;
  if (snapEnds) {
    if (int st = JkCrvOwriteCpt(pa.crv, aEndsAtVtx ? 1 : 0, &at)) return st;
    if (int st = JkCrvOwriteCpt(pb.crv, aEndsAtVtx ? 0 : 1, &at)) return st;
  }
  const bool lostKind = crv.crv->kind != JK_CRV_FREE && (pa.crv->kind == JK_CRV_FREE || pb.crv->kind == JK_CRV_FREE);
  int ga = -1, gb = -1;
  if (int st = JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, pa.crv, -1, nullptr, &ga)) return st;
  if (int st = JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, pb.crv, -1, nullptr, &gb)) return st;
  for (const auto& [edge, geom] : {std::pair{edgeA, ga}, std::pair{edgeB, gb}}) {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    if (lostKind) JkEdgClearExact2(e);
    e->geom_idx = geom;
    JkTtTouch(e);
  }
  return DropShared(tt, shared);
}

int JkPEUnshare(JsApplTopTable* tt, const JsXRef2* peA, const JsXRef2* peB, const JsPoint2* uv, int snapEnds) {
  if (!tt || !peA || !peB || !uv || (peA->a == peB->a && peA->b == peB->b))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEUnshare");
  JsPreEdge* recs[2] = {nullptr, nullptr};
  const JsXRef2 refs[2] = {*peA, *peB};
  for (int i = 0; i < 2; ++i) {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, refs[i].a, &lp)) return st;
    if (int st = JkTtGetPtr(lp->list_uvcv, refs[i].b, &recs[i])) return st;
  }
  if (recs[0]->uvcv < 0 || recs[0]->uvcv != recs[1]->uvcv) return 1;
  const int shared = recs[0]->uvcv;
  SharedCrv crv;
  if (int st = crv.Get(tt, shared)) return st;
  Piece pieces[2];
  for (int i = 0; i < 2; ++i) {
    if (int st = pieces[i].Cut(crv.crv, recs[i]->interval, JgTolPoint)) return st;
  }
  const JsKnotVec &ka = pieces[0].crv->kv, &kb = pieces[1].crv->kv;
  int endA = -1, endB = -1;
  if (std::fabs(ka.t0 - kb.t1) <= 1e-9) {
    endA = 0;
    endB = 1;
  } else if (std::fabs(ka.t1 - kb.t0) <= 1e-9) {
    endA = 1;
    endB = 0;
  } else {
    return 1;
  }
  if (snapEnds) {
    const JsPoint p{uv->u, uv->v, 0.0};
    if (int st = JkCrvOwriteCpt(pieces[0].crv, endA, &p)) return st;
    if (int st = JkCrvOwriteCpt(pieces[1].crv, endB, &p)) return st;
  }
  const bool lostKind =
      crv.crv->kind != JK_CRV_FREE && (pieces[0].crv->kind == JK_CRV_FREE || pieces[1].crv->kind == JK_CRV_FREE);
  int geoms[2] = {-1, -1};
  for (int i = 0; i < 2; ++i) {
    if (int st = JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, pieces[i].crv, -1, nullptr, &geoms[i])) return st;
  }
  for (int i = 0; i < 2; ++i) {
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, refs[i].a, &lp)) return st;
    if (int st = JkTtGetPtr(lp->list_uvcv, refs[i].b, &pe)) return st;
    if (lostKind) JkPEdgClearExact2(pe);
    pe->uvcv = geoms[i];
    JkTtTouch(pe);
  }
  return DropShared(tt, shared);
}
