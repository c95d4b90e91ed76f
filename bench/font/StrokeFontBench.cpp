// The symbols of an in-memory stroke font looked up by character code and
// decoded from the file's bytes, as the text layout reads them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "font/FontStroke.h"

namespace {

// A font of the codes 32 to 126 and 160 to 255, each symbol of twelve
// lines, two polylines of eight points, an arc and a curve.
std::vector<uint8_t> Font() {
  JsFnStrokeFont f;
  f.name = "Bench";
  f.heightUp = 21;
  f.heightDown = 7;
  f.widthScale = 18;
  f.ranges = {{32, 126}, {160, 255}};
  f.symbolCount = 95 + 96;
  for (const auto& r : f.ranges) {
    for (int c = r[0]; c <= r[1]; ++c) {
      JsFnStrokeSymbol s;
      s.code = static_cast<uint16_t>(c);
      s.advance = 18;
      for (uint16_t k = 0; k < 12; ++k) s.lines.push_back({k, 0, static_cast<uint16_t>(k + 1), 21});
      for (int p = 0; p < 2; ++p) {
        std::vector<uint16_t> pts;
        for (uint16_t k = 0; k < 8; ++k) pts.insert(pts.end(), {k, static_cast<uint16_t>(2 * k)});
        s.plines.push_back(pts);
      }
      s.arcs.push_back({9, 10, 5, 0.0f, 180.0f});
      s.curves.push_back({0, 0, 5, 10, 10, 0});
      f.symbols.push_back(s);
    }
  }
  std::vector<uint8_t> bytes;
  fnStrokeFontToFnt(f, &bytes);
  return bytes;
}

void BM_SymbolGet(benchmark::State& state) {
  const std::vector<uint8_t> bytes = Font();
  JsFnStrokeFile file;
  if (fnStrokeFileOpen(bytes.data(), bytes.size(), &file) != 0) {
    state.SkipWithError("the font does not open");
    return;
  }
  JsFnStrokeSymbol sym;
  int code = 32;
  for (auto _ : state) {
    if (fnStrokeSymbolGet(file, code, &sym) != 0) {
      state.SkipWithError("a symbol does not read");
      return;
    }
    benchmark::DoNotOptimize(sym.lines.data());
    code = code == 126 ? 160 : code == 255 ? 32 : code + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SymbolGet);

}  // namespace

BENCHMARK_MAIN();
