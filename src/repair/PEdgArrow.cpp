// The direction arrow of a pre-edge: its point and tangent at the middle,
// moved into the face.
#include "repair/PEdgArrow.h"

#include <cmath>

#include "geom/GeomCopy.h"
#include "geom/GeomXform.h"
#include "query/EdgEval.h"
#include "split/PEdgInVec.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

// Scales v to length one in place. A zero, infinite or NaN length answers false with v untouched;
// the negated comparison is what catches NaN.
bool Unit(double* v) {
  const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (!(n > 0.0) || !std::isfinite(n)) return false;
  for (int k = 0; k < 3; ++k) v[k] /= n;
  return true;
}

}  // namespace

int PuPedgeGetArrow(JsApplTopTable* tt, JsLoop* lpRec, int loop, int pedge, double len, JsPoint* base, JsPoint* dir,
                    JsPoint* tip) {
  const char* op = "PuPedgeGetArrow";
  if (!tt || !base || !dir || !tip) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsNurbCurv* uv = nullptr;
  try {
    JsLoop* lp = lpRec;
    if (!lp && JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, pedge, &pe) != 0) return 1;
    const JsPreEdge rec = *pe;
    const JsXRef2 face = lp->face_indx;
    if (JkPEdgGetCrv2d(tt, pedge, loop, &uv) != 0 || !uv) {
      JkCrvFree(&uv);
      return 1;
    }
    // The uv curve is loaded just to prove that it can be read; the evaluations below find the
    // pre-edge by its indices.
    JkCrvFree(&uv);
    const double t = 0.5 * (rec.interval[0] + rec.interval[1]);
    double p[3], tan[3];
    int sense = 1;
    if (JkPEdgEvalPt3D(tt, pedge, loop, t, 1, p, tan, nullptr) != 0) {
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, rec.edg_indx, &e) != 0) return 1;
      const double te = 0.5 * (e->interval[0] + e->interval[1]);
      if (JkEdgEval(tt, rec.edg_indx, te, 1, p, tan, nullptr) != 0) return 1;
      // The edge's tangent runs the pre-edge's way times its edge direction.
      sense = rec.edge_dir < 0 ? -1 : 1;
    }
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || !fc) return 1;
    // A negative product of face and loop direction turns the tangent. With face_dir -1, loop_dir
    // 1 and a fallback sense of -1, the two turns cancel and the tangent stays as evaluated.
    if (fc->face_dir * rec.loop_dir < 0) sense = -sense;
    for (double& c : tan) c *= sense;
    if (!Unit(tan)) return 1;
    double in[3];
    // The pre-edge's own parameter t is used here even when the point came from the edge's curve
    // at te.
    if (JkPEdgGetInVec(tt, pedge, loop, t, in) != 0 || !Unit(in)) {
      if (JkV3PerpUnit(tan, in) != 0 || !Unit(in)) return 1;
    }
    // From here in has length len, so len 2 puts base 2 and tip 4 away from the curve point. The
    // outputs are written after the last failing exit, which keeps them untouched on failure.
    for (double& c : in) c *= len;
    *base = {p[0] + in[0], p[1] + in[1], p[2] + in[2]};
    *tip = {p[0] + 2 * in[0], p[1] + 2 * in[1], p[2] + 2 * in[2]};
    *dir = {tan[0], tan[1], tan[2]};
    return 0;
  } catch (...) {
    JkCrvFree(&uv);
    return TopoErrCaught(op);
  }
}
