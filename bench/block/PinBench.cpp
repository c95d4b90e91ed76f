// Point-index meshes of 10^6 and 10^7 triangles on a grid: the build face
// by face with twin matching, and the triangle walk over the built mesh.
// Both should grow linearly with the triangle count.
#include <benchmark/benchmark.h>

#include <cmath>

#include "block/YePin.h"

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

}  // namespace

BENCHMARK_MAIN();
