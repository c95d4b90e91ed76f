// Refinement descriptions and curve entities of cut pre-edges.
#include "isect/CutCrvRefine.h"

#include <cstring>

#include "common/JkException.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

// Makes the curve entity of a cut pre-edge: a copy of its uv curve, the caller's surface and a
// heap description of the geometry it is refined against. CutPreEdgeGetCrv builds the description
// and reports by status; CutPreEdgeRefinedGeom calls it, turns a failure into an exception and
// hands the description to the entity. A null description with status 0 is a valid answer, so a
// caller has to test the pointer as well as the status.
constexpr const char* kFile = "src/isect_tab/CutCrvMkRefine";

void FreeRef(JsRefineGeom** ref) {
  if (!*ref) return;
  JkRefineGeomPurge(*ref);
  JkMemFree(ref);
}

}  // namespace

int CutPreEdgeGetCrv(JsApplTopTable* tt, JsShapeIsectTable* table, int cutPreImg, JsRefineGeom** out) {
  const char* op = "CutPreEdgeGetCrv";
  if (!out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *out = nullptr;
  if (!tt || !table) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    JsCutPreImg* p = nullptr;
    if (int st = JkTtGetPtr(table->list_preimg, cutPreImg, &p)) return st;
    if (p->geom.sub != 0) return 0;
    JsCutEdge* e = nullptr;
    if (int st = JkTtGetPtr(table->list_cut_edge, p->cut_edge_indx, &e)) return st;
    JsRefineGeom* ref = nullptr;
    if (JkMemAlloc(sizeof(JsRefineGeom), &ref) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    // Zeroed before any later step can fail, since the early exits below purge a description whose
    // geom and crv2 may not be set yet.
    std::memset(static_cast<void*>(ref), 0, sizeof(*ref));
    JkCutRefWord(ref, JK_CUTREF_FORCE) = e->isect_type;
    ref->range[0] = p->t_range[0];
    ref->range[1] = p->t_range[1];
    if (e->geom.sub != 0 || e->isect_type != 0) {
      ref->kind = 1;
      ref->geom = JkCrvCpy(&e->geom.crv);
      if (!ref->geom) {
        FreeRef(&ref);
        return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
      }
      ref->refRange[0] = e->t_range[0];
      ref->refRange[1] = e->t_range[1];
      ref->dir = p->same_dir;
      *out = ref;
      return 0;
    }
    // Picks the first listed pre-image that is not this one: with the list {4, 7}, asking for 4
    // gives 7 and asking for 7 gives 4. A list holding only this pre-image leaves it as its own
    // reference, while an empty list is an error.
    int other = cutPreImg;
    bool found = false;
    const int n = JkTtCount(e->list_preimg);
    for (int i = 0; i < n && !found; ++i) {
      int32_t k = -1;
      if (int st = JkListGet(e->list_preimg, i, &k)) {
        FreeRef(&ref);
        return st;
      }
      if (k != cutPreImg) {
        other = k;
        found = true;
      }
    }
    JsCutPreImg* q = nullptr;
    int st = n == 0 ? TopoErrLog(TOPO_ERR_BAD_ARG, op) : JkTtGetPtr(table->list_preimg, other, &q);
    if (st != 0) {
      FreeRef(&ref);
      return st;
    }
    if (q->geom.type == JK_ISECT_GEOM_UVPNT) {
      FreeRef(&ref);
      return 0;
    }
    const JsXRef2 qFace = q->face;
    const double qRange[2] = {q->t_range[0], q->t_range[1]};
    const int qSense = q->same_dir, pSense = p->same_dir;
    JsNurbCurv* qCrv = JkCrvCpy(&q->geom.crv);
    JsNurbSurf* srf = nullptr;
    st = qCrv ? JkFaceGetSrf(tt, qFace.b, qFace.a, &srf) : TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    // Both pointers are stored before the check so that FreeRef also releases the curve copy when
    // the surface fetch fails. A null surface with status 0 is still a failure and answers 1.
    ref->kind = 0;
    ref->geom = srf;
    ref->crv2 = qCrv;
    if (st != 0 || !srf) {
      FreeRef(&ref);
      return st != 0 ? st : 1;
    }
    ref->refRange[0] = qRange[0];
    ref->refRange[1] = qRange[1];
    // With senses of 1 and -1, the product is 1 when both pre-images run the same way along the
    // cut edge and -1 when they run opposite ways.
    ref->dir = qSense * pSense;
    *out = ref;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

JsGeomEnt CutPreEdgeRefinedGeom(JsApplTopTable* tt, const YeShapeIsectWrapper& table, int cutPreImg, JsNurbSurf* srf) {
  const JsCutPreImg& p = CutPreImgAtConst(table.preImgs(), cutPreImg);
  JsGeomEnt ent{};
  ent.kind = JK_ENT_CURVE;
  ent.srf = srf;
  ent.id = -1;
  ent.id2 = -1;
  ent.crv = JkCrvCpy(&p.geom.crv);
  if (!ent.crv) throw JK::JkException(kFile, 162);
  JsRefineGeom* ref = nullptr;
  if (CutPreEdgeGetCrv(tt, table.raw(), cutPreImg, &ref) != 0) {
    // Detached first, so that purging the entity does not release a surface it does not own.
    ent.srf = nullptr;  // the caller's
    JkGeomEntPurge(&ent);
    throw JK::JkException(kFile, 165);
  }
  if (ref) {
    JkCutRefWord(ref, JK_CUTREF_OWNED) = 1;
    ent.ref = ref;
  }
  return ent;
}

void CutUvIsectInit(JsCutUvIsect* rec) {
  if (!rec) return;
  // Index fields start at -1 because 0 is a valid list index; a record merely zeroed would name
  // pre-image 0.
  rec->preimg_indx = -1;
  rec->xref = JsXRef2{-1, -1};
  rec->overlap = 0;
  rec->no_proj = 0;
  rec->located = 0;
  rec->single = 0;
  rec->src_isect = -1;
}
