// The quality report of a surface, read from its knots and control net.
#include "geom/GeomSrfQual.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomFail.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"

using geomk::fail;

namespace {

// Control point (i, j), dehomogenised.
JsPoint Cp(const JsNurbSurf* s, int i, int j) {
  const double* q = s->cps + static_cast<size_t>(j * GeomSrfNu(s) + i) * s->stride;
  const double w = s->rational ? q[s->stride - 1] : 1.0;
  return {q[0] / w, q[1] / w, GeomSrfDim(s) > 2 ? q[2] / w : 0.0};
}

double Dist(const JsPoint& a, const JsPoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The control polygon turns at b, from a to c, by more than the angular
// tolerance (legs of no length do not count).
bool Turns(const JsPoint& a, const JsPoint& b, const JsPoint& c) {
  const double d1[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, d2[3] = {c.x - b.x, c.y - b.y, c.z - b.z};
  const double l1 = std::sqrt(d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2]);
  const double l2 = std::sqrt(d2[0] * d2[0] + d2[1] * d2[1] + d2[2] * d2[2]);
  if (l1 <= JgTolPoint || l2 <= JgTolPoint) return false;
  return (d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2]) / (l1 * l2) < JgTolAngCos;
}

// Control point k along the direction (dir 0: u) on row r across it.
JsPoint Along(const JsNurbSurf* s, int dir, int k, int r) { return dir == 0 ? Cp(s, k, r) : Cp(s, r, k); }

void KnotLines(const JsNurbSurf* s, int dir, std::vector<JsSrfKnotLine>* creases, std::vector<JsSrfKnotLine>* multi) {
  const JsKnotVec& kv = dir == 0 ? s->uk : s->vk;
  const int p = kv.degree, n = kv.nknots - p - 1;  // n control points along
  const int across = dir == 0 ? GeomSrfNv(s) : GeomSrfNu(s);
  for (int i = p + 1; i < n;) {
    int m = 1;
    while (i + m < n && kv.knots[i + m] == kv.knots[i]) ++m;
    const double val = kv.knots[i];
    if (m > 1) multi->push_back({dir, m, val});
    bool crease = m > p;
    // With multiplicity p the surface passes through row i - 1.
    if (m == p && i >= 2 && i < n) {
      for (int r = 0; r < across && !crease; ++r)
        crease = Turns(Along(s, dir, i - 2, r), Along(s, dir, i - 1, r), Along(s, dir, i, r));
    }
    if (crease) creases->push_back({dir, m, val});
    i += m;
  }
}

template <class T>
int Hand(const std::vector<T>& v, int32_t* n, T** out) {
  *n = static_cast<int32_t>(v.size());
  if (v.empty()) return 0;
  if (JkMemAlloc(v.size() * sizeof(T), out) != 0) return 1;
  std::memcpy(*out, v.data(), v.size() * sizeof(T));
  return 0;
}

}  // namespace

int JkSrfQuality(const JsNurbSurf* srf, JsSrfQuality* q) {
  return geomk::Op("JkSrfQuality", geomk::kNoResults).run([&](const geomk::Op& op) -> int {
    if (!op.out(q)) return 1;
    std::memset(q, 0, sizeof *q);
    if (int f = GeomCheckSrf(srf, op, true)) return f;
    const int nu = GeomSrfNu(srf), nv = GeomSrfNv(srf);
    std::vector<JsPoint> poles;
    // Rows u start, u end (columns of constant i), v start, v end.
    const struct {
      bool u;
      int at;
    } rows[4] = {{true, 0}, {true, nu - 1}, {false, 0}, {false, nv - 1}};
    for (const auto& r : rows) {
      const int len = r.u ? nv : nu;
      const JsPoint first = r.u ? Cp(srf, r.at, 0) : Cp(srf, 0, r.at);
      bool pole = len > 1;
      for (int k = 1; k < len && pole; ++k) pole = Dist(r.u ? Cp(srf, r.at, k) : Cp(srf, k, r.at), first) <= JgTolPoint;
      if (pole) poles.push_back(first);
    }
    std::vector<JsSrfKnotLine> creases, multi;
    KnotLines(srf, 0, &creases, &multi);
    KnotLines(srf, 1, &creases, &multi);
    static constexpr int32_t kPrim[] = {JK_SRF_PLANE, JK_SRF_SPHERE,      JK_SRF_CONE,        JK_SRF_CYLINDER,
                                        JK_SRF_TORUS, JK_SRF_CYLINDER_29, JK_SRF_CYLINDER_30, JK_SRF_CONE_31};
    q->notPrimitive = 1;
    for (int32_t k : kPrim)
      if (srf->kind == k) q->notPrimitive = 0;
    if (Hand(poles, &q->npoles, &q->poles) != 0 || Hand(creases, &q->ncreases, &q->creases) != 0 ||
        Hand(multi, &q->nmulti, &q->multi) != 0) {
      JkSrfQualityFree(q);
      return fail(kGeomNoMem, op);
    }
    return 0;
  });
}

void JkSrfQualityFree(JsSrfQuality* q) {
  if (!q) return;
  JkMemFree(&q->poles);
  JkMemFree(&q->creases);
  JkMemFree(&q->multi);
  std::memset(q, 0, sizeof *q);
}
