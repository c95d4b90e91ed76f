// Binary STL files of 10^4 to 10^6 facets: our writer and reader
// (STLprint, STLReadFromFile) beside ADMesh's (stl_write_binary, stl_open)
// on the same file, in a memory-backed folder where there is one. Our rows
// also time ADMesh's same step (the median of at least 5 runs) and print
// the goal beside the ratio: reading at least twice ADMesh's speed at
// every size, writing ahead of it.
#include <admesh/stl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/JkList.h"
#include "tess/StlFile.h"

namespace {

std::string Dir() {
  static std::string dir = [] {
    char shm[] = "/dev/shm/stl-bench-XXXXXX";
    char tmp[] = "/tmp/stl-bench-XXXXXX";
    const char* d = ::mkdtemp(shm);
    if (!d) d = ::mkdtemp(tmp);
    return std::string(d ? d : ".");
  }();
  return dir;
}

// n facets on a wavy sheet, in a list.
JsListObj* Facets(int n) {
  JsListObj* l = nullptr;
  JkListMk(2, sizeof(JsStlFacet), n, 0, 0, &l);
  for (int i = 0; i < n; ++i) {
    const double x = i % 1000, y = i / 1000.0;
    JsStlFacet f{};
    const double p[3][3] = {{x, y, std::sin(x)}, {x + 1, y, std::sin(x + 1)}, {x, y + 1, std::cos(y)}};
    for (int v = 0; v < 3; ++v)
      for (int k = 0; k < 3; ++k) f.v[v][k] = p[v][k];
    f.n[2] = 1.0;
    JkListSet(l, i, &f);
  }
  return l;
}

// The file of n facets, written once by our writer.
std::string FileOf(int n) {
  const std::string path = Dir() + "/facets-" + std::to_string(n) + ".stl";
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    return path;
  }
  JsListObj* l = Facets(n);
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    STLprint(f, l);  // a short file fails the reads that use it
    std::fclose(f);
  }
  JkListDel(&l);
  return path;
}

// The median time of fn in ms, over at least 5 runs and 0.2 s.
double MedianMs(const std::function<void()>& fn) {
  std::vector<double> ms;
  double total = 0;
  while (ms.size() < 5 || (total < 200.0 && ms.size() < 1000)) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    total += ms.back();
  }
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
  return ms[ms.size() / 2];
}

// Our median beside ADMesh's, the ratio and the goal.
void Beside(benchmark::State& state, const std::vector<double>& ours, double admeshMs, double goal) {
  std::vector<double> m = ours;
  std::nth_element(m.begin(), m.begin() + static_cast<long>(m.size() / 2), m.end());
  const double ourMs = m.empty() ? 0 : m[m.size() / 2];
  state.counters["ms"] = ourMs;
  state.counters["admesh_ms"] = admeshMs;
  state.counters["vs_admesh"] = ourMs > 0 ? admeshMs / ourMs : 0;
  const bool met = ourMs > 0 && admeshMs >= goal * ourMs;
  state.SetLabel("goal: vs_admesh>=" + std::to_string(goal).substr(0, 3) + (met ? ": met" : ": NOT met"));
}

void BM_TarvoWrite(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  JsListObj* l = Facets(n);
  const std::string path = Dir() + "/tarvo-out.stl";
  std::vector<double> ours;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool ok = f && STLprint(f, l) == 0;
    if (f) std::fclose(f);
    if (!ok) {
      state.SkipWithError("STLprint failed");
      break;
    }
    ours.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.SetItemsProcessed(state.iterations() * n);
  JkListDel(&l);
  std::string in = FileOf(n);
  stl_file stl{};
  stl_open(&stl, in.data());
  const std::string out = Dir() + "/admesh-out.stl";
  const double admeshMs = stl_get_error(&stl) ? 0 : MedianMs([&] { stl_write_binary(&stl, out.c_str(), "bench"); });
  stl_close(&stl);
  Beside(state, ours, admeshMs, 1.0);
}

void BM_AdmeshWrite(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string in = FileOf(n);
  stl_file stl{};
  stl_open(&stl, in.data());
  if (stl_get_error(&stl)) {
    state.SkipWithError("stl_open failed");
    stl_close(&stl);
    return;
  }
  const std::string path = Dir() + "/admesh-out.stl";
  for (auto _ : state) stl_write_binary(&stl, path.c_str(), "bench");
  stl_close(&stl);
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_TarvoRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string path = FileOf(n);
  std::vector<double> ours;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    JsListObj* l = nullptr;
    const bool ok = STLReadFromFile(kStlBinary, path.c_str(), &l) == 0 && l && l->count == n;
    JkListDel(&l);
    if (!ok) {
      state.SkipWithError("read failed");
      break;
    }
    ours.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  state.SetItemsProcessed(state.iterations() * n);
  const double admeshMs = MedianMs([&] {
    stl_file stl{};
    stl_open(&stl, path.data());
    stl_close(&stl);
  });
  Beside(state, ours, admeshMs, 2.0);
}

void BM_AdmeshRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string path = FileOf(n);
  for (auto _ : state) {
    stl_file stl{};
    stl_open(&stl, path.data());
    const bool ok = !stl_get_error(&stl) && stl.stats.number_of_facets == n;
    stl_close(&stl);
    if (!ok) {
      state.SkipWithError("stl_open failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_TarvoWrite)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdmeshWrite)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TarvoRead)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdmeshRead)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
