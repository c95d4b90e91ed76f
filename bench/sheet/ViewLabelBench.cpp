// The next free view label of a sheet holding n section views (10, 100,
// 1000) labelled one after the other from "A": the worst case, every round
// finds the label in use, so n + 1 rounds each list and read the n views.
#include <benchmark/benchmark.h>

#include <cstring>

#include "drawview/JsView3.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "sheet/CdDrawingViewLbl.h"
#include "sheet/CdSheet.h"
#include "drawview/CdV3Names.h"

namespace {

constexpr int kRootSlot = 4;

// The const_cast is needed because the head's record pointer is not const. The result is the index
// of the new object.
int Add(JsObjDoc* doc, int cls, int revision, const void* rec, int size) {
  JsOmAddHead head{};
  head.record = const_cast<void*>(rec);
  head.reqIdx = -1;
  head.size = size;
  head.classWord = OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(revision));
  int idx = -1;
  OmDocObjAdd(doc, doc->activeBin, &head, &idx);
  return idx;
}

struct Sheet {
  JsObjDoc* doc = nullptr;
  int sheet = -1;
  explicit Sheet(int n) {
    OmInit();
    OmDocNew(nullptr, &doc);
    JgOm = doc;
    // The active bin is entered in the root slot as well, so one bin stands in two places; the
    // destructor empties this slot before the document is freed.
    doc->bins[kRootSlot] = doc->activeBin;
    CdClass90Setup();
    CdView3ClassSetup();
    JsSheet s{};
    s.activeDwg = s.dwgFolder = -1;
    char label[kCdViewLabelBytes] = "A";
    int32_t group = -1;
    for (int k = 0; k < n; ++k) {
      JsView3 v{};
      v.type = kCdV3TypeSection;
      v.comp = -1;
      std::strcpy(v.label, label);
      OmGrpAdd2(&group, Add(doc, kCdView3Class, kCdView3Revision, &v, sizeof v));
      // Stepped after the copy, so the first view keeps "A" and each later one gets the label that
      // follows its predecessor's, without gaps.
      CdV3IncSectLbl(label);
    }
    s.viewGrp = group;
    // The sheet is added last because its record must already carry the index of the finished view
    // group.
    sheet = Add(doc, kCdSheetClass, kCdSheetRevision, &s, sizeof s);
  }
  ~Sheet() {
    doc->bins[kRootSlot] = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
};

void BM_View3NextLabel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Sheet s(n);
  JsObjHandle h{s.sheet, nullptr, 0};
  for (auto _ : state) {
    // The label is both the start of the search and its result, so it goes back to "A" each time.
    // Starting from the label found before would end the search in the first round and skip the
    // worst case.
    char label[kCdViewLabelBytes] = "A";
    if (CdView3NextLabel(&h, kCdV3TypeSection, label) != 0) {
      state.SkipWithError("CdView3NextLabel failed");
      break;
    }
    benchmark::DoNotOptimize(label);
  }
  // Counts view reads, n in each of n + 1 rounds: 10 views make 110 reads and 1,000 views make
  // 1,001,000, so the figure stays comparable while the total time grows with the square of n.
  state.counters["ns_per_view_read"] = benchmark::Counter(
      static_cast<double>(n) * (n + 1), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_View3NextLabel)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
