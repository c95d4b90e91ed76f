// The refinement of a pre-edge for the gap measures.
#include "query/GeomLoad.h"

#include <cstring>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "query/EntAcc.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

// Builds the entity of a pre-edge and, unless the pre-edge is exact or its edge degenerate, hangs
// a refinement on it. That refinement holds either a partner's surface and 2D curve (kind 0) or
// the edge's 3D curve (kind 1). out is filled step by step, so after a failing return it still
// holds what was made up to then.
int JkPEdgMkRefine(JsApplTopTable* tt, int preEdge, int loop, JsNurbSurf* srf, JsGeomEnt* out) {
  const char* op = "JkPEdgMkRefine";
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *out = {};
  out->kind = JK_ENT_CURVE;
  out->srf = srf;
  out->id = -1;
  out->id2 = -1;
  if (int st = JkPEdgGetCrv2d(tt, preEdge, loop, &out->crv)) return st;
  out->id = preEdge;
  out->id2 = loop;
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  JsEdge* e = nullptr;
  JsFace* fc = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, preEdge, &pe)) return st;
  if (int st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e)) return st;
  if (int st = JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc)) return st;
  if (JkPEdgGetExact(tt, loop, preEdge) == 1 || e->type == JK_EDG_DEGEN) return 0;
  JsRefineGeom* ref = nullptr;
  if (JkMemAlloc(sizeof(JsRefineGeom), &ref) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  // Zeroed before out takes it over, so an early return below leaves null pointers in the entry,
  // not garbage.
  std::memset(static_cast<void*>(ref), 0, sizeof(*ref));
  out->ref = ref;
  // Held by value, so the steps below do not rely on pe and fc staying valid across further table
  // calls.
  const int edge = pe->edg_indx;
  const int surf = fc->surf;
  const double range[2] = {pe->interval[0], pe->interval[1]};
  if (JkEdgGetExact(tt, edge) != 1) {
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    for (int i = 0; i < JkTtCount(e->list_img); ++i) {
      JsXRef2 img{};
      if (int st = JkListGet(e->list_img, i, &img)) return st;
      if (img.a == loop && img.b == preEdge) continue;
      JsLoop* plp = nullptr;
      JsFace* pfc = nullptr;
      JsPreEdge* ppe = nullptr;
      // A partner that cannot be read is passed over; once one is chosen, a failure ends the call.
      if (JkTtGetPtr(tt->tbl_loop, img.a, &plp) != 0) continue;
      if (JkFaceGet(tt, plp->face_indx.a, plp->face_indx.b, nullptr, &pfc) != 0) continue;
      if (pfc->mod == JK_TT_DELETED || pfc->surf == surf) continue;
      if (JkTtGetPtr(plp->list_uvcv, img.b, &ppe) != 0) continue;
      const double pRange[2] = {ppe->interval[0], ppe->interval[1]};
      int myDir = 1, theirDir = 1;
      if (int st = JkPEdgGetEdgDir(tt, preEdge, loop, &myDir)) return st;
      if (int st = JkPEdgGetEdgDir(tt, img.b, img.a, &theirDir)) return st;
      JsNurbSurf* psrf = nullptr;
      if (int st = JkFaceGetSrf(tt, plp->face_indx.b, plp->face_indx.a, &psrf)) return st;
      ref->geom = psrf;
      if (int st = JkPEdgGetCrv2d(tt, img.b, img.a, &ref->crv2)) return st;
      ref->kind = 0;
      ref->range[0] = range[0];
      ref->range[1] = range[1];
      ref->refRange[0] = pRange[0];
      ref->refRange[1] = pRange[1];
      // Directions 1 and -1 give -1: the two curves run against each other along the edge.
      ref->dir = myDir * theirDir;
      return 0;
    }
  }
  // Reached for an exact edge or when no partner qualified.
  JsNurbCurv* crv = nullptr;
  if (int st = JkEdgGetCrv(tt, edge, &crv)) return st;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) {
    // The refinement does not own the curve yet, so it is freed here.
    JkCrvFree(&crv);
    return st;
  }
  if (int st = JkTtGetPtr(lp->list_uvcv, preEdge, &pe)) {
    JkCrvFree(&crv);
    return st;
  }
  ref->kind = 1;
  ref->geom = crv;
  ref->range[0] = range[0];
  ref->range[1] = range[1];
  ref->refRange[0] = e->interval[0];
  ref->refRange[1] = e->interval[1];
  ref->dir = pe->edge_dir;
  return 0;
}
