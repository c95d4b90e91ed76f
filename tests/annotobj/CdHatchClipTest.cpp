// A hatch clipped by a drawing view: the square (0,0)-(10,10) hatched by
// horizontal lines y = 0.5 .. 9.5, clipped by a view whose clip object keeps
// 0 <= x <= 5. Older views get the cut lines, newer ones a new hatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "HatchFixture.h"
#include "OmTestAdd.h"
#include "access/CdObjLink.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "annotobj/CdHatch.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "curve/CdGeom.h"
#include "drawview/CdClipChk.h"
#include "drawview/CdViewClip.h"
#include "drawview/JsClipCtx.h"
#include "drawview/JsView3.h"
#include "feature/CdId.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecog.h"
#include "geom/GeomRecords.h"
#include "access/CdNrb.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"

namespace {

// Clips one hatched square through CdHatchClip and checks the objects that come out. The fixture
// makes the square and its hatch, fills a clip context and puts its address in the message; a test
// then adds a view, whose version decides the result: 1209 gives loose curves, 1210 a new hatch
// with its own boundary. The indices made are collected in ctx.array, which ClearMade frees
// between repeated clips. Several tests compare the source hatch's record byte for byte, since
// clipping must not alter it.
class HatchClip : public HatchFixture {
 protected:
  HatchClip() : HatchFixture("hatchclip") {}
  void SetUp() override {
    HatchFixture::SetUp();
    ctx.own.kind = kCdClipRect;
    // The order is low x, low y, high x, high y. The y range of -100 to 100 reaches far beyond the
    // square, so x = 5 is the one edge that cuts it.
    const double keep[4] = {0, -100, 5, 100};
    std::copy(keep, keep + 4, ctx.own.shape);
    // The context is the sole argument, so its kind and shape have to be set before this call.
    ASSERT_EQ(CdClipBndsGet(&ctx), 0);
    ctx.bin = JgOm->activeSlot;
    msg.arg1 = reinterpret_cast<uintptr_t>(&ctx);
    sq = {Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10), Line(0, 10, 0, 0)};
    // Region ids derived from the curve index let a test tell which side a cut piece came from.
    for (int s : sq) ASSERT_EQ(CdIdCreate(s, kCdIdKindRegion, 500 + s, nullptr), 0);
    JsHatchBndInfo bnd{};
    bnd.count = static_cast<int>(sq.size());
    bnd.ids = sq.data();
    JsHatAtInfo at{};
    at.styleId = 7;
    at.pattern = 0;
    at.spacing = 1.0;
    at.originX = 0.0;
    at.originY = 0.5;
    at.wire = JsWireAt{3, 2, 1, 0};
    JsObjHandle h{};
    ASSERT_EQ(CdHatchCreate(&bnd, &at, -1, &h), 0);
    hatch = h.idx;
    ASSERT_GE(hatch, 1);
    ASSERT_EQ(CdIdCreate(hatch, kCdIdKindRegion, 77, nullptr), 0);
  }
  void TearDown() override {
    CdClipPurge(&ctx);
    HatchFixture::TearDown();
  }
  // A drawing view of a program version; the clip object names it.
  int View(int version) {
    // Each call adds a further view and makes it the current one, so a test can change the version
    // or replace a bad view word by calling it again.
    JsView3 r{};
    r.scale = 1.0;
    r.version = version;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdView3Class, kCdView3Revision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
    ctx.viewWord = idx;
    return idx;
  }
  // The straight ends of a curve object, x0 <= x1 (kind -1 when not straight).
  struct Ends {
    int kind = -1;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  // Reads the curve as a NURBS and tries to recognise a primitive; kinds 0 and 1 count as
  // straight. x and y are sorted independently: (5,3) to (0,3) gives x 0..5 at y 3. For a slanted
  // line the pairs could be mixed, but the curves examined here run parallel to an axis.
  static Ends EndsOf(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    JsGeomEnt g{};
    Ends e;
    if (CdNrbGet(&h, 1, 0, 0, &g) != 0) return e;
    JsCrvPrim p{};
    if (g.crv && JkNrb2CrvPrim(g.crv, &p) == 0 && p.kind <= 1) {
      e.kind = p.kind;
      e.x0 = std::min(p.p0.x, p.p1.x), e.x1 = std::max(p.p0.x, p.p1.x);
      e.y0 = std::min(p.p0.y, p.p1.y), e.y1 = std::max(p.p0.y, p.p1.y);
    }
    // Reached whether or not the curve was straight, because the geometry was obtained in both
    // cases.
    CdNrbFree(&h, &g);
    return e;
  }
  std::vector<int> Made() const { return std::vector<int>(ctx.array, ctx.array + (ctx.array ? ctx.count : 0)); }
  void ClearMade() {
    JkMemFree(&ctx.array);
    ctx.count = 0;
  }
  int Clip() {
    JsObjHandle h{hatch, nullptr, 0};
    return CdHatchClip(&h, &msg);
  }
  JsClipCtx ctx{};
  JsObjMsg msg{};
  std::vector<int> sq;
  int hatch = -1;
};

TEST_F(HatchClip, AnOlderViewGetsTheHatchLinesCutByItAsCurves) {
  View(1209);
  const JsCdHatch before = *Rec(hatch);
  JsObjBin* bin = JgOm->activeBin;
  // Set to a value other than -1 so that the reset by the clip can be seen.
  JgOmActiveVBOFile = 3;
  ASSERT_EQ(Clip(), 0);
  EXPECT_EQ(JgOm->activeBin, bin);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
  const std::vector<int> made = Made();
  ASSERT_EQ(made.size(), 10u);
  std::vector<double> ys;
  for (int idx : made) {
    EXPECT_NE(Head(idx)->classId, kCdClsHatch);
    const Ends e = EndsOf(idx);
    ASSERT_GE(e.kind, 0) << idx;
    EXPECT_NEAR(e.x0, 0.0, 1e-9);
    EXPECT_NEAR(e.x1, 5.0, 1e-9);
    EXPECT_NEAR(e.y0, e.y1, 1e-12);
    ys.push_back(e.y0);
  }
  // Sorting keeps the test independent of the order in which the lines were made.
  std::sort(ys.begin(), ys.end());
  for (size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], 0.5 + static_cast<double>(i), 1e-9);
  EXPECT_EQ(std::memcmp(Rec(hatch), &before, sizeof before), 0);
}

TEST_F(HatchClip, ANewerViewGetsANewHatchOverTheCutBoundaryFromTheOrigin) {
  View(1210);
  const JsCdHatch before = *Rec(hatch);
  ASSERT_EQ(Clip(), 0);
  const std::vector<int> made = Made();
  // The boundary 0 <= x <= 5 of four hidden curves, then the hatch.
  ASSERT_EQ(made.size(), 5u);
  // The new hatch comes last in the list, after the curves that bound it.
  const int fresh = made.back();
  ASSERT_EQ(Head(fresh)->classId, kCdClsHatch);
  const JsCdHatch r = *Rec(fresh);
  EXPECT_EQ(r.origin[0], 0.0);
  EXPECT_EQ(r.origin[1], 0.0);
  EXPECT_EQ(r.pattern, before.pattern);
  EXPECT_EQ(r.angle, before.angle);
  EXPECT_EQ(r.spacing, before.spacing);
  EXPECT_EQ(r.styleId, 7);
  EXPECT_EQ(r.at.color, 3);
  EXPECT_EQ(r.layer, before.layer);
  int id = 0;
  EXPECT_EQ(CdIdGet(fresh, kCdIdKindRegion, &id), 0);
  EXPECT_EQ(id, 77);
  // Cut sides keep their sources' region ids; the view's edge x = 5 has none.
  std::vector<int> ids;
  for (size_t i = 0; i + 1 < made.size(); ++i) {
    const Ends e = EndsOf(made[i]);
    ASSERT_GE(e.kind, 0);
    EXPECT_LE(e.x1, 5.0 + 1e-9);
    JsObjHandle ch{made[i], nullptr, 0};
    JsObjWire w{};
    ASSERT_EQ(CdObjGetWire(&ch, &w), 0);
    uint32_t word = 0;
    // The four attribute bytes are copied into one word so that a single comparison covers them
    // all.
    std::memcpy(&word, &w.at, sizeof word);
    EXPECT_EQ(word, 0xFD01000Fu) << made[i];
    int rid = 0;
    // A curve without a region id is entered as 0, which sorts ahead of the real ids.
    ids.push_back(CdIdGet(made[i], kCdIdKindRegion, &rid) == 0 ? rid : 0);
  }
  std::sort(ids.begin(), ids.end());
  // sq[1] is missing because the side at x = 10 lies wholly outside the clip; the new edge at x =
  // 5 takes its place with no id.
  EXPECT_EQ(ids, (std::vector<int>{0, 500 + sq[0], 500 + sq[2], 500 + sq[3]}));
  // Its lines run over 0..5 only, on whole y: the pattern starts at y = 0,
  // not at the source's 0.5.
  const JsOmObj* d = Head(r.disp);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->classId, kCdCop2Class);
  // The display record is read as a run of floats in which 2.0 starts a line and is followed by
  // x0, y0, x1, y1. After a hit the four coordinates are skipped; otherwise the line at y = 2
  // would have its own coordinates taken for commands.
  const float* f = static_cast<const float*>(d->record);
  const int n = d->size / static_cast<int>(sizeof(float));
  int lines = 0;
  for (int i = 0; i + 4 < n; ++i)
    if (f[i] == 2.0F) {
      EXPECT_FLOAT_EQ(std::fabs(f[i + 3] - f[i + 1]), 5.0F);
      EXPECT_FLOAT_EQ(f[i + 2], std::round(f[i + 2]));
      ++lines;
      i += 4;
    }
  EXPECT_EQ(lines, 10);
  EXPECT_EQ(std::memcmp(Rec(hatch), &before, sizeof before), 0);
}

TEST_F(HatchClip, WithoutAssociatedCurvesTheBoundaryGroupIsClipped) {
  View(1209);
  // With the source list empty the clip falls back on the hatch's own boundary group and yields
  // the same ten lines.
  ASSERT_EQ(OmIdxListRemAll(Rec(hatch)->assCrvs), 0);
  ASSERT_EQ(Clip(), 0);
  EXPECT_EQ(Made().size(), 10u);
}

TEST_F(HatchClip, NothingIsMadeWithoutALoopOrAValidSpacing) {
  View(1210);
  struct Case {
    const char* what;
    double spacing;
    uint8_t hasInPt;
  } cases[] = {
      {"inside point outside the square", 1.0, 1},
      {"zero spacing", 0.0, 0},
      {"NaN spacing", std::nan(""), 0},
  };
  for (const Case& c : cases) {
    JsCdHatch* r = Rec(hatch);
    // The whole record is saved and put back after each case, so the cases do not build on one
    // another.
    const JsCdHatch saved = *r;
    r->spacing = c.spacing;
    r->hasInPt = c.hasInPt;
    // The point (50,50) is written in every case but counts only where hasInPt is 1.
    r->inPt[0] = r->inPt[1] = 50.0;
    // Having nothing to draw is not an error: the status is 0 and the list stays empty.
    EXPECT_EQ(Clip(), 0) << c.what;
    EXPECT_TRUE(Made().empty()) << c.what;
    *Rec(hatch) = saved;
  }
}

TEST_F(HatchClip, AWrongHatchViewOrBoundaryIsRefused) {
  JsObjHandle line{sq[0], nullptr, 0};
  View(1210);
  EXPECT_EQ(CdHatchClip(&line, &msg), 1);
  // The view word now names a line of the square, an existing object of the wrong class.
  ctx.viewWord = sq[1];
  EXPECT_EQ(Clip(), 1);
  ctx.viewWord = 0;
  EXPECT_EQ(Clip(), 1);
  // A valid view is set again, so that the next refusal can come only from the missing boundary.
  View(1210);
  ASSERT_EQ(OmIdxListRemAll(Rec(hatch)->assCrvs), 0);
  Rec(hatch)->bndGrp = -1;
  EXPECT_EQ(Clip(), 1);
  EXPECT_TRUE(Made().empty());
  // The zeroed message carries no clip context in arg1.
  JsObjMsg none{};
  JsObjHandle h{hatch, nullptr, 0};
  EXPECT_EQ(CdHatchClip(&h, &none), 1);
}

TEST_F(HatchClip, TheViewsClipCheckPassesAHatchIntoIt) {
  View(1209);
  JsObjHandle h{hatch, nullptr, 0};
  // The general check hands the hatch the same message, so the result equals that of a direct clip
  // by a 1209 view.
  ASSERT_EQ(CdClipChkObj(&h, &msg), 0);
  EXPECT_EQ(Made().size(), 10u);
}

// Every refused allocation answers a status and puts the bin back; the
// hatch stays as it was (the sanitizers find what a path does not free).
TEST_F(HatchClip, AFailedAllocationLeavesTheHatchAndTheBin) {
  for (int version : {1209, 1210}) {
    View(version);
    const JsCdHatch before = *Rec(hatch);
    JsObjBin* bin = JgOm->activeBin;
    // A first, undisturbed clip counts its allocations; the loop then repeats the clip once for
    // each of them, with that one refused.
    const long start = JkMemTestAllocCount();
    ASSERT_EQ(Clip(), 0);
    const long total = JkMemTestAllocCount() - start;
    ClearMade();
    int failures = 0;
    for (long n = 1; n <= total; ++n) {
      JkMemTestFailAt(n);
      const int st = Clip();
      // Disarmed before the checks, so that they and the clean-up run with allocation working
      // normally.
      JkMemTestFailAt(0);
      EXPECT_EQ(JgOm->activeBin, bin);
      EXPECT_EQ(std::memcmp(Rec(hatch), &before, sizeof before), 0) << version << " " << n;
      ClearMade();
      // Not every refusal has to end in an error status, but at least one must, or the loop would
      // have tested nothing.
      failures += st != 0;
    }
    EXPECT_GT(failures, 0) << version;
  }
}

}  // namespace
