// The dimension attributes drawing objects ask for: CdDimAttrGet over a
// working set whose active standard names a linear style, by the standard
// and by the document's default.
#include <benchmark/benchmark.h>

#include <cstring>

#include "dimeval/DmStyTyp.h"
#include "startup/DbInit.h"
#include "style/CdStyMgr.h"
#include "style/CdStyQuery.h"

namespace {

// A standard naming linear style 1; with a default, linear style 2 is the
// document's default.
void Setup(bool withDefault) {
  std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
  YsDftStd& s = YgStyMgr.std[0];
  s.ID = 1;
  s.Base = 2;
  s.refs[kStyLnr - 2] = 1;
  YgStyMgr.activeStd = 1;
  YgStyMgr.lnr[0].ID = 1;
  YgStyMgr.lnr[1].ID = 2;
  if (withDefault) YgStyMgr.defStyle[kStyLnr - 2] = 2;
}

void BM_DimAttrGet(benchmark::State& state) {
  JkDbInit(0, 0);
  Setup(state.range(0) != 0);
  JsDimAttr a{};
  for (auto _ : state) {
    CdDimAttrGet(kDmStyLinear, &a);
    benchmark::DoNotOptimize(a);
  }
  state.SetItemsProcessed(state.iterations());
  std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
}
BENCHMARK(BM_DimAttrGet)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
