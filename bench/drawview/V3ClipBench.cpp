// The clipping of a view's objects at its breaks: CdClipChkObj over a group
// of lines that cross every break.
#include <benchmark/benchmark.h>

#include <vector>

#include "V3BenchSheet.h"
#include "core/JkMem.h"
#include "curve/CdLine2.h"
#include "drawview/CdClipChk.h"
#include "drawview/CdViewClip.h"
#include "om/OmObj.h"

namespace {

using v3bench::Sheet;

// Break b: the vertical line x = 10 b + 5 over y -10..110, its strip 2
// wide, closed to 1.
int AddBreaks(JsClipCtx* clip, int breaks) {
  for (int b = 0; b < breaks; ++b) {
    // With 4 breaks the lines stand at x 5, 15, 25 and 35 and the strips cover 5..7 up to 35..37,
    // so neighbouring strips never overlap.
    const double x = 10.0 * b + 5.0;
    JsClipBnd bnd{};
    bnd.kind = kCdClipBrkStrip;
    bnd.size = 1.0;
    bnd.npts = 3;
    // The first two points are the ends of the break line; the third, 2 to the right of the first,
    // gives the strip its width.
    const double pts[6] = {x, -10, x, 110, x + 2.0, -10};
    if (JkMemDup(sizeof pts, pts, &bnd.pts) != 0 || CdClipBndAdd(clip, kCdClipFirst, &bnd) != 0) return 1;
  }
  return CdClipBndsGet(clip);
}

void BM_ClipChkObj(benchmark::State& state) {
  const int curves = static_cast<int>(state.range(0));
  const int breaks = static_cast<int>(state.range(1));
  Sheet s;
  if (!s.ok) {
    state.SkipWithError("the sheet cannot be made");
    return;
  }
  CdLine2ClassSetup();
  std::vector<int> lines;
  for (int k = 0; k < curves; ++k) {
    // y runs from 0 to just under 100, inside the breaks' -10..110, and x from 0 past the last
    // strip (0..50 for 4 breaks), so each line crosses every break.
    const double y = 100.0 * k / curves;
    const double pts[4] = {0.0, y, 10.0 * breaks + 10.0, y};
    int idx = -1;
    if (CdLine2Create(pts, nullptr, 0, &idx) != 0) {
      state.SkipWithError("a line cannot be made");
      return;
    }
    lines.push_back(idx);
  }
  JsClipCtx clip{};
  clip.noOwn = 1;
  clip.bin = JgOm->activeSlot;
  if (AddBreaks(&clip, breaks) != 0) {
    state.SkipWithError("the breaks cannot be made");
    CdClipPurge(&clip);
    return;
  }
  JsObjMsg msg{};
  msg.arg1 = reinterpret_cast<uintptr_t>(&clip);
  for (auto _ : state) {
    for (int idx : lines) {
      JsObjHandle h{idx, nullptr, 0};
      if (CdClipChkObj(&h, &msg) != 0) {
        state.SkipWithError("the clip failed");
        break;
      }
    }
    state.PauseTiming();
    // Deletes the objects listed by this pass, untimed, before the array holding their indices is
    // freed; with the count back at 0 the next pass starts from an empty list.
    for (int i = 0; i < clip.count; ++i) OmDocNetDelIdx(JgOm, JgOm->activeBin, clip.array[i], 0);
    JkMemFree(&clip.array);
    clip.count = 0;
    state.ResumeTiming();
  }
  CdClipPurge(&clip);
  state.SetComplexityN(curves);
  // Inverted rate, so time per curve over all its breaks: 1000 curves in 2 ms give 2 us, whatever
  // the break count.
  state.counters["ns_per_curve"] = benchmark::Counter(
      static_cast<double>(curves), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClipChkObj)->ArgsProduct({{1000, 10000}, {1, 4, 16}})->Unit(benchmark::kMillisecond);

}  // namespace
