// The direction from a pre-edge into its face with the surface's normal
// curvature along it: the direction of JkPEdgGetInVec, the curvature from
// the face's surface evaluated to second order at the pre-edge's uv point.
#include "split/PEdgInVecK.h"

#include "geom/GeomEval.h"
#include "query/EdgEval.h"
#include "split/PEdgInVec.h"
#include "table/TopoErr.h"

int JkPEdgGetInVecK(JsApplTopTable* tt, int preEdge, int loop, double t, double* vec, double* krv) {
  if (!vec) return JK_PEDG_INVECK_NULL_OUT;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetInVecK");
  if (JkPEdgGetInVec(tt, preEdge, loop, t, vec) != 0) return 1;
  double uv[3], q[3], n[3], d1[6], d2[9];
  if (JkPEdgEvalPt2D(tt, preEdge, loop, t, 0, uv, nullptr, nullptr) != 0) return 1;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  if (JkFaceEval(tt, lp->face_indx.b, lp->face_indx.a, uv[0], uv[1], 2, q, n, d1, d2, nullptr) != 0) return 1;
  JsEvalSurf ev{};
  ev.pnt = {q[0], q[1], q[2]};
  ev.su = {d1[0], d1[1], d1[2]};
  ev.sv = {d1[3], d1[4], d1[5]};
  ev.suu = {d2[0], d2[1], d2[2]};
  ev.suv = {d2[3], d2[4], d2[5]};
  ev.svv = {d2[6], d2[7], d2[8]};
  ev.norm = {n[0], n[1], n[2]};
  ev.nder = 2;
  ev.hasNorm = 1;
  const JsPoint v{vec[0], vec[1], vec[2]};
  double k = 0.0;
  const int st = JkSrfKrvInDir(&ev, &v, &k);
  if (krv) *krv = k;
  return st;
}
