// TrueType glyphs turned into text items against FreeType's own
// decomposition of the same outline, and stroke glyphs drawn and placed as
// the text layout does it, over the fixture fonts.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <chrono>
#include <cstdlib>
#include <vector>

#include "core/JkMem.h"
#include "font/FontGlyph.h"
#include "font/FontLoad.h"
#include "font/FontStroke.h"
#include "font/FontTTGlyph.h"

namespace {

const char* const kCodes = "OBMAOgBe";

// fnTTGlyphToItems per glyph (at height 100) and, in the same run, FreeType
// loading and decomposing the glyph; "ratio" is the first's time over the
// second's.
void BM_TTGlyphToItems(benchmark::State& state) {
  setenv("TARVO_FONT_DIR", TARVO_BENCH_FIXTURES "/fonts", 1);
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  FT_Init_FreeType(&lib);
  FT_New_Face(lib, TARVO_BENCH_FIXTURES "/fonts/TarvoTestSans.ttf", 0, &face);
  FT_Outline_Funcs f{};
  f.move_to = [](const FT_Vector*, void* u) { return ++*static_cast<int*>(u), 0; };
  f.line_to = [](const FT_Vector*, void* u) { return ++*static_cast<int*>(u), 0; };
  f.conic_to = [](const FT_Vector*, const FT_Vector*, void* u) { return ++*static_cast<int*>(u), 0; };
  f.cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector*, void* u) { return ++*static_cast<int*>(u), 0; };
  double ours = 0, theirs = 0;
  long n = 0;
  for (auto _ : state) {
    const unsigned code = static_cast<unsigned char>(kCodes[n++ % 8]);
    auto t0 = std::chrono::steady_clock::now();
    int count = 0;
    JsFnTextItem* items = nullptr;
    fnTTGlyphToItems("Tarvo Test Sans", code, kFnTTRegular, 100, &count, &items);
    benchmark::DoNotOptimize(count);
    fnTextItemsFree(count, items);
    JkMemFree(&items);
    auto t1 = std::chrono::steady_clock::now();
    int segments = 0;
    FT_Load_Char(face, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP);
    FT_Outline_Decompose(&face->glyph->outline, &f, &segments);
    benchmark::DoNotOptimize(segments);
    auto t2 = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    theirs += std::chrono::duration<double>(t2 - t1).count();
  }
  state.SetItemsProcessed(n);
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
}
BENCHMARK(BM_TTGlyphToItems);

// A stroke font of the codes 32 to 126, each symbol of six lines, a
// polyline, an arc and a curve, loaded into a slot.
FnFontSlot* StrokeSlot() {
  static FnFontSlot slot{};
  if (slot.image) return &slot;
  JsFnStrokeFont font;
  font.name = "Bench";
  font.heightUp = 21;
  font.heightDown = 7;
  font.widthScale = 18;
  font.ranges = {{32, 126}};
  font.symbolCount = 95;
  for (int c = 32; c <= 126; ++c) {
    JsFnStrokeSymbol s;
    s.code = static_cast<uint16_t>(c);
    s.advance = 18;
    for (uint16_t k = 0; k < 6; ++k) s.lines.push_back({k, 0, static_cast<uint16_t>(k + 2), 21});
    s.plines.push_back({0, 0, 4, 8, 8, 0, 12, 8});
    s.arcs.push_back({9, 10, 6, 0.0f, 180.0f});
    s.curves.push_back({0, 0, 9, 20, 18, 0});
    font.symbols.push_back(s);
  }
  std::vector<uint8_t> bytes;
  fnStrokeFontToFnt(font, &bytes);
  JkMemAlloc(bytes.size() + 1, &slot.image);
  std::copy(bytes.begin(), bytes.end(), slot.image);
  slot.imageSize = bytes.size();
  fnFontSlotImage(&slot);
  return &slot;
}

// Stroke glyphs drawn and placed one after another along a run of text at
// an angle, slanted; items per second are glyphs.
void BM_StrokeGlyphsPlaced(benchmark::State& state) {
  FnFontSlot* slot = StrokeSlot();
  JsFnTextAttr at{};
  at.height = 5;
  at.aspect = 1;
  at.scale = 1;
  at.taper = 1;
  at.angle = 30;
  at.slant = 15;
  at.lineFlags = 1;
  JsFnTextLayout lay{};
  fnTextMetricsSet(&at, slot, &lay);
  long n = 0;
  for (auto _ : state) {
    int count = 0;
    JsFnTextItem* items = nullptr;
    float adv = 0;
    fnGlyphItemsGet(static_cast<uint32_t>(33 + n % 90), slot, 0, 0, 0, 1, &count, &items, &adv);
    fnCharItemsPlace(static_cast<int>(n % 80), &at, &count, &items, adv, &lay, slot);
    benchmark::DoNotOptimize(count);
    fnTextItemsFree(count, items);
    JkMemFree(&items);
    ++n;
  }
  state.SetItemsProcessed(n);
}
BENCHMARK(BM_StrokeGlyphsPlaced);

}  // namespace

BENCHMARK_MAIN();
