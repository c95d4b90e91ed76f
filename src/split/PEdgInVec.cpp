// The direction from a pre-edge into its face: the face normal crossed with
// the pre-edge's tangent, turned by the pre-edge's sense in its loop.
#include "split/PEdgInVec.h"

#include "query/EdgEval.h"
#include "table/TopoErr.h"

int JkPEdgGetInVec(JsApplTopTable* tt, int preEdge, int loop, double t, double* vec) {
  if (!vec) return JK_PEDG_INVEC_NULL_OUT;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetInVec");
  double p[3], tan[3], uv[3], q[3], n[3], d1[6];
  if (JkPEdgEvalPt3D(tt, preEdge, loop, t, 1, p, tan, nullptr) != 0) return 1;
  if (JkPEdgEvalPt2D(tt, preEdge, loop, t, 0, uv, nullptr, nullptr) != 0) return 1;
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, preEdge, &pe) != 0) return 1;
  const int dir = pe->loop_dir;
  if (JkFaceEval(tt, lp->face_indx.b, lp->face_indx.a, uv[0], uv[1], 1, q, n, d1, nullptr, nullptr) != 0) return 1;
  vec[0] = dir * (n[1] * tan[2] - n[2] * tan[1]);
  vec[1] = dir * (n[2] * tan[0] - n[0] * tan[2]);
  vec[2] = dir * (n[0] * tan[1] - n[1] * tan[0]);
  return 0;
}
