// Section views over growing sizes: the stepped section line through n
// step points (10^3 to 10^5), and the adjacent hatches of every hatch of a
// section view of n hatches (10^2, 10^3), each search a walk of the view's
// section geometry.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "access/CdTarg.h"
#include "annotobj/CdHatch.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "drawview/CdV3DefnBorder.h"
#include "drawview/CdV3SectLine.h"
#include "drawview/CdV3ref.h"
#include "drawview/JsView3.h"
#include "feature/CdId.h"
#include "feature/CdLblWords.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "sheet/CdSheet.h"
#include "V3BenchSheet.h"

namespace {

// Times two section-view searches and reports the cost per item with a fitted complexity. The
// first benchmark passes plain step points straight to CdV3SectOrthPts. The second needs a whole
// SectionSheet, where hatches, curves, labels and a feature refer to each other, before it can ask
// CdV3FindAdjHat about each hatch in turn. Input is built ahead of the timed loops, and a failed
// call ends in SkipWithError.
void BM_SectOrthPts(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<JsSmrtpntData> steps(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    // Spread along the line in no order, partners offset alternately.
    const int pos = (k / 2 * 7919) % n;
    // Points 2j and 2j + 1 share a position. With n = 1000, k = 2 and 3 both get 7919 % 1000 =
    // 919, so x = 419, with y = 0 for the first and -3 for the second. 7919 shares no factor with
    // a power of ten, so no two pairs coincide.
    steps[static_cast<size_t>(k)].p[0] = -0.5 * n + pos;
    steps[static_cast<size_t>(k)].p[1] = k % 2 ? (k % 4 == 1 ? 3.0 : -3.0) : 0.0;
  }
  const JsPoint a{0, 0, 0}, b{1, 0, 0};
  const double lim[4] = {-1.0 * n, 1.0 * n, -10, 10};
  for (auto _ : state) {
    int count = 0;
    JsPoint* pts = nullptr;
    if (CdV3SectOrthPts(&a, &b, lim, nullptr, nullptr, n, steps.data(), &count, &pts) != 0) {
      state.SkipWithError("CdV3SectOrthPts failed");
      break;
    }
    benchmark::DoNotOptimize(pts);
    // The call hands over a new array each time, so it is freed inside the loop and the free is
    // part of the measured time.
    JkMemFree(&pts);
  }
  // The inverted rate is time / (n * iterations) in seconds: 1000 points in 20 us give 2e-8,
  // printed as 20n.
  state.counters["ns_per_point"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(n);
}
BENCHMARK(BM_SectOrthPts)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond)->Complexity();

constexpr int kHolder = 510;       // label holders and the section feature
constexpr int kAssCrvsKind = 253;  // the index-list kind of a hatch's curves

int HeadUid(JsObjHandle* h, JsObjMsg* m) {
  if (m->arg2) *reinterpret_cast<JsUid*>(m->arg2) = h->obj->uid;
  return 0;
}

// A section view by feature face with n hatches, one boundary curve each,
// their faces in ten position codes.
struct SectionSheet : v3bench::Sheet {
  std::vector<int> hatches;

  int Raw(int cls) {
    int32_t w = 0;
    return Add(&w, sizeof w, OmClassWord(static_cast<uint16_t>(cls), 0));
  }
  JsOmObj* Obj(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    OmUpdHandle(&h);
    return h.obj;
  }
  explicit SectionSheet(int n) {
    if (!ok) return;
    // Cleared first so that every early return below leaves the sheet marked unusable; only the
    // last line can set it again.
    ok = false;
    OmMethodSet(kHolder, kOmMethodUid, HeadUid);
    const int ftr = Raw(kHolder);
    // The same three numbers follow kLblUid in the labels below, which is how their faces name
    // this feature.
    Obj(ftr)->uid = JsUid{4, 5, 6};
    const int view = NewView(-1);
    JsView3* r = View(view);
    r->type = kCdV3TypeSection;
    r->sectMeth = 2;
    r->version = 1300;
    r->obj540 = ftr;
    JsV3refData d{};
    std::strcpy(d.part, "Part");
    d.pathCount = 1;
    d.path[0] = Raw(kCdClsComp);
    const JsWireAt wire{1, 1, 1, 0};
    int ref = -1;
    if (CdV3refCreate(&d, &wire, &ref) != 0) return;
    static_cast<JsV3ref*>(Obj(ref)->record)->owner = view;
    for (int k = 0; k < n; ++k) {
      JsCdHatch rec{};
      // The list must exist before the hatch is added, as the record carries its index; the curve
      // joins the list later without touching the record.
      if (OmIdxListCreate(kAssCrvsKind, 1, &rec.assCrvs) != 0) return;
      const int h = Add(&rec, sizeof rec, OmClassWord(kCdClsHatch, kCdHatchRevision)), c = Raw(kHolder),
                l = Raw(kHolder);
      const int code = k % 10 + 1;
      const int lbl[] = {kLblSkip, kLblSkip, kLblFace, kLblUid, 4, 5, 6, code, 1, kLblFace, kLblUid, 4, 5, 6, 9, 1, 0};
      JsObjHandle lh{l, nullptr, 0};
      // These ids complete the chain from a hatch through its curve list to the curve, whose id
      // leads to label l and its two faces.
      if (OmLblSet(&lh, lbl) != 0 || CdIdCreate(h, kCdIdKindRegion, ref, nullptr) != 0 ||
          CdIdCreate(c, kCdIdKindModel, l, nullptr) != 0)
        return;
      if (OmIdxListAdd(rec.assCrvs, c, 1) != 0) return;
      hatches.push_back(h);
    }
    View(view)->grp1 = Group(hatches);
    ok = View(view)->grp1 >= 1;
  }
};

void BM_FindAdjHat(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SectionSheet s(n);
  if (!s.ok) {
    state.SkipWithError("the section sheet could not be made");
    return;
  }
  JsListObj* res = nullptr;
  if (JkListMk(2, sizeof(int32_t), n, n, 0, &res) != 0) {
    state.SkipWithError("no result list");
    return;
  }
  for (auto _ : state) {
    for (int h : s.hatches) {
      res->count = 0;
      JsObjHandle hh{h, nullptr, 0};
      // Codes repeat every ten hatches, so n / 10 share one, the searched hatch included: for n =
      // 100, k = 3, 13, ... 93 make ten. Sizes must therefore be multiples of ten.
      if (CdV3FindAdjHat(&hh, res, nullptr) != 0 || res->count != n / 10) {
        state.SkipWithError("CdV3FindAdjHat failed");
        break;
      }
    }
  }
  JkListDel(&res);
  // An iteration runs n searches, so if each walks all n hatches, this figure grows with n and the
  // fit is quadratic.
  state.counters["ns_per_hatch"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(n);
}
BENCHMARK(BM_FindAdjHat)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
