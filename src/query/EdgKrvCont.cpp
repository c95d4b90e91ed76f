// The curvature continuity across a manifold edge, worked through the typed
// handles; every failure on the way answers -1.
#include "common/JkException.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "handles/JkTopoHndl.h"
#include "query/EdgGap.h"
#include "table/TopoErr.h"

namespace {

// The two surfaces of the faces at the edge, released on every way out.
struct SrfPair {
  JsNurbSurf* s[2] = {nullptr, nullptr};
  ~SrfPair() {
    JkSrfFree(&s[0]);
    JkSrfFree(&s[1]);
  }
};

const char* kFile = "src/edge/JkEdgGetCont";

}  // namespace

int JkEdgGetKrvCont(JsApplTopTable* tt, int edge, double tol1, double tol2) {
  const char* op = "JkEdgGetKrvCont";
  int result = -1;
  try {
    const JcTtEdgHndl e(tt, edge);
    if (e.nPE() != 2) {
      TopoErrLog(TOPO_ERR_BAD_ARG, op);  // continuity of a non-manifold edge
      throw JK::JkException(kFile, 95);
    }
    std::unique_ptr<JsNurbCurv, JkPurger> crv(e.crv());
    SrfPair srf;
    JcTtCrvPtr uv[2];
    for (int i = 0; i < 2; ++i) {
      const JcTtPEHndl pe = e.pe(i);
      srf.s[i] = pe.lp().fc().srf();
      uv[i] = pe.edgDirCrv();
    }
    const double* b = e.bounds();
    if (JkSrfsEvalCont(crv.get(), srf.s[0], srf.s[1], uv[0].get(), uv[1].get(), b[0], b[1], 0, 7, tol1, tol2, 0,
                       &result) != 0)
      throw JK::JkException(kFile, 109);
  } catch (const JK::JkException&) {
    // Raised after the step that failed logged it (the argument check, the
    // continuity evaluation): -1 is the answer for "no continuity".
    result = -1;
  } catch (...) {
    TopoErrCaught(op);
    result = -1;
  }
  return result;
}
