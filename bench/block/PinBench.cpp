// Point-index meshes of 10^6 and 10^7 triangles on a grid: the build face
// by face with twin matching, the triangle walk over the built mesh, the
// display list record, and a block's pin loaded and walked face by face.
// All should grow linearly with the triangle count.
#include <benchmark/benchmark.h>

#include <cmath>

#include <vector>

#include "block/CdBlock.h"
#include "block/CdBlockPin.h"
#include "block/CdBlockPinDraw.h"
#include "block/CdPin.h"
#include "block/YePin.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "tess/CdTriVtx2.h"

namespace {

// A grid of side cells, two triangles a cell, over (side + 1)^2 nodes.
JK::PIN Grid(int side) {
  JK::EdgesMap map;
  JK::PIN pin;
  const int row = side + 1;
  for (int j = 0; j <= side; ++j)
    for (int i = 0; i <= side; ++i) pin.Nodes().push_back(JK::TPoint<double>{double(i), double(j), 0.0});
  pin.Edges().reserve(static_cast<size_t>(side) * side * 6);
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      const int a = j * row + i, b = a + 1, c = a + row, d = c + 1;
      pin.AddFace(a, b, d, map, true);
      pin.AddFace(a, d, c, map, true);
    }
  return pin;
}

int Side(int64_t tris) { return static_cast<int>(std::lround(std::sqrt(double(tris) / 2.0))); }

void BM_AddFace(benchmark::State& st) {
  const int side = Side(st.range(0));
  for (auto _ : st) {
    JK::PIN pin = Grid(side);
    benchmark::DoNotOptimize(pin.EdgeCount());
  }
  st.SetItemsProcessed(st.iterations() * int64_t(side) * side * 2);
}
BENCHMARK(BM_AddFace)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_FaceWalk(benchmark::State& st) {
  const JK::PIN pin = Grid(Side(st.range(0)));
  for (auto _ : st) benchmark::DoNotOptimize(pin.FaceCount());
  st.SetItemsProcessed(st.iterations() * pin.EdgeCount() / 3);
}
BENCHMARK(BM_FaceWalk)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_PinListRecord(benchmark::State& st) {
  const JK::PIN pin = Grid(Side(st.range(0)));
  std::vector<float> tris, edges;
  std::vector<int> idx;
  for (auto _ : st) {
    CdPinListRecord(pin, tris, idx, edges);
    benchmark::DoNotOptimize(tris.data());
  }
  st.SetItemsProcessed(st.iterations() * pin.EdgeCount() / 3);
}
BENCHMARK(BM_PinListRecord)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

// A document holding one pin block of the grid.
struct PinDoc {
  JsObjDoc* doc = nullptr;
  JsObjHandle block{-1, nullptr, 0};
  explicit PinDoc(int side) {
    OmInit();
    OmDocNew(nullptr, &doc);
    JgOm = doc;
    CdBlockClassSetup();
    CdPinClassSetup();
    CdTriVtx2ClassSetup();
    int idx = -1;
    CdBlockCreate("grid", &idx);
    block = JsObjHandle{idx, nullptr, 0};
    CdBlockReplacePin(&block, Grid(side));
  }
  ~PinDoc() {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
};

struct Faces : PinVisitor {
  long long n = 0;
  int VisitFace(int, const JsPoint*, const JsPoint*, const JsPoint*) override {
    ++n;
    return 0;
  }
};

// The owning loader (every node and half-edge read and checked).
void BM_PinLoad(benchmark::State& st) {
  PinDoc d(Side(st.range(0)));
  for (auto _ : st) benchmark::DoNotOptimize(CdPinLargestVtxIdx(&d.block));
  st.SetItemsProcessed(st.iterations() * int64_t(CdBlockNumFace(&d.block)));
}
BENCHMARK(BM_PinLoad)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_ForEachFace(benchmark::State& st) {
  PinDoc d(Side(st.range(0)));
  for (auto _ : st) {
    Faces v;
    CdPinForEachFace(&d.block, v, false);
    benchmark::DoNotOptimize(v.n);
  }
  st.SetItemsProcessed(st.iterations() * int64_t(CdBlockNumFace(&d.block)));
}
BENCHMARK(BM_ForEachFace)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
