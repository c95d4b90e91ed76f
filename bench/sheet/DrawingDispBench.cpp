// The display pass of a drawing over n members (10^3 and 10^4) spread over
// its geometry, dimension, text, hatch and symbol groups: the pass's own
// work (its group order, the group passes, the text pass, the outlines),
// the members answering at once.
#include <benchmark/benchmark.h>

#include <cstring>

#include "disp/DispTest.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "sheet/CdDrawing.h"

namespace {

constexpr int kMemberClass = 508;

// Returns 0 at once, so the measured time is that of the drawing's own pass and the message
// dispatch, not of drawing members.
int Drawn(JsObjHandle*, JsObjMsg*) { return 0; }

struct Page {
  JsObjDoc* doc = nullptr;
  int drawing = -1;
  // Members are dealt out in turn by k % 5, so 1,000 of them put 200 in each group; member 7 lands
  // in groups[2], the text group.
  explicit Page(int n) {
    OmInit();
    OmDocNew(nullptr, &doc);
    JgOm = doc;
    DiTestReset();
    CdDrawingClassSetup();
    OmMethodSet(kMemberClass, kOmMethodDisp, Drawn);
    JsDrawingData d{};
    std::strcpy(d.name, "Page");
    d.scale = 1.0;
    d.paper[1] = 420.0, d.paper[3] = 297.0;
    JsObjHandle h{-1, nullptr, 0};
    CdDrawingCreate(&d, &h);
    drawing = h.idx;
    // An index of -1 means no group yet; OmGrpAdd2 takes the address so that it can store the
    // group there.
    int32_t groups[5] = {-1, -1, -1, -1, -1};
    for (int k = 0; k < n; ++k) {
      int32_t word = k;
      JsOmAddHead head{};
      head.record = &word;
      head.reqIdx = -1;
      head.size = sizeof word;
      head.classWord = OmClassWord(kMemberClass, 0);
      int idx = -1;
      OmDocObjAdd(doc, doc->activeBin, &head, &idx);
      OmGrpAdd2(&groups[k % 5], idx);
    }
    JsObjHandle dh{drawing, nullptr, 0};
    // Done after the members are added, so the record pointer is taken from the drawing's current
    // object.
    OmUpdHandle(&dh);
    auto* r = static_cast<JsDrawing*>(dh.obj->record);
    r->geomGrp = groups[0];
    r->dimGrp = groups[1];
    r->textGrp = groups[2];
    r->hatchGrp = groups[3];
    r->symGrp = groups[4];
  }
  ~Page() {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
};

// The message goes to the drawing alone, whose display method passes it on to the five groups.
// Without a fixed iteration count the library may call this function several times with growing
// counts, and each call builds a new page outside the timed loop.
void BM_DrawingDisp(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Page page(n);
  JsObjMsg m;
  for (auto _ : state) {
    // Initialised anew for each pass, so nothing a pass leaves in the message reaches the next
    // one.
    JsObjMsgInit(&m, kOmMethodDisp);
    benchmark::DoNotOptimize(OmDocObjMsgIdx(page.doc, page.doc->activeBin, page.drawing, &m));
  }
  state.counters["ns_per_member"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawingDisp)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
