// The refinement description of an edge against the surfaces of its faces.
#include "query/EdgeMkRefine.h"

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

namespace {

// Fills the sides of ref from the edge's pre-images; ref->nsides the count.
int FillSides(JsApplTopTable* tt, const JsEdge& e, JsRefineGeom* ref) {
  int lastSurf = -1;
  // Two sides are enough, so later pre-images are not looked at. For pre-images on surfaces 5, 5
  // and 7 the second is passed over and the sides come from the first and the third.
  for (int i = 0; i < JkTtCount(e.list_img) && ref->nsides < 2; ++i) {
    JsXRef2 img{};
    if (int st = JkListGet(e.list_img, i, &img)) return st;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
    const JsXRef2 fc = lp->face_indx;
    JsFace* face = nullptr;
    if (int st = JkFaceGet(tt, fc.a, fc.b, nullptr, &face)) return st;
    if (ref->nsides > 0 && face->surf == lastSurf) continue;
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, img.b, &pe)) return st;
    JsRefineSide& s = ref->side[ref->nsides];
    s.interval[0] = pe->interval[0];
    s.interval[1] = pe->interval[1];
    lastSurf = face->surf;
    if (int st = JkPEdgGetEdgDir(tt, img.b, img.a, &s.edgeDir)) return st;
    if (int st = JkPEdgGetCrv2d(tt, img.b, img.a, &s.uvcv)) return st;
    // The side counts from here: its copies go with the record.
    ++ref->nsides;
    // Fetched after the count was raised, so that a failure here still leaves the uv curve in a
    // counted side, where the caller's purge finds it.
    if (int st = JkFaceGetSrf(tt, fc.b, fc.a, &s.srf)) return st;
  }
  return 0;
}

int MkRefine(JsApplTopTable* tt, int edge, JsGeomEnt* out) {
  const char* op = "JkEdgeMkRefine";
  // The curve goes straight into *out, so a later failure leaves it there for JkEdgeMkRefine to
  // release.
  if (int st = JkEdgGetCrv(tt, edge, &out->crv)) return st;
  out->id2 = edge;
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  // Success with the curve alone; out->ref is still null.
  if (e->type == JK_EDG_DEGEN || JkEdgGetExact(tt, edge) == 1) return 0;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  if (JkMemAlloc(sizeof(JsRefineGeom), &out->ref) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  *out->ref = JsRefineGeom{};
  out->ref->kind = JK_REFINE_TWO_SIDED;
  out->ref->range[0] = e->interval[0];
  out->ref->range[1] = e->interval[1];
  out->ref->dir = 1;
  // A failure returns with the sides filled so far still attached to out->ref, which is why
  // nothing is freed here.
  if (int st = FillSides(tt, *e, out->ref)) return st;
  // An edge with one pre-image, or with both on the same surface, ends here with one side and
  // loses its record. That still counts as success.
  if (out->ref->nsides < 2) JkRefineGeomPurge(out);
  return 0;
}

}  // namespace

int JkEdgeMkRefine(JsApplTopTable* tt, int edge, JsGeomEnt* out) {
  const char* op = "JkEdgeMkRefine";
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *out = JsGeomEnt{JK_ENT_CURVE, {nullptr}, nullptr, nullptr, -1, -1};
  try {
    // The one place where a failed build is cleaned up. MkRefine and FillSides may return from any
    // step, as whatever they have made already hangs on *out.
    if (int st = MkRefine(tt, edge, out)) {
      JkGeomEntPurge(out);
      return st;
    }
    return 0;
  } catch (...) {
    JkGeomEntPurge(out);
    return TopoErrCaught(op);
  }
}
