// The drawing views' regeneration work over growing sizes: a whole-sheet
// pass over n views (10, 100, 1000), the association table of a view with
// n elements (10^3 to 10^5) and the label search in it. The views' own
// regeneration answers at once: what is measured is the driver's ordering
// and bookkeeping, the table's collection and sorting, and the search.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "annotobj/CdBreakLine.h"
#include "access/JsObjGenAt.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "curve/CdLine2.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3BBox.h"
#include "drawview/CdV3BrkData.h"
#include "drawview/CdV3GenBrkln.h"
#include "drawview/CdV3Regen.h"
#include "drawview/CdV3RegenGeom.h"
#include "drawview/CdView3Draw.h"
#include "disp/DispPubVars.h"
#include "drawview/CdV3ref.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/JsView3.h"
#include "feature/CdId.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "sheet/CdSheet.h"
#include "V3BenchSheet.h"

namespace {

constexpr int kLabelClass = 509;  // the model objects whose labels the elements show

using v3bench::Sheet;

// A whole-sheet pass over n views, every other one depending on the one
// before it.
void BM_SheetRegen(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Sheet s;
  if (!s.ok) {
    state.SkipWithError("the document cannot be made");
    return;
  }
  std::vector<int> views;
  for (int k = 0; k < n; ++k) views.push_back(s.NewView(k % 2 == 1 ? views.back() : -1));
  s.Rec()->viewGrp = s.Group(views);
  for (auto _ : state) {
    if (CdV3Regen(nullptr, nullptr, 1, 1) != 0) {
      state.SkipWithError("the pass failed");
      break;
    }
  }
  state.counters["ns_per_view"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SheetRegen)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A view with one view reference and n lines from it, each showing a model
// object with its own label {-43, k, 3, -1}.
struct ViewOfLines : Sheet {
  int view = -1;
  std::vector<std::vector<int>> labels;
  explicit ViewOfLines(int n) {
    if (!ok) return;
    ok = false;
    view = NewView(-1);
    JsV3ref r{};
    const int path[] = {1};
    if (OmDocIntegerCreate(doc, doc->activeBin, kCdV3refLabelTag, 1, path, &r.lblObj) != 0) return;
    r.owner = view;
    const int ref = Add(&r, sizeof r, OmClassWord(kCdV3refClass, kCdV3refRevision));
    std::vector<int> lines;
    for (int k = 0; k < n; ++k) {
      const int32_t word = 0;
      const int e = Add(const_cast<int32_t*>(&word), sizeof word, OmClassWord(kCdClsLine2, 0));
      const int src = Add(const_cast<int32_t*>(&word), sizeof word, OmClassWord(kLabelClass, 0));
      // Spread over the label order, not in it.
      labels.push_back({-43, (k * 7919) % n + 1, 3, -1, 0});
      JsObjHandle hs{src, nullptr, 0};
      int id = -1;
      if (OmLblSet(&hs, labels.back().data()) != 0 || CdIdCreate(e, kCdIdKindRegion, ref, &id) != 0 ||
          CdIdCreate(e, kCdIdKindModel, src, &id) != 0)
        return;
      lines.push_back(e);
    }
    View(view)->grp1 = Group(lines);
    View(view)->compDir = Group({ref});
    ok = true;
  }
  int Make(JsV3AssTbl* tbl) {
    *tbl = JsV3AssTbl{};
    tbl->sortMode = 2;
    tbl->collect = kCdV3AssGeom | kCdV3AssDims;
    tbl->keepLbl = 1;
    JsObjHandle h{view, nullptr, 0};
    return CdV3MakeAssTbl(&h, tbl, 0);
  }
};

void BM_MakeAssTbl(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ViewOfLines v(n);
  if (!v.ok) {
    state.SkipWithError("the view cannot be made");
    return;
  }
  for (auto _ : state) {
    JsV3AssTbl tbl{};
    const int st = v.Make(&tbl);
    CdV3ATblFree(&tbl);
    if (st != 0) {
      state.SkipWithError("the table cannot be built");
      break;
    }
  }
  state.SetComplexityN(n);
  state.counters["ns_per_element"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MakeAssTbl)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// Every element's label searched once in the built table.
void BM_SrchSameLbl(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ViewOfLines v(n);
  JsV3AssTbl tbl{};
  if (!v.ok || v.Make(&tbl) != 0 || tbl.ents->count < 3) {
    CdV3ATblFree(&tbl);
    state.SkipWithError("the table cannot be built");
    return;
  }
  JsV3AssEnt* ent = static_cast<JsV3AssEnt*>(tbl.ents->data) + 2;
  if (!ent->geom || ent->geom->count != n) {
    CdV3ATblFree(&tbl);
    state.SkipWithError("the lines are not in the reference's entry");
    return;
  }
  for (auto _ : state) {
    for (const std::vector<int>& l : v.labels) {
      int item = -1, list = 0;
      CdV3SrchSameLbl(ent, 1, static_cast<int>(l.size()), l.data(), &item, &list);
      benchmark::DoNotOptimize(item);
    }
  }
  CdV3ATblFree(&tbl);
  state.SetComplexityN(n);
  state.counters["ns_per_search"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SrchSameLbl)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

int Drawn(JsObjHandle*, JsObjMsg*) { return 0; }
int NoUid(JsObjHandle*, JsObjMsg*) { return 0; }

// The re-association of a view's n lines with the table of the same lines:
// each found by the first search and its identity and attributes carried.
void BM_RegenVuGeom(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ViewOfLines v(n);
  if (!v.ok) {
    state.SkipWithError("the view cannot be made");
    return;
  }
  OmMethodSet(kCdClsLine2, kOmMethodUid, NoUid);
  for (auto _ : state) {
    state.PauseTiming();
    JsV3AssTbl tbl{};
    const int made = v.Make(&tbl);
    state.ResumeTiming();
    JsObjHandle h{v.view, nullptr, 0};
    const int st = made == 0 ? CdV3RegenVuGeom(&h, &tbl, 0, 0, 0, nullptr) : 1;
    state.PauseTiming();
    CdV3ATblFree(&tbl);
    state.ResumeTiming();
    if (st != 0) {
      state.SkipWithError("the re-association failed");
      break;
    }
  }
  state.SetComplexityN(n);
  state.counters["ns_per_item"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RegenVuGeom)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// A wire view's drawing with n members in its visible edges.
void BM_ViewDraw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ViewOfLines v(n);
  if (!v.ok) {
    state.SkipWithError("the view cannot be made");
    return;
  }
  v.View(v.view)->grp2 = v.View(v.view)->grp1;
  v.View(v.view)->grp1 = -1;
  OmMethodSet(kCdClsLine2, kOmMethodDisp, Drawn);
  YeDispPubVars::get(nullptr)->renderStyle = 0;
  JsObjHandle h{v.view, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  for (auto _ : state) benchmark::DoNotOptimize(CdView3Draw(&h, &m));
  state.SetComplexityN(n);
  state.counters["ns_per_member"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ViewDraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

// A sheet with one view of n vertical breaks with two zig-zags each, 10
// apart.
struct BrokenView : Sheet {
  int view = -1;
  explicit BrokenView(int n) {
    if (!ok) return;
    ok = false;
    CdLine2ClassSetup();
    CdBreakLineClassSetup();
    view = NewView(-1);
    std::vector<int> brks;
    for (int k = 0; k < n; ++k) {
      JsBreakLineInfo b{};
      b.p1[0] = 10.0 * k;
      b.p2[0] = 10.0 * k + 5.0;
      b.gap = 2.0;
      b.layer = 1;
      b.style = kBrkStyleZigZag2;
      int idx = -1;
      if (CdBreakLineCreate(&b, &idx) != 0) return;
      brks.push_back(idx);
    }
    View(view)->brkGrp = Group(brks);
    ok = view >= 1;
  }
};

void BM_GenBrkln(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BrokenView v(n);
  if (!v.ok) {
    state.SkipWithError("the view cannot be made");
    return;
  }
  JsObjHandle h{v.view, nullptr, 0};
  for (auto _ : state) {
    if (CdV3GenBrkln(&h, 0, nullptr, 0.0, 10.0 * n, 0.0, 50.0, nullptr, nullptr, 1) != 0) {
      state.SkipWithError("the generation failed");
      break;
    }
  }
  state.SetComplexityN(n);
  state.counters["ns_per_break"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenBrkln)->Arg(10)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond)->Complexity();

// CdV3CalcVuBBox over a view whose plain geometry is n 2D lines (10^3 to
// 10^5): each converted to its curve and asked for its box.
void BM_CalcVuBBox(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Sheet s;
  if (!s.ok) {
    state.SkipWithError("the sheet cannot be made");
    return;
  }
  CdLine2ClassSetup();
  const int view = s.NewView(-1);
  std::vector<int> lines;
  for (int k = 0; k < n; ++k) {
    const double pts[4] = {static_cast<double>(k), 0.0, static_cast<double>(k) + 1.0, 0.5 * k};
    int idx = -1;
    if (CdLine2Create(pts, nullptr, 0, &idx) != 0) {
      state.SkipWithError("a line cannot be made");
      return;
    }
    lines.push_back(idx);
  }
  s.View(view)->grp1 = s.Group(lines);
  JsObjHandle h{view, nullptr, 0};
  double box[6];
  for (auto _ : state) {
    if (CdV3CalcVuBBox(&h, box) != 0) {
      state.SkipWithError("the box failed");
      break;
    }
    benchmark::DoNotOptimize(box[1]);
  }
  state.SetComplexityN(n);
  state.counters["ns_per_member"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalcVuBBox)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
