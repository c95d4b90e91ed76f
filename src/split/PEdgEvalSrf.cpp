// A pre-edge evaluated on its face's surface: its 2D curve at a parameter,
// then the surface at that (u, v).
#include "split/PEdgEvalSrf.h"

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

// Runs four steps under one status: fetch the uv curve, fetch the face's surface, evaluate the
// curve at t, then evaluate the surface at the resulting (u, v). The first failure skips the
// remaining steps but still reaches the common release at the end.
int JkPEdgEvalSrf(JsApplTopTable* tt, int preEdge, int loop, double t, double* pnt, double* vec) {
  if (!tt || !pnt || !vec) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgEvalSrf");
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  const JsXRef2 ref{loop, preEdge}, face = lp->face_indx;
  JsNurbCurv* uv = nullptr;
  JsNurbSurf* srf = nullptr;
  int st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&uv));
  if (st == 0) st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &face, nullptr, reinterpret_cast<void**>(&srf));
  JsEvalCurv c{};
  JsEvalSurf s{};
  if (st == 0) st = JkCrvEvalGeom(uv, t, 0, 1, &c);
  if (st == 0) st = JkSrfEvalGeom(srf, c.pnt.x, c.pnt.y, 1, &s);
  if (st == 0) {
    pnt[0] = s.pnt.x;
    pnt[1] = s.pnt.y;
    pnt[2] = s.pnt.z;
    vec[0] = s.su.x;
    vec[1] = s.su.y;
    vec[2] = s.su.z;
  }
  // When the curve fetch failed, srf is still null here, because its own fetch was skipped.
  JkCrvFree(&uv);
  JkSrfFree(&srf);
  return st == 0 ? 0 : 1;
}
