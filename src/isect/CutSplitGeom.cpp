// The geometry helpers of the cut-edge split: surfaces, refined entities of
// boundary and cut pre-edges, 3D tangents of curves on surfaces.
#include "isect/CutSplitGeom.h"

#include <cmath>
#include <cstring>

#include "core/JkMem.h"
#include "handles/JkTopoHndl.h"
#include "isect/CutCrvRefine.h"
#include "query/GeomLoad.h"

namespace jkcut {

// Gathers surface and curve entities for the split code and makes their release automatic.
// BoundaryEnt and CutPreEdgeEnt fill a RefinedEnt, whose destructor picks the purge by ownsCurve,
// and Tangent3 evaluates such an entity on its surface. The surface is borrowed throughout, so it
// must stay alive while an entity is in use.
SrfPtr FaceSrf(JsApplTopTable* tt, const JsXRef2& face) { return SrfPtr(JcTtFcHndl(tt, face).srf()); }

RefinedEnt::~RefinedEnt() {
  ent.srf = nullptr;  // the caller's
  if (ownsCurve) {
    JkGeomEntPurge(&ent);
  } else {
    JkRefineGeomPurge(&ent);
  }
}

bool BoundaryEnt(JsApplTopTable* tt, const JsXRef2& pe, JsNurbSurf* srf, RefinedEnt* out) {
  // Set before the call, so that whatever a failed build left in the entity goes through the full
  // purge.
  out->ownsCurve = true;
  return JkPEdgMkRefine(tt, pe.b, pe.a, srf, &out->ent) == 0;
}

bool CutPreEdgeEnt(JsApplTopTable* tt, JsShapeIsectTable* table, int p, JsNurbSurf* srf, RefinedEnt* out) {
  YeShapeIsectWrapper w(table);
  JsCutPreImg& pre = w.CutPreImgAt(p);
  JsRefineGeom* ref = nullptr;
  if (CutPreEdgeGetCrv(tt, table, p, &ref) != 0) return false;
  if (ref) JkCutRefWord(ref, JK_CUTREF_OWNED) = 1;
  out->ent = JsGeomEnt{};
  out->ent.kind = JK_ENT_CURVE;
  out->ent.crv = &pre.geom.crv;
  out->ent.srf = srf;
  out->ent.ref = ref;
  out->ent.id = out->ent.id2 = -1;
  // The curve pointer leads into the table's own record; an owning purge would release the table's
  // curve.
  out->ownsCurve = false;
  return true;
}

bool Tangent3(const JsGeomEnt& ent, JsNurbSurf* srf, double tol, double t, JsPoint2* uv, JsPoint* tan, double* len) {
  const JsRefineCtx ctx{srf, tol};
  JsEvalCurv ec{};
  if (JkCvEvalRefine(&ent, t, 1, &ctx, 100.0, &ec) != 0) return false;
  JsEvalSurf es{};
  if (JkSrfEvalGeom(srf, ec.pnt.x, ec.pnt.y, 1, &es) != 0) return false;
  const double du = ec.deriv[0].x, dv = ec.deriv[0].y;
  // Chain rule: with su (3,0,0), sv (0,4,0) and du = dv = 1 the vector is (3,4,0), giving length 5
  // and unit tangent (0.6,0.8,0).
  JsPoint v{es.su.x * du + es.sv.x * dv, es.su.y * du + es.sv.y * dv, es.su.z * du + es.sv.z * dv};
  const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector stays zero, so callers check len before using the direction.
  if (l > 0.0) v = {v.x / l, v.y / l, v.z / l};
  if (uv) *uv = {ec.pnt.x, ec.pnt.y};
  *tan = v;
  *len = l;
  return true;
}

double Dist(const JsPoint& a, const JsPoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

}  // namespace jkcut
