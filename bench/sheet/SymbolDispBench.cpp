// The display and pick passes over n symbols (10^3 and 10^4 table circles)
// of one group: the cached display (the graphics built on the first pass,
// then drawn from the display data), the export pass that evaluates each
// symbol anew (draw kind 11), and the pick over the cached data.
#include <benchmark/benchmark.h>

#include "curve/CdCop2.h"
#include "disp/DispPubVars.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickRec.h"
#include "sheet/CdSymbol.h"

namespace {

struct Symbols {
  JsObjDoc* doc = nullptr;
  int group = -1;
  bool ok = true;
  // Stops at the first symbol that cannot be made or grouped and leaves ok false; the benchmarks
  // test it before they measure.
  explicit Symbols(int n) {
    OmInit();
    OmDocNew(nullptr, &doc);
    JgOm = doc;
    CdClass123Setup();
    CdCop2ClassSetup();
    for (int k = 0; k < n && ok; ++k) {
      JsCdSym d{};
      d.kind = kCdSymQuad;
      d.u.quad.table = -1;
      d.u.quad.radius = 2.0f;
      // Rows of 100 circles at a pitch of 5: symbol 250 has its centre at (250, 10). With radius
      // 2, neighbours stay 1 apart and do not overlap.
      d.u.quad.centre[0] = 5.0 * (k % 100);
      d.u.quad.centre[1] = 5.0 * (k / 100);
      d.u.quad.line = JsWireAt{7, 0, 1, 0};
      JsObjHandle h{-1, nullptr, 0};
      ok = CdSymbolCreate(&d, &h) == 0 && OmGrpAdd2(&group, h.idx) == 0;
    }
  }
  ~Symbols() {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // Sends one message to the whole group and returns its status. The argument travels in arg1:
  // null for display, the address of the pick record for a pick.
  int Pass(int method, void* arg) {
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    m.arg1 = reinterpret_cast<uintptr_t>(arg);
    return OmDocGrpMsgIdx(doc, doc->activeBin, group, &m);
  }
};

void PerSymbol(benchmark::State& state, int n) {
  state.counters["ns_per_symbol"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SymbolDispCached(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Symbols s(n);
  // This untimed pass builds the graphics, so the loop below measures drawing from the cached data
  // only.
  if (!s.ok || s.Pass(kOmMethodDisp, nullptr) != 0) {
    state.SkipWithError("the symbols cannot be made or drawn");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(s.Pass(kOmMethodDisp, nullptr));
  PerSymbol(state, n);
}
BENCHMARK(BM_SymbolDispCached)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SymbolDispExport(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Symbols s(n);
  // Asked for after the symbols are made, when their document is already current; the result may
  // be null and is checked before use.
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!s.ok || !pv) {
    state.SkipWithError("the symbols cannot be made");
    return;
  }
  // The draw kind is set just around the loop and put back to 0 afterwards, so the export setting
  // does not carry over into a benchmark run later in the process.
  pv->drawKind = kDiDrawKindExport;
  for (auto _ : state) benchmark::DoNotOptimize(s.Pass(kOmMethodDisp, nullptr));
  pv->drawKind = 0;
  PerSymbol(state, n);
}
BENCHMARK(BM_SymbolDispExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SymbolPick(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Symbols s(n);
  // Static storage starts zeroed, so the symbol class is the only one with a non-zero entry. The
  // record holds a pointer to the local tables array, which has to outlive the loop.
  static uint8_t filt[512];
  filt[kCdClsSymbol] = 1;
  uint8_t* tables[3] = {nullptr, filt, nullptr};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.ftrDepth = -1;
  // The pick works on display data, so one display pass has to succeed before the timing starts.
  if (!s.ok || s.Pass(kOmMethodDisp, nullptr) != 0) {
    state.SkipWithError("the symbols cannot be made or drawn");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(s.Pass(kOmMethodPick, &rec));
  PerSymbol(state, n);
}
BENCHMARK(BM_SymbolPick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
