// Texts created through fnCreateTextW, 10 to 10,000 characters, with and
// without wrapping, in a stroke font compiled for the run and in a fixture
// TrueType face: characters per second and the time per character, which
// stays flat as the text grows when the layout is linear.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/JkFnDef.h"
#include "core/JkMem.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "font/FontLoad.h"
#include "font/FontTextCreate.h"
#include "font/FontTool.h"

namespace {

// A search folder whose "supp" holds a stroke font of the ASCII codes and
// the table, and the fixture faces as the installed ones; once.
void Fonts() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("TARVO_FONT_DIR", TARVO_BENCH_FIXTURES "/fonts", 1);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("text_bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "supp");
  std::string t = "Tarvo Bench Stroke\n2\n0\n21,7,21\n95\n\n1\n32,126\n\n";
  for (int c = 32; c <= 126; ++c)
    t += std::to_string(c) + "\n16\n" + (c == ' ' ? "" : "LINE  0,0,16,21\nLINE  0,21,16,0\n") + "END\n\n";
  const std::filesystem::path asc = dir / "supp" / "jkbench.asc";
  std::ofstream(asc) << t;
  fnFontCompile(asc.c_str());
  std::ofstream(dir / "supp" / "_font_table") << "4\n1 jkbench.fnt\n";
  JkPathSet(dir.c_str());
  JkStrCpy(JgFnDefName, "Tarvo Bench Stroke", kJgFnDefNameSize);
}

// args: characters, wrap (0 or 1), TrueType (0 or 1).
void BM_CreateText(benchmark::State& state) {
  Fonts();
  const int n = static_cast<int>(state.range(0));
  std::u16string text;
  const char16_t* words = u"the quick brown fox jumps over a lazy dog ";
  while (static_cast<int>(text.size()) < n) text += words;
  text.resize(static_cast<size_t>(n));
  JsFnTextAttr base{};
  JkStrCpy(base.font, state.range(2) ? "Tarvo Test Sans" : "Tarvo Bench Stroke", sizeof base.font);
  base.height = 2.5f;
  base.aspect = 1;
  base.spacing = 0.1f;
  base.lineSpacing = 1.25f;
  base.taper = 1;
  base.scale = 1;
  base.horAlign = 1;
  base.verAlign = 4;
  base.fitMode = state.range(1) ? 1 : 0;
  base.boxWidth = 60;
  for (auto _ : state) {
    JsFnTextAttr at = base;
    float* buf = nullptr;
    if (fnCreateTextW(&at, text.c_str(), 0, nullptr, &buf, 0) != 0) state.SkipWithError("the text was not created");
    benchmark::DoNotOptimize(buf);
    JkMemFree(&buf);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_char"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateText)->ArgsProduct({{10, 100, 1000, 10000}, {0, 1}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
