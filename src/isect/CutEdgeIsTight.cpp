// Whether the two pre-images of a cut edge meet in space at both ends.
#include "common/JkException.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "handles/JkTopoHndl.h"
#include "isect/CutEdgePred.h"

namespace {

constexpr const char* kFile = "src/isect_tab/CutEdgeIsTight";
// Lines: the pre-images; their (u, v) at the start and at the end; their
// surfaces at the start and at the end.
constexpr int kLinePre[2] = {28, 31};
constexpr int kLineUv[2][2] = {{35, 36}, {47, 48}};
constexpr int kLineSrf[2][2] = {{43, 44}, {50, 51}};

const JsCutPreImg& PreAt(const YeShapeIsectWrapper& w, int k, int j) {
  const JsCutEdge& ce = w.CutEdgeAtConst(k);
  int32_t pi = -1;
  if (JkListGet(ce.list_preimg, j, &pi) != 0) throw JK::JkException(kFile, kLinePre[j]);
  JsCutPreImg* p = nullptr;
  if (JkTtGetPtr(w.RawIT()->list_preimg, pi, &p) != 0 || !p) throw JK::JkException(kFile, kLinePre[j]);
  return *p;
}

struct Srf {
  JsNurbSurf* s = nullptr;
  Srf() = default;
  Srf(const Srf&) = delete;
  Srf& operator=(const Srf&) = delete;
  ~Srf() { JkSrfFree(&s); }
};

}  // namespace

bool CutEdgeIsTight(JsApplTopTable* tt, const YeShapeIsectWrapper& w, double tol, int k) {
  const JsCutPreImg* P[2] = {&PreAt(w, k, 0), &PreAt(w, k, 1)};
  Srf srf[2];
  for (int i = 0; i < 2; ++i) srf[i].s = JcTtFcHndl(tt, P[i]->face).srf();
  double d[2] = {0.0, 0.0};
  for (int end = 0; end < 2; ++end) {
    JsPoint pt[2] = {};
    for (int i = 0; i < 2; ++i) {
      JsEvalCurv uv{};
      if (P[i]->geom.type != JK_ISECT_GEOM_UVCRV || JkCrvEvalGeom(&P[i]->geom.crv, P[i]->t_range[end], 0, 0, &uv) != 0)
        throw JK::JkException(kFile, kLineUv[end][i]);
      JsEvalSurf ev{};
      if (JkSrfEvalGeom(srf[i].s, uv.pnt.x, uv.pnt.y, 0, &ev) != 0) throw JK::JkException(kFile, kLineSrf[end][i]);
      pt[i] = ev.pnt;
    }
    d[end] = JkPt3Dist2Pnt(&pt[0], &pt[1]);
  }
  return d[0] < tol && d[1] < tol;
}
