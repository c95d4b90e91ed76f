// Sheet activations: CdStyLoadFromSheet rebuilding the working set from a
// sheet's style block of a few, some and many styles.
#include <benchmark/benchmark.h>

#include <cstring>

#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "sheet/CdSheet.h"
#include "startup/DbInit.h"
#include "style/CdStyMgr.h"
#include "style/CdStySheet.h"

namespace {

// Marks the first n slots of a style array used, up to its room; the
// styles marked.
template <class R, size_t N>
int Use(R (&array)[N], int n) {
  int i = 0;
  for (; i < n && i < static_cast<int>(N); ++i) {
    array[i].ID = i + 1;
    array[i].state = kStyUsed;
  }
  return i;
}

// A working set of one used standard and n used styles spread over the
// dimension, text and hatch types.
void Fill(int n) {
  std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
  YgStyMgr.std[0].ID = 1;
  YgStyMgr.std[0].Base = 2;
  YgStyMgr.std[0].state = kStyUsed;
  YgStyMgr.activeStd = 1;
  n -= Use(YgStyMgr.lnr, n);
  n -= Use(YgStyMgr.ang, n);
  n -= Use(YgStyMgr.diaRad, n);
  n -= Use(YgStyMgr.arcL, n);
  n -= Use(YgStyMgr.chmf, n);
  n -= Use(YgStyMgr.hlCall, n);
  n -= Use(YgStyMgr.ord, n);
  n -= Use(YgStyMgr.text, n);
  Use(YgStyMgr.hat, n);
}

// A document with one sheet (a cleared record of the current revision)
// whose block holds the working set of n styles.
void BM_SheetActivate(benchmark::State& state) {
  JkDbInit(0, 0);
  OmInit();
  JsObjDoc* doc = nullptr;
  if (OmDocNew(nullptr, &doc) != 0) {
    state.SkipWithError("no document");
    return;
  }
  JgOm = doc;
  doc->bins[4] = doc->activeBin;
  CdClass90Setup();
  static JsSheet record;
  std::memset(static_cast<void*>(&record), 0, sizeof record);
  JsOmAddHead head{};
  head.record = &record;
  head.reqIdx = -1;
  head.size = static_cast<int32_t>(sizeof record);
  head.classWord = OmClassWord(90, kCdSheetRevision);
  JsObjHandle sheet{-1, nullptr, 0};
  if (OmDocObjAdd(doc, doc->activeBin, &head, &sheet.idx) != 0) {
    state.SkipWithError("no sheet");
    return;
  }
  Fill(static_cast<int>(state.range(0)));
  if (CdStySaveToSheet(&sheet, 1) != 0) state.SkipWithError("the block is not written");
  for (auto _ : state) {
    const int st = CdStyLoadFromSheet(&sheet);
    benchmark::DoNotOptimize(st);
  }
  state.SetItemsProcessed(state.iterations());
  std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
  JgOm = nullptr;
  OmDocFree(&doc);
}
BENCHMARK(BM_SheetActivate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
