// The NURBS curve object (class 54): creation, the geometry it lends, its
// key points, fields, upgrades, transform, arc frame and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "OmTestAdd.h"
#include "entity/SmallClassFixture.h"
#include "access/CdNrb.h"
#include "curve/CdNcurv.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "curve/CdCvt.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "om/OmArray.h"
#include "om/OmFile.h"
#include "om/OmMethods.h"

namespace {

// A curve over caller-owned arrays (flags: borrowed), as tests hand them in.
struct TestCurve {
  // The curve refers to these vectors without owning them, so both must stay alive and keep their
  // buffers as long as c is used.
  std::vector<double> knots;
  std::vector<double> cps;
  JsNurbCurv c{};
  TestCurve(int degree, std::vector<double> k, std::vector<double> p, int stride, int rational, int kind) {
    knots = std::move(k);
    cps = std::move(p);
    c.kind = kind;
    c.flags = JK_NRB_BORROWED;
    c.kv.degree = degree;
    c.kv.nknots = static_cast<int>(knots.size());
    // The interval is the clamped one, taken from the knots: for a cubic with eight knots it runs
    // from knot 3 to knot 8 - 1 - 3 = 4, here 0 to 1.
    c.kv.t0 = knots[static_cast<size_t>(degree)];
    c.kv.t1 = knots[knots.size() - 1 - static_cast<size_t>(degree)];
    c.kv.knots = knots.data();
    c.rational = rational;
    c.stride = stride;
    c.ncp = static_cast<int>(cps.size()) / stride;
    c.cps = cps.data();
  }
};

// A cubic in 3D, a two-point 2D line and a rational 2D line.
TestCurve Cubic() { return TestCurve(3, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1, 2, 0, 2, 2, 1, 3, 0, 2}, 3, 0, 13); }
// Degree 1 with two control points, claimed as kind 1, a line, with the interval 0 to 1.
TestCurve Line2D(double x0, double y0, double x1, double y1) {
  return TestCurve(1, {0, 0, 1, 1}, {x0, y0, x1, y1}, 2, 0, 1);
}

class NcurvTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdNcurvClassSetup();
    savedVersion_ = JgFtrVersion;
  }
  // The interval override and the test switch are globals too. Left set, they would change the
  // geometry or the upgrades seen by the next test.
  void TearDown() override {
    JgFtrVersion = savedVersion_;
    JgQaTestActive = 0;
    JgCdNcurvIntvl = JsNcurvIntvl{0, 0.0, 0.0};
    SmallClassTest::TearDown();
  }
  // Without display the three display indices stay -1; with it each names a null-class
  // placeholder.
  int Make(const JsNurbCurv* c, int withDisplay = 1) {
    int idx = -1;
    const JsWireAt at{2, 1, 1, 0};
    EXPECT_EQ(CdNcurvAddFromPrim(c, &at, withDisplay, &idx), 0);
    return idx;
  }
  JsCdNcurv* N(int idx) { return Rec<JsCdNcurv>(idx); }
  JsOmObj* Obj(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  // Searches the whole log, so a message still counts when others were logged before or after it.
  bool Logged(int n) {
    for (int i = 0; i < JkErrTestCount(); ++i) {
      JkErrLogEntry e{};
      if (JkErrTestEntry(i, &e) == 0 && e.number == n) return true;
    }
    return false;
  }
  // Method 30 with selector sel: the answered selector and point.
  int Pnt(int idx, int sel, double p[3]) {
    // The point is filled with -99 so a refused selector can be shown to leave it alone. The
    // selector is answered in place, which is why sel is what gets returned.
    p[0] = p[1] = p[2] = -99.0;
    EXPECT_EQ(Send(idx, kOmMethodCritPnt, &sel, p), 0);
    return sel;
  }
  // A raw record of an older revision, upgraded by the revise handler.
  int AddRawNcurv(int revision, const void* bytes, int size) {
    // The class word carries the old revision, so the bytes enter the bin unchanged and the
    // upgrade below starts from the layout they were written in.
    JsOmAddHead head = TestAddHead(const_cast<void*>(bytes), static_cast<size_t>(size),
                                   OmClassWord(kCdNcurvClass, static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    // The object is changed in place: index and object stay, while the record, its size and its
    // revision are brought up to date.
    EXPECT_EQ(CdNcurvRevise(0, Obj(idx)), 0);
    return idx;
  }
  int savedVersion_ = 0;
};

TEST_F(NcurvTest, CreateWithoutCurveHoldsOneZero) {
  const int idx = Make(nullptr, 0);
  ASSERT_GE(idx, 1);
  // A copy, so the values hold however the bin changes later.
  const JsCdNcurv r = *N(idx);
  EXPECT_EQ(r.kind, 0);
  EXPECT_EQ(r.disp, -1);
  EXPECT_EQ(r.infl, -1);
  EXPECT_EQ(r.peak, -1);
  EXPECT_EQ(r.ftr, -1);
  EXPECT_EQ(r.net, -1);
  JsOmObj* data = Obj(r.data);
  // Even an empty curve owns a data object, of one zero double, so code that follows the data
  // index finds something there.
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->classId, kOmClassDouble);
  ASSERT_EQ(data->size, static_cast<int>(sizeof(double)));
  EXPECT_EQ(*static_cast<double*>(data->record), 0.0);
  EXPECT_EQ(Obj(idx)->revision, kCdNcurvRevision);
  EXPECT_EQ(Obj(idx)->size, 136);
}

TEST_F(NcurvTest, CreateStoresHeaderBlockAndPlaceholders) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c, 1);
  const JsCdNcurv r = *N(idx);
  EXPECT_EQ(r.ncp, 4);
  EXPECT_EQ(r.nknots, 8);
  EXPECT_EQ(r.degree, 3);
  EXPECT_EQ(r.stride, 3);
  EXPECT_EQ(r.kind, 13);
  EXPECT_EQ(r.t0, 0.0);
  EXPECT_EQ(r.t1, 1.0);
  EXPECT_EQ(r.at.color, 2);
  for (const int d : {r.disp, r.infl, r.peak}) {
    ASSERT_GE(d, 1);
    EXPECT_EQ(Obj(d)->classId, kOmClassNull);
  }
  JsOmObj* data = Obj(r.data);
  // Knots come first and control points after them: 8 + 4 * 3 = 20 doubles.
  ASSERT_EQ(data->size, static_cast<int>(20 * sizeof(double)));
  // The data object's revision byte holds the letter for the curve's kind, as CdNcurvDataType
  // gives it.
  EXPECT_EQ(data->revision, static_cast<uint8_t>('B'));
  const double* b = static_cast<double*>(data->record);
  // Spot checks across the layout: the first knot of value 1, then past the 8 knots the y of the
  // second control point, then the last z.
  EXPECT_EQ(b[4], 1.0);
  EXPECT_EQ(b[8 + 4], 2.0);
  EXPECT_EQ(b[19], 2.0);
}

// A loaded curve keeps the display objects it names, which lie after it in
// the file, and nothing is made in the bin active while the file is read.
TEST_F(NcurvTest, ALoadedCurveKeepsItsDisplayObjectsAndTouchesNoOtherBin) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c, 1);
  int later = -1;
  ASSERT_EQ(OmDocNullCreate(doc, bin, 0, 1, &later), 0);
  // Objects are read in index order, so a display object with a higher index isn't there yet when
  // the curve itself is read.
  ASSERT_GT(later, idx);
  N(idx)->disp = later;
  const JsCdNcurv before = *N(idx);
  std::strcpy(bin->name, "curves");
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  // The active bin is another: the object the curve names is not in it.
  std::strcpy(bin->name, "active");
  // With this index gone from the active bin, a lookup there during loading would fail and tempt
  // the curve to make a new placeholder.
  ASSERT_EQ(OmDocNetDelIdx(doc, bin, later), 0);
  int live = 0;
  // Counts the occupied places of the active bin before loading; the same count afterwards proves
  // that nothing was added to it.
  for (int i = 1; i < 64; ++i) live += OmBinObjClassIdx(bin, i) != kOmNoClass;
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(bytes, size, "curves", &back), 0);
  JkMemFree(&bytes);
  int after = 0;
  for (int i = 1; i < 64; ++i) after += OmBinObjClassIdx(bin, i) != kOmNoClass;
  EXPECT_EQ(after, live);
  EXPECT_EQ(doc->activeBin, bin);
  JsObjHandle h{idx, nullptr, 0};
  // Looked up in the loaded bin directly, because the active bin holds a curve under the same
  // index.
  ASSERT_EQ(OmBinObjGet(back, idx, &h), 0);
  const auto* r = static_cast<const JsCdNcurv*>(h.obj->record);
  EXPECT_EQ(r->disp, before.disp);
  EXPECT_EQ(OmBinObjClassIdx(back, r->disp), kOmClassNull);
  OmBinClose(&back);
}

TEST_F(NcurvTest, TypeCheckDecidesTheKind) {
  struct Case {
    int claimed;
    int stored;
  };
  // A straight two-point curve is a line (kind 1 kept) but no arc.
  for (const Case c : {Case{1, 1}, Case{23, 13}, Case{22, 13}, Case{13, 13}, Case{0, 0}}) {
    TestCurve l = Line2D(0, 0, 4, 0);
    // The claim is checked against the geometry: a straight curve claiming to be an arc or circle
    // is stored as the free kind 13, while 13 and 0 pass unchanged.
    l.c.kind = c.claimed;
    const int idx = Make(&l.c);
    EXPECT_EQ(N(idx)->kind, c.stored) << c.claimed;
  }
}

TEST_F(NcurvTest, DataTypeCodes) {
  struct Case {
    int kind;
    char code;
  };
  // Only kind 1 gives D. The kinds that give E are not a continuous range, and the neighbours 2
  // and 24 fall back to B.
  for (const Case c :
       {Case{1, 'D'}, Case{3, 'E'}, Case{5, 'E'}, Case{7, 'E'}, Case{11, 'E'}, Case{15, 'E'}, Case{18, 'E'},
        Case{20, 'E'}, Case{23, 'E'}, Case{26, 'E'}, Case{0, 'B'}, Case{2, 'B'}, Case{13, 'B'}, Case{24, 'B'}})
    EXPECT_EQ(CdNcurvDataType(c.kind), c.code) << c.kind;
}

TEST_F(NcurvTest, StoredSizeByRevision) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  struct Case {
    uint8_t rev;
    int size;
  };
  // The record grew by 16, 8 and 16 bytes up to revision 3. Revision 4 kept the size, so the size
  // alone can't tell the last two apart.
  for (const Case c : {Case{0, 96}, Case{1, 112}, Case{2, 120}, Case{3, 136}, Case{4, 136}}) {
    Obj(idx)->revision = c.rev;
    EXPECT_EQ(StoredSize(idx), c.size) << int(c.rev);
  }
  // The record really has the current layout, so its revision is put back before anything else
  // reads or deletes it.
  Obj(idx)->revision = kCdNcurvRevision;
}

TEST_F(NcurvTest, CountsThatDoNotDescribeTheArraysAreRefused) {
  TestCurve cu = Cubic();
  int idx = 7;
  // Strides just outside the usable range on either side. The index starts at 7 to show that a
  // refusal resets it to -1.
  for (int stride : {1, 5}) {
    cu.c.stride = stride;
    EXPECT_EQ(CdNcurvAddFromPrim(&cu.c, nullptr, 1, &idx), 1);
    EXPECT_EQ(idx, -1);
  }
  cu.c.stride = 3;
  cu.c.cps = nullptr;
  EXPECT_EQ(CdNcurvAddFromPrim(&cu.c, nullptr, 1, &idx), 1);
  // The index pointer is required, even for an empty curve.
  EXPECT_EQ(CdNcurvAddFromPrim(nullptr, nullptr, 1, nullptr), 1);
}

TEST_F(NcurvTest, FailedCreateLeavesNothing) {
  TestCurve cu = Cubic();
  // Taken before the first attempt and compared at the end, so a block lost on any failure path
  // shows up.
  const long live = JkMemTestLiveBlocks();
  int made = 0;
  // Fails the first allocation, then the second and so on. Once n passes the number creation
  // needs, it succeeds, and that has to happen at least once or the later steps were never
  // reached.
  for (long n = 1; n < 40; ++n) {
    int idx = -1;
    JkMemTestFailAt(n);
    const int st = CdNcurvAddFromPrim(&cu.c, nullptr, 1, &idx);
    // Switched off before the checks and the delete, which may allocate too.
    JkMemTestFailAt(0);
    if (st == 0) {
      ++made;
      JsObjHandle h{idx, nullptr, 0};
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodDelete);
      ASSERT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
      // The handle was taken before the delete, and failing to update it now proves that the
      // object is gone.
      EXPECT_EQ(OmUpdHandle(&h), 1);
      continue;
    }
    EXPECT_EQ(idx, -1);
    int count = 0;
    // Looks at the whole range of indices in use, so a leftover data object or placeholder counts
    // as well as the curve itself.
    for (int i = 1; i <= 200; ++i) count += OmBinObjClassIdx(bin, i) != kOmNoClass ? 1 : 0;
    EXPECT_EQ(count, 0) << n;
  }
  EXPECT_GE(made, 1);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST_F(NcurvTest, CritPointsOfAClampedCurveAreItsControlPoints) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  struct Case {
    int sel;
    int answered;
    double p[3];
  };
  // Selectors 0 to 3 name the control points and 100000 the end. Selectors 4 and -1 name nothing:
  // the selector comes back as -1 and the point stays untouched.
  const Case cases[] = {{0, 0, {0, 0, 0}},           {1, 1, {1, 2, 0}},        {3, 3, {3, 0, 2}},
                        {100000, 100000, {3, 0, 2}}, {4, -1, {-99, -99, -99}}, {-1, -1, {-99, -99, -99}}};
  for (const Case& c : cases) {
    double p[3];
    EXPECT_EQ(Pnt(idx, c.sel, p), c.answered) << c.sel;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(p[k], c.p[k]) << c.sel;
  }
}

TEST_F(NcurvTest, CritPointsBeyondTheIntervalAreEvaluated) {
  // Knots run from -1 to 2 around the interval 0..1: the ends are evaluated.
  TestCurve l = Line2D(0, 0, 3, 0);
  l.knots = {-1, -1, 2, 2};
  // Assigning new knots may move the buffer, so the curve has to be pointed at it again.
  l.c.kv.knots = l.knots.data();
  l.c.kv.t0 = 0.0;
  l.c.kv.t1 = 1.0;
  const int idx = Make(&l.c);
  double p[3];
  EXPECT_EQ(Pnt(idx, 0, p), 0);
  // The line covers x 0 to 3 while the knots go from -1 to 2, so parameter 0 lies a third of the
  // way along, at x = 1, and parameter 1 at x = 2.
  EXPECT_NEAR(p[0], 1.0, 1e-12);
  EXPECT_EQ(Pnt(idx, 1, p), 1);
  EXPECT_NEAR(p[0], 2.0, 1e-12);
  // Within 1e-9 the knots count as the interval: the control points.
  TestCurve m = Line2D(0, 0, 3, 0);
  // The start misses its knot by 1e-10, inside the 1e-9 allowed, so the first control point is
  // answered exactly.
  m.c.kv.t0 = 1e-10;
  const int idx2 = Make(&m.c);
  EXPECT_EQ(Pnt(idx2, 0, p), 0);
  EXPECT_EQ(p[0], 0.0);
  // Selector 2 is one past the last control point of this line and asks for its middle, x = 1.5.
  EXPECT_EQ(Pnt(idx2, 2, p), 2);
  EXPECT_EQ(p[0], 1.5);
  EXPECT_EQ(p[2], 0.0);
}

TEST_F(NcurvTest, CritPointsOfARationalCurveAreDividedByTheWeight) {
  // Stored as x, y and weight with the weight already multiplied in: (2, 4, 2) is the point (1, 2)
  // and (6, 3, 3) is (2, 1).
  TestCurve r(1, {0, 0, 1, 1}, {2, 4, 2, 6, 3, 3}, 3, 1, 1);
  const int idx = Make(&r.c);
  double p[3];
  EXPECT_EQ(Pnt(idx, 0, p), 0);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[1], 2.0);
  EXPECT_EQ(Pnt(idx, 1, p), 1);
  EXPECT_EQ(p[0], 2.0);
  EXPECT_EQ(p[1], 1.0);
  EXPECT_EQ(Pnt(idx, 2, p), 2);
  // This is the mean of the two divided ends. Evaluating at parameter 0.5 would give (8 / 5, 7 /
  // 5) = (1.6, 1.4) instead, because the weights differ.
  EXPECT_EQ(p[0], 1.5);
  EXPECT_EQ(p[1], 1.5);
}

TEST_F(NcurvTest, GeomRequestBorrowsAndReleaseUnlocks) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  JsObjHandle h{idx, nullptr, 0};
  JsGeomEnt g{};
  // Passing 1 lends the stored arrays and 0 copies them.
  ASSERT_EQ(CdNrbGet(&h, 1, 0, 0, &g), 0);
  ASSERT_NE(g.crv, nullptr);
  EXPECT_EQ(g.kind, 1);
  EXPECT_EQ(g.crv->flags, JK_NRB_BORROWED);
  JsOmObj* data = Obj(N(idx)->data);
  EXPECT_EQ(g.crv->kv.knots, static_cast<double*>(data->record));
  // Control points start right after the 8 knots of the same block.
  EXPECT_EQ(g.crv->cps, static_cast<double*>(data->record) + 8);
  // The lock holds the data object while the borrowed pointers are in use, so each borrowing get
  // needs its free.
  EXPECT_EQ(data->lockCount, 1);
  ASSERT_EQ(CdNrbFree(&h, &g), 0);
  EXPECT_EQ(Obj(N(idx)->data)->lockCount, 0);
  // A copy owns its arrays and locks nothing.
  ASSERT_EQ(CdNrbGet(&h, 0, 0, 0, &g), 0);
  EXPECT_EQ(g.crv->flags, 0);
  EXPECT_NE(g.crv->kv.knots, static_cast<double*>(Obj(N(idx)->data)->record));
  EXPECT_EQ(g.crv->cps[11], 2.0);
  EXPECT_EQ(Obj(N(idx)->data)->lockCount, 0);
  ASSERT_EQ(CdNrbFree(&h, &g), 0);
}

TEST_F(NcurvTest, GeomRequestTakesTheIntervalOverride) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  JsObjHandle h{idx, nullptr, 0};
  // The override is global and replaces the stored interval in the geometry lent out, while the
  // knots and the record keep their own values.
  JgCdNcurvIntvl = JsNcurvIntvl{1, 0.25, 0.5};
  JsGeomEnt g{};
  ASSERT_EQ(CdNrbGet(&h, 1, 0, 0, &g), 0);
  EXPECT_EQ(g.crv->kv.t0, 0.25);
  EXPECT_EQ(g.crv->kv.t1, 0.5);
  CdNrbFree(&h, &g);
}

TEST_F(NcurvTest, MissingOrShortDataIsReportedNotRead) {
  TestCurve cu = Cubic();
  struct Case {
    const char* what;
    int shrinkTo;  // bytes left in the block; -1 delete the data object
  };
  // The block needs 20 doubles, so 19 * 8 bytes is the largest size that is still too short.
  for (const Case c : {Case{"missing", -1}, Case{"short", 19 * 8}, Case{"empty", 0}}) {
    const int idx = Make(&cu.c);
    JsOmObj* data = Obj(N(idx)->data);
    if (c.shrinkTo < 0) {
      ASSERT_EQ(OmDocObjDelIdx(doc, bin, N(idx)->data), 0);
    } else {
      // Only the recorded size changes, not the allocation, so the full size can be put back at
      // the end of the case.
      data->size = c.shrinkTo;
    }
    JkErrTestClear();
    JsObjHandle h{idx, nullptr, 0};
    JsGeomEnt g{};
    EXPECT_EQ(CdNrbGet(&h, 1, 0, 0, &g), 1) << c.what;
    EXPECT_EQ(g.crv, nullptr);
    EXPECT_TRUE(Logged(kCdNcurvErrNoData)) << c.what;
    double p[3];
    // The message still returns success, and the selector comes back as it went in, so only the
    // untouched point shows that nothing was read.
    EXPECT_EQ(Pnt(idx, 1, p), 1) << c.what;
    EXPECT_EQ(p[0], -99.0);
    // A zero box counts as not yet computed, which forces the rebuild that then fails for want of
    // data.
    std::memset(N(idx)->box, 0, sizeof(N(idx)->box));
    JkErrTestClear();
    EXPECT_EQ(Send(idx, kOmMethodEnsureBox), 1) << c.what;
    EXPECT_TRUE(Logged(kCdNcurvErrNoBox)) << c.what;
    if (c.shrinkTo >= 0) data->size = 20 * 8;
  }
}

TEST_F(NcurvTest, EnsureBoxRebuildsAZeroBox) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  std::memset(N(idx)->box, 0, sizeof(N(idx)->box));
  ASSERT_EQ(Send(idx, kOmMethodEnsureBox), 0);
  // Low and high for x, y and z in turn. It is the box of the control points: the curve itself
  // only reaches y = 1.5, yet the box goes up to 2.
  const double want[6] = {0, 3, 0, 2, 0, 2};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(N(idx)->box[k], want[k]) << k;
}

TEST_F(NcurvTest, ReplaceChecksFirstAndKeepsTheOldOnFailure) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  const JsCdNcurv before = *N(idx);
  TestCurve bad = Line2D(0, 0, 1, 1);
  bad.c.cps = nullptr;
  JsObjHandle h{idx, nullptr, 0};
  // The arrays are checked before anything is changed, so the record still matches byte for byte.
  EXPECT_EQ(CdNcurvReplace(&h, &bad.c), 1);
  EXPECT_EQ(std::memcmp(N(idx), &before, sizeof before), 0);
  EXPECT_EQ(Obj(before.data)->size, 20 * 8);
  TestCurve l = Line2D(0, 0, 1, 1);
  // Fails the first allocation after the checks have passed, to show that the old curve also
  // survives a failure halfway.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdNcurvReplace(&h, &l.c), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(N(idx)->ncp, 4);
  EXPECT_EQ(Obj(before.data)->size, 20 * 8);
  ASSERT_EQ(CdNcurvReplace(&h, &l.c), 0);
  EXPECT_EQ(N(idx)->ncp, 2);
  EXPECT_EQ(N(idx)->stride, 2);
  EXPECT_EQ(N(idx)->kind, 1);
  // The same data object is reused under its old index and resized to 4 knots and 2 * 2
  // coordinates.
  EXPECT_EQ(Obj(before.data)->size, 8 * 8);
  // Not a curve object.
  JsObjHandle pt = Point(1, 2, 3);
  EXPECT_EQ(CdNcurvReplace(&pt, &l.c), 1);
}

TEST_F(NcurvTest, SetLeavesTheCallerBorrowing) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  JsNurbCurv* own = nullptr;
  ASSERT_EQ(MakeLine(std::vector<double>{0, 0, 0}.data(), std::vector<double>{2, 0, 0}.data(), 3, &own), 0);
  JsGeomEnt g{};
  g.kind = 1;
  g.crv = own;
  g.id = 44;
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(CdNcurvSet(&h, &g), 0);
  // The object has its own data now, and the caller's curve is turned into a borrower of it. It
  // must not be used once the object's data is replaced or deleted.
  EXPECT_EQ(own->flags, JK_NRB_BORROWED);
  EXPECT_EQ(own->kv.knots, static_cast<double*>(Obj(N(idx)->data)->record));
  EXPECT_EQ(N(idx)->dep, 44);
  EXPECT_EQ(N(idx)->ncp, own->ncp);
  JkCrvFree(&own);  // frees the record only: the arrays are borrowed
  JsGeomEnt none{};
  // A geometry entity without a curve is refused.
  EXPECT_EQ(CdNcurvSet(&h, &none), 1);
}

TEST_F(NcurvTest, XformKeepsA2DCurve2D) {
  TestCurve l = Line2D(1, 0, 3, 0);
  const int idx = Make(&l.c);
  // A quarter turn about x: the line stays in the plane z = 0 only as 2D.
  JsMat3 rot = JgIdentMat3;
  rot.ident = 0;
  // Together with the shift this maps (x, y) to (5 - y, x), so (1, 0) goes to (5, 1) and (3, 0) to
  // (5, 3).
  rot.m[0][0] = 0, rot.m[0][1] = -1, rot.m[1][0] = 1, rot.m[1][1] = 0;
  rot.m[0][3] = 5;
  JkErrTestClear();
  ASSERT_EQ(Send(idx, kOmMethodXform, &rot), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  const JsCdNcurv r = *N(idx);
  // The stride proves that the curve was not raised to 3D on the way.
  EXPECT_EQ(r.stride, 2);
  double p[3];
  EXPECT_EQ(Pnt(idx, 0, p), 0);
  EXPECT_NEAR(p[0], 5.0, 1e-12);
  EXPECT_NEAR(p[1], 1.0, 1e-12);
  EXPECT_EQ(Pnt(idx, 1, p), 1);
  EXPECT_NEAR(p[0], 5.0, 1e-12);
  EXPECT_NEAR(p[1], 3.0, 1e-12);
}

TEST_F(NcurvTest, ReviseRevision2MovesTheFlagBytes) {
  uint8_t old[120] = {};
  // Written at byte 76, the place of the display index in this layout. With no display object the
  // upgrade makes no placeholders either, hence the -1 in infl and peak below.
  const int32_t disp = -1;
  std::memcpy(old + 76, &disp, 4);
  // Four different values in the last four bytes, so a swapped or shifted byte would show up in
  // the wrong field.
  const uint8_t flags[4] = {1, 2, 4, 8};
  std::memcpy(old + 116, flags, 4);
  const int idx = AddRawNcurv(2, old, 120);
  const JsCdNcurv r = *N(idx);
  EXPECT_EQ(Obj(idx)->revision, kCdNcurvRevision);
  EXPECT_EQ(Obj(idx)->size, 136);
  EXPECT_EQ(r.noFtr, 1);
  EXPECT_EQ(r.anaFlags, 2);
  EXPECT_EQ(r.flag134, 4);
  EXPECT_EQ(r.cnstr, 8);
  EXPECT_EQ(r.infl, -1);
  EXPECT_EQ(r.peak, -1);
  EXPECT_EQ(r.res0, 0);
  EXPECT_EQ(r.res1, 0);
}

TEST_F(NcurvTest, AFailedUpgradeKeepsTheOldRecord) {
  uint8_t old[120] = {};
  // A recognisable byte in the old record, checked at the end to show that its contents weren't
  // partly rewritten.
  old[116] = 7;
  JsOmAddHead head = TestAddHead(old, sizeof old, OmClassWord(kCdNcurvClass, 2));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  void* const rec = Obj(idx)->record;
  JkMemTestFailAt(1);
  EXPECT_EQ(CdNcurvRevise(0, Obj(idx)), 1);
  JkMemTestFailAt(0);
  // The same record pointer, size and revision mean the object can still be upgraded later, since
  // the new record is only put in once it is complete.
  EXPECT_EQ(Obj(idx)->record, rec);
  EXPECT_EQ(Obj(idx)->size, 120);
  EXPECT_EQ(Obj(idx)->revision, 2);
  EXPECT_EQ(static_cast<uint8_t*>(rec)[116], 7);
}

TEST_F(NcurvTest, ReviseRevision0GetsIdFeatureAndNet) {
  uint8_t old[96] = {};
  const int32_t disp = -1;
  std::memcpy(old + 76, &disp, 4);
  const int idx = AddRawNcurv(0, old, 96);
  const JsCdNcurv r = *N(idx);
  // Fields that this short layout doesn't have are filled in: a fresh id, and -1 for the indices
  // that name nothing.
  EXPECT_GE(r.uid.seq, 1);
  EXPECT_EQ(r.ftr, -1);
  EXPECT_EQ(r.net, -1);
  EXPECT_EQ(r.infl, -1);
}

TEST_F(NcurvTest, ReviseRevision3KeepsFieldsAndMakesPlaceholdersWithDisplay) {
  struct Case {
    bool display;
    bool qa;
    bool placeholders;
  };
  // Placeholders need both a display object and the test switch off. Otherwise the two indices
  // become -1.
  for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    JsCdNcurv rec{};
    rec.ncp = 3;
    rec.net = 17;
    rec.ftr = 5;
    // Stale values that must not survive: the upgrade either replaces them with new placeholders
    // or clears them, and never keeps 40 and 41.
    rec.infl = 40;
    rec.peak = 41;
    int disp = -1;
    if (c.display) {
      ASSERT_EQ(OmNullCreateForDisplay(&disp), 0);
    }
    rec.disp = disp;
    JgQaTestActive = c.qa ? 1 : 0;
    const int idx = AddRawNcurv(3, &rec, 136);
    const JsCdNcurv r = *N(idx);
    EXPECT_EQ(r.ncp, 3);
    EXPECT_EQ(r.net, 17);
    EXPECT_EQ(r.ftr, 5);
    if (c.placeholders) {
      ASSERT_GE(r.infl, 1);
      ASSERT_GE(r.peak, 1);
      EXPECT_EQ(Obj(r.infl)->classId, kOmClassNull);
    } else {
      EXPECT_EQ(r.infl, -1);
      EXPECT_EQ(r.peak, -1);
    }
  }
}

TEST_F(NcurvTest, FieldCodes) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  struct Case {
    int code;
    int expect;
  };
  // Negative codes read a field and positive ones write it.
  for (const Case c : {Case{-162, 4}, Case{-314, 3}, Case{-251, -1}, Case{-75, 0}, Case{-9, 0}}) {
    int32_t code = c.code;
    int32_t v = 0;
    ASSERT_EQ(Send(idx, kOmMethodVar, &code, &v), 0);
    // For these three codes only the low byte is compared; v was set to zero beforehand.
    const int got = (c.code == -314 || c.code == -75 || c.code == -9) ? (v & 0xFF) : v;
    EXPECT_EQ(got, c.expect) << c.code;
  }
  int32_t code = 999;
  int32_t v = 0;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &v), 0);
  // An unknown code is no error for the message; it is answered by setting the code to zero.
  EXPECT_EQ(code, 0);
  code = 162;  // read only
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(code, 0);
  // Refusing the write to code 162 is signalled the same way and leaves the count as it was.
  EXPECT_EQ(N(idx)->ncp, 4);
  // Display list.
  int32_t list[4] = {};
  code = -371;
  ASSERT_EQ(Send(idx, kOmMethodVar, &code, list), 0);
  // The list begins with its length, followed by the indices disp, infl and peak, so it needs room
  // for four integers.
  EXPECT_EQ(list[0], 3);
  EXPECT_EQ(list[1], N(idx)->disp);
  EXPECT_EQ(list[3], N(idx)->peak);
}

TEST_F(NcurvTest, StoringThePresentDataOrNetKeepsIt) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  const int data = N(idx)->data;
  // Replacing an index may delete the object it named before. Storing the same index again must
  // not, or the curve would be left naming a deleted object.
  for (const int code : {201, 251}) {
    int32_t c = code;
    int32_t v = code == 201 ? data : -1;
    ASSERT_EQ(Send(idx, kOmMethodVar, &c, &v), 0);
  }
  EXPECT_EQ(N(idx)->data, data);
  ASSERT_NE(Obj(data), nullptr);
}

TEST_F(NcurvTest, DeleteRemovesTheOwnedObjects) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  // Copied before the delete, as the record holding the indices goes with the object.
  const JsCdNcurv r = *N(idx);
  ASSERT_EQ(Send(idx, kOmMethodDelete), 0);
  for (const int i : {idx, r.data, r.disp, r.infl, r.peak}) EXPECT_EQ(Obj(i), nullptr) << i;
}

TEST_F(NcurvTest, YesNoAnswers) {
  TestCurve l = Line2D(0, 0, 1, 0);
  l.c.shape = 2;
  const int line = Make(&l.c);
  TestCurve cu = Cubic();
  const int cubic = Make(&cu.c);
  struct Case {
    int idx;
    uint32_t method;
    int answer;
  };
  // A straight curve also counts as planar, while this cubic leaves every plane and is refused.
  for (const Case c :
       {Case{line, kOmMethodIsLine, 1}, Case{line, kOmMethodIsPlane, 1}, Case{line, kOmMethodIsArc, 0},
        Case{cubic, kOmMethodIsLine, 0}, Case{cubic, kOmMethodIsPlane, 0}, Case{cubic, kOmMethodIsCircle, 0}}) {
    // Starting from -5 shows that a "no" is really written as 0.
    int32_t out = -5;
    ASSERT_EQ(Send(c.idx, c.method, nullptr, &out), 0);
    EXPECT_EQ(out, c.answer) << c.idx << " " << c.method;
  }
  int32_t dim = 0;
  ASSERT_EQ(Send(cubic, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 3);
}

// A quarter arc of radius 2 about (1, 1, 0) as an exact rational curve.
JsNurbCurv* QuarterArc() {
  // Its ends are (3, 1, 0) and (1, 3, 0). The curve owns its arrays, and the caller frees it.
  JsCrvPrim p{};
  p.kind = JK_CPRIM_ARC;
  p.dim = 3;
  p.centre = JsPoint{1, 1, 0};
  p.normal = JsPoint{0, 0, 1};
  p.xdir = JsPoint{1, 0, 0};
  p.radius = 2;
  p.a0 = 0;
  p.a1 = M_PI / 2;
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbPrim2Crv(&p, &c), 0);
  return c;
}

TEST_F(NcurvTest, ArcFrameOfAnArcAndOfAFreeCurveByVersion) {
  JsNurbCurv* arc = QuarterArc();
  ASSERT_NE(arc, nullptr);
  const int idx = Make(arc);
  EXPECT_EQ(N(idx)->kind, 21);
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(CdNcurvIsArc(&h), 1);
  JsCdArc3Form f{};
  ASSERT_EQ(Send(idx, kOmMethodArcFrame, nullptr, &f), 0);
  EXPECT_NEAR(f.radius, 2.0, 1e-9);
  EXPECT_NEAR(f.m[0][3], 1.0, 1e-9);
  EXPECT_NEAR(f.m[1][3], 1.0, 1e-9);
  // The sweep is compared and not the two angles, so the frame may measure them from any
  // direction.
  EXPECT_NEAR(f.end - f.start, M_PI / 2, 1e-9);
  // The same arc handed in as a free curve (kind 13) is fitted: through one
  // biarc below version 910 and through the arc fit from 910 on.
  for (const int version : {909, 910}) {
    JgFtrVersion = version;
    // Only the label changes. The geometry is still the exact arc, so both ways of fitting have to
    // find the same circle, though with a looser tolerance than above.
    arc->kind = 13;
    const int free = Make(arc);
    JsCdArc3Form g{};
    // A negative radius can't come from a fit, so it would show an unanswered message.
    g.radius = -1;
    ASSERT_EQ(Send(free, kOmMethodArcFrame, nullptr, &g), 0);
    EXPECT_NEAR(g.radius, 2.0, 1e-6) << version;
    EXPECT_NEAR(g.m[0][3], 1.0, 1e-6) << version;
    EXPECT_NEAR(g.m[1][3], 1.0, 1e-6) << version;
    EXPECT_NEAR(g.end - g.start, M_PI / 2, 1e-6) << version;
  }
  JkCrvFree(&arc);
}

TEST_F(NcurvTest, ArcEndPointsByRecord) {
  JsNurbCurv* arc = QuarterArc();
  const int idx = Make(arc);
  JkCrvFree(&arc);
  JsObjHandle h{idx, nullptr, 0};
  struct Case {
    int sel;
    double p[3];
  };
  // Selector 0 is the centre, 1 the start and 2 the end, the same numbers that the snap answers
  // use for arcs.
  for (const Case c : {Case{0, {1, 1, 0}}, Case{1, {3, 1, 0}}, Case{2, {1, 3, 0}}}) {
    int sel = c.sel;
    double p[3] = {-9, -9, -9};
    JsObjMsg m{};
    m.arg1 = reinterpret_cast<uintptr_t>(&sel);
    m.arg2 = reinterpret_cast<uintptr_t>(p);
    ASSERT_EQ(CdNcurvArcToRec(&h, &m), 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.p[k], 1e-9) << c.sel << " " << k;
  }
}

TEST_F(NcurvTest, EndPointsIntoAList) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  JsObjHandle h{idx, nullptr, 0};
  JsCdPntArr list{2, 0, nullptr};
  JsObjMsg m{};
  m.arg1 = reinterpret_cast<uintptr_t>(&list);
  ASSERT_EQ(CdNcurvEndPnts(&h, &m), 0);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.pts[0], 0.0);
  // Two coordinates are kept for each point, so the end (3, 0, 2) is stored as 3 and 0 and its z
  // is dropped.
  EXPECT_EQ(list.pts[2], 3.0);
  EXPECT_EQ(list.pts[3], 0.0);
  // The handler allocated the points, and the list's holder frees them.
  JkMemFree(&list.pts);
}

TEST_F(NcurvTest, WrongClassAndNullArguments) {
  JsObjHandle pt = Point(1, 2, 3);
  int data = 5;
  EXPECT_EQ(CdNcurvIdxData(&pt, &data), 1);
  // A failed request sets the index to -1, so the caller can't go on with an old one.
  EXPECT_EQ(data, -1);
  EXPECT_EQ(CdNcurvIsArc(&pt), 0);
  // Updating an object of another class does nothing and is no error, unlike asking it for its
  // data index.
  EXPECT_EQ(CdNcurvUpdate(&pt), 0);
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(CdNcurvIdxData(&h, &data), 0);
  EXPECT_EQ(data, N(idx)->data);
}

TEST_F(NcurvTest, UpdateMakesMissingAnalysisObjects) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  // Only this index is cleared, as if the object had never been made; the display index stays and
  // tells the update that display objects are wanted.
  N(idx)->infl = -1;
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(CdNcurvUpdate(&h), 0);
  ASSERT_GE(N(idx)->infl, 1);
  EXPECT_EQ(Obj(N(idx)->infl)->classId, kOmClassNull);
  const int bare = Make(&cu.c, 0);
  JsObjHandle b{bare, nullptr, 0};
  ASSERT_EQ(CdNcurvUpdate(&b), 0);
  // A curve created without display stays without: the update adds nothing to it.
  EXPECT_EQ(N(bare)->infl, -1);
}

TEST_F(NcurvTest, SaveAndLoadRebuildsTheBox) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  const JsCdNcurv before = *N(idx);
  JsObjBin* loaded = Reloaded("ncurv");
  ASSERT_NE(loaded, nullptr);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle_Bin(loaded, &h), 0);
  const JsCdNcurv r = *static_cast<JsCdNcurv*>(h.obj->record);
  EXPECT_EQ(r.ncp, before.ncp);
  EXPECT_EQ(r.nknots, before.nknots);
  // Indices are kept through saving and loading, so the data object is found under the same number
  // in the loaded bin.
  EXPECT_EQ(r.data, before.data);
  EXPECT_EQ(r.kind, before.kind);
  EXPECT_EQ(r.at.color, before.at.color);
  const double want[6] = {0, 3, 0, 2, 0, 2};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(r.box[k], want[k]) << k;
  // The original bin is made active again before the loaded one is closed, so the document never
  // points to a closed bin.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(NcurvTest, DefinitionToCurveCopies) {
  TestCurve cu = Cubic();
  const int idx = Make(&cu.c);
  // The definition pairs a copy of the record with a pointer into the live data object, so that
  // object has to stay in place while the definition is used.
  const JsNcurvCvDef def{*N(idx), static_cast<const double*>(Obj(N(idx)->data)->record)};
  JsNurbCurv out{};
  ASSERT_EQ(NcurvDefMkCv(&def, &out), 0);
  EXPECT_EQ(out.flags, 0);
  EXPECT_EQ(out.ncp, 4);
  EXPECT_EQ(out.cps[3], 1.0);
  // The new curve has its own arrays and no borrowed flag, so it doesn't depend on the object any
  // more.
  EXPECT_NE(out.kv.knots, def.data);
  // Frees just the arrays, because the curve record itself is a local variable.
  JkCrvPurge(&out);
  JsNcurvCvDef bad = def;
  // A stride no curve can have is refused before any data is copied by it.
  bad.rec.stride = 7;
  EXPECT_EQ(NcurvDefMkCv(&bad, &out), 1);
}

}  // namespace
