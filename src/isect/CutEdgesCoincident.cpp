// Whether two cut edges are one intersection.
#include "common/JkException.h"
#include "geom/GeomCopy.h"
#include "geom/GeomIsectTab.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "handles/JkTopoHndl.h"
#include "isect/CutEdgePred.h"

namespace {

// Compares two cut edges in stages: the faces of their first two pre-images, then the 3D curves,
// then the uv end points on each face. CutEdgesCoincident returns false at the first stage that
// disagrees, and EndsOf supplies the evaluated ends for the last one. Geometry that cannot be
// evaluated throws instead of counting as a mismatch.
constexpr const char* kFile = "src/isect_tab/CutEdgesCoincident";
constexpr int kLineSame = 39;
constexpr int kLineEnds = 51;

struct Ends {
  JsXRef2 face;
  JsPoint2 uv[2];
};

Ends EndsOf(const JsCutPreImg& p) {
  Ends e{p.face, {}};
  if (p.geom.type != JK_ISECT_GEOM_UVCRV || JkCrvEvalEndPnt(&p.geom.crv, 0, &e.uv[0]) != 0 ||
      JkCrvEvalEndPnt(&p.geom.crv, 1, &e.uv[1]) != 0)
    throw JK::JkException(kFile, kLineEnds);
  return e;
}

}  // namespace

bool CutEdgesCoincident(JsApplTopTable* tt, const YeShapeIsectWrapper& w, double tol, int a, int b) {
  const JsCutEdge& ca = w.CutEdgeAtConst(a);
  const JsCutEdge& cb = w.CutEdgeAtConst(b);
  if (JkTtCount(ca.list_preimg) < 2 || JkTtCount(cb.list_preimg) < 2) return false;
  const JsCutPreImg* A[2] = {&w.CutPreEdge(a, 0), &w.CutPreEdge(a, 1)};
  const JsCutPreImg* B[2] = {&w.CutPreEdge(b, 0), &w.CutPreEdge(b, 1)};
  for (const JsCutPreImg* p : A)
    if (p->face != B[0]->face && p->face != B[1]->face) return false;
  if (ca.geom.type != JK_ISECT_GEOM_CURVE || cb.geom.type != JK_ISECT_GEOM_CURVE) return false;
  int same = 0;
  if (JkCrvSame3(&ca.geom.crv, &cb.geom.crv, 3, tol, &same) != 0) throw JK::JkException(kFile, kLineSame);
  if (!same) return false;
  // The uv ends are evaluated before a surface is fetched, so a throw from EndsOf leaves no
  // surface unreleased.
  const Ends ea[2] = {EndsOf(*A[0]), EndsOf(*A[1])};
  const Ends eb[2] = {EndsOf(*B[0]), EndsOf(*B[1])};
  for (const Ends& e : ea) {
    JsNurbSurf* srf = JcTtFcHndl(tt, e.face).srf();
    bool all = true;
    for (int i = 0; i < 2 && all; ++i) {
      bool met = false;
      for (const Ends& o : eb) {
        if (o.face != e.face) continue;
        // Either end of the other uv curve may match, so curves running opposite ways still agree
        // here: ends (0,0), (1,0) are met by (1,0), (0,0).
        for (int j = 0; j < 2 && !met; ++j) met = JkSameSrfPtNoPole(srf, &e.uv[i], &o.uv[j]) != 0;
      }
      all = met;
    }
    JkSrfFree(&srf);
    if (!all) return false;
  }
  return true;
}
