// The levels of detail of a pin block: a sphere of radius 100 of about 1M
// and 4M triangles decimated level by level. The 4M run should stay within
// 4.5 times the 1M run; the counters give, after the last run, the largest
// deviation of a level's triangle count from F / 2^(k - 1) and the number
// of triangles that face inwards (both should be small and zero).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "block/CdBlock.h"
#include "block/CdBlockPin.h"
#include "block/CdPin.h"
#include "block/CdPinLod.h"
#include "block/YePin.h"
#include "core/JkMem.h"
#include "dispdata/CdHierStrip.h"
#include "display/CdLod.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx2.h"
#include "../../tests/block/PinSpheres.h"

namespace {

struct Tris {
  long long count = 0;
  long long inward = 0;
};
int Count(void* ctx, const float* a, const float* b, const float* c) {
  auto* t = static_cast<Tris*>(ctx);
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double nx = u[1] * w[2] - u[2] * w[1], ny = u[2] * w[0] - u[0] * w[2], nz = u[0] * w[1] - u[1] * w[0];
  ++t->count;
  if (nx * (a[0] + b[0] + c[0]) + ny * (a[1] + b[1] + c[1]) + nz * (a[2] + b[2] + c[2]) < 0.0) ++t->inward;
  return 0;
}

void BM_PinToLOD(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  OmInit();
  JsObjDoc* doc = nullptr;
  OmDocNew(nullptr, &doc);
  JgOm = doc;
  CdBlockClassSetup();
  CdPinClassSetup();
  CdTriVtx2ClassSetup();
  CdLodClassSetup();
  CdHierStripClassSetup();
  CdHierStrip161ClassSetup();
  const JK::PIN sphere = LatLongSphere(n, 2 * n);
  const long long faces = 4LL * n * (n - 1);
  JsObjHandle block{-1, nullptr, 0};
  for (auto _ : st) {
    st.PauseTiming();
    int idx = -1;
    CdBlockCreate("sphere", &idx);
    block = JsObjHandle{idx, nullptr, 0};
    CdBlockReplacePin(&block, sphere);
    JK::PIN pin = sphere;
    st.ResumeTiming();
    benchmark::DoNotOptimize(CdPinToLOD(pin, &block));
  }
  // The levels of the last run.
  int count = 0;
  int* levels = nullptr;
  double worst = 0.0;
  long long inward = 0;
  if (CdBlockGetList(&block, &count, &levels) == 0) {
    for (int k = 0; k < count; ++k) {
      int nt = 0;
      int* trees = nullptr;
      if (CdLodInqHierStrip(levels[k], &nt, &trees) != 0) continue;
      Tris t;
      for (int i = 0; i < nt; ++i) CdHierStripTreeWalk2(trees[i], Count, &t);
      JkMemFree(&trees);
      const double want = static_cast<double>(faces) / std::ldexp(1.0, k);
      worst = std::max(worst, std::fabs(static_cast<double>(t.count) - want) / want);
      inward += t.inward;
    }
    JkMemFree(&levels);
  }
  st.counters["levels"] = count;
  st.counters["worstLevelDeviation"] = worst;
  st.counters["inwardTriangles"] = static_cast<double>(inward);
  st.SetItemsProcessed(st.iterations() * faces);
  JgOm = nullptr;
  OmDocFree(&doc);
}
// About 1M and 4M triangles.
BENCHMARK(BM_PinToLOD)->Arg(500)->Arg(1001)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
