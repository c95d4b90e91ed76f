// The evaluation of an expanded table of n rows of six columns (100 and
// 1,000 rows), every cell a short text: display texts, sizes, grid and
// text anchors, each cell's text measured once.
#include <benchmark/benchmark.h>

#include <string>

#include "core/JkList.h"
#include "core/JkStr.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "tablesym/CdTblEval.h"
#include "tablesym/CdTblList.h"

namespace {

constexpr int kCols = 6;

struct Sheet {
  JsObjDoc* doc = nullptr;
  Sheet() {
    OmInit();
    OmDocNew(nullptr, &doc);
    JgOm = doc;
  }
  ~Sheet() {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
};

// A table of rows x six cells "r.c", characters 2 high, margins 1; the
// title row shown, one heading row.
bool Make(int rows, JsCdTbl* t) {
  *t = JsCdTbl{};
  t->kind = kCdTableUser;
  t->rows = rows;
  t->cols = kCols;
  t->headRows = 1;
  t->at.caption = 2;
  t->at.hMargin = t->at.vMargin = 1.0;
  if (CdTblListCrt(kCdTblCells, t) != 0) return false;
  auto* cells = static_cast<JsCdCell*>(t->cells->data);
  for (int i = 0; i < rows * kCols; ++i) {
    JsCdCell& c = cells[i];
    c.text = JkStrDup((std::to_string(i / kCols) + "." + std::to_string(i % kCols)).c_str());
    c.hMargin = c.vMargin = -1.0;
    c.textAt.charHeight = 2.0f;
    c.textAt.charAspect = 1.0f;
    c.textAt.lineSpace = 1.0f;
    c.textAt.hAlign = 1;
    c.textAt.vAlign = 3;
    if (!c.text) return false;
  }
  return true;
}

void BM_TblEval(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Sheet sheet;
  JsCdTbl t{};
  if (!Make(rows, &t)) {
    CdTblFree(&t);
    state.SkipWithError("the table cannot be made");
    return;
  }
  for (auto _ : state) {
    if (CdTblEval(1, &t) != 0) {
      state.SkipWithError("the evaluation failed");
      break;
    }
  }
  CdTblFree(&t);
  state.counters["ns_per_cell"] = benchmark::Counter(
      static_cast<double>(rows) * kCols, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TblEval)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
