// Shading vertex data: the vertex loops over a face's surface, run as
// static OpenMP loops when multithreading is on.
#include "tess/ShadeVtx.h"

#include <atomic>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "tess/TessErr.h"

namespace {

// Runs eval(i) over the vertices, each skipped once the shared status is
// non-zero; eval's status is or-ed into it. The loop is split statically
// among threads while YgMultiThreadEnabled is set.
template <class Eval>
int VertexLoop(int n, Eval eval) {
  std::atomic<int> status{0};
#pragma omp parallel for schedule(static) if (YgMultiThreadEnabled != 0)
  for (int i = 0; i < n; ++i) {
    if (status.load(std::memory_order_relaxed) != 0) continue;
    if (int st = eval(i)) status.fetch_or(st);
  }
  return status.load();
}

}  // namespace

int ShadeTexByMeth(int, const JsNurbSurf* geom, int n, const float*, const float*, const float* uv, float** out) {
  if (!uv || !out || n < 0) return TessErrLog(TESS_ERR_BAD_ARG, "ShadeTexByMeth");
  if (!*out && JkMemAlloc(sizeof(float) * 2 * static_cast<size_t>(n), out) != 0) {
    *out = nullptr;
    return TessErrLog(TESS_ERR_NO_MEMORY, "ShadeTexByMeth");
  }
  float* tex = *out;
  return VertexLoop(n, [&](int i) {
    double k1 = 0, k2 = 0;
    const int st = EvalRadCrvKappa(geom, uv[2 * i], uv[2 * i + 1], &k1, &k2);
    if (st == 0) {
      tex[2 * i] = static_cast<float>(k1);
      tex[2 * i + 1] = static_cast<float>(k2);
    }
    return st;
  });
}

int ShadeVtxData(const JsNurbSurf* srf, int n, const float* uv, float** points, float** normals) {
  if (points) *points = nullptr;
  if (normals) *normals = nullptr;
  if (!srf || !uv || !points || !normals || n < 0) return TessErrLog(TESS_ERR_BAD_ARG, "ShadeVtxData");
  const size_t bytes = sizeof(float) * 3 * static_cast<size_t>(n);
  if (JkMemAlloc(bytes, points) != 0 || JkMemAlloc(bytes, normals) != 0) {
    JkMemFree(points);
    *normals = nullptr;
    return TessErrLog(TESS_ERR_NO_MEMORY, "ShadeVtxData");
  }
  float* p = *points;
  float* nrm = *normals;
  const float sign = srf->dir == 0 ? -1.0f : 1.0f;
  return VertexLoop(n, [&](int i) {
    JsEvalSurf e{};
    const int st = JkSrfEvalGeom(srf, uv[2 * i], uv[2 * i + 1], 1, &e);
    if (st == 0) {
      p[3 * i] = static_cast<float>(e.pnt.x);
      p[3 * i + 1] = static_cast<float>(e.pnt.y);
      p[3 * i + 2] = static_cast<float>(e.pnt.z);
      nrm[3 * i] = sign * static_cast<float>(e.norm.x);
      nrm[3 * i + 1] = sign * static_cast<float>(e.norm.y);
      nrm[3 * i + 2] = sign * static_cast<float>(e.norm.z);
    }
    return st;
  });
}
