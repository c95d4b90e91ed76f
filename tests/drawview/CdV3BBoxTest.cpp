// The boxes of drawing views and curve lists, the label text box, the
// window test of a view's box and the views' display filter by it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "View3Fixture.h"
#include "curve/CdLine2.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "drawview/CdV3BBox.h"
#include "drawview/CdV3VuLim.h"
#include "font/FontTestFonts.h"
#include "font/FontTextRec.h"
#include "geom/GeomBox.h"
#include "gl/GlRec.h"
#include "sheet/CdText.h"
#include "style/JsStyAttr.h"
#include "text/CdTxt.h"

namespace {

using view3_test::View3Test;

// Boxes computed from a few known lines are compared with values worked out by hand. They are
// stored as x min, x max, y min, y max, then z, and this helper takes the first four as a vector
// that compares and prints whole. Window tests do not reach a real display: DiTestAnswers supplies
// the result and the GlRec recorder keeps the rectangle passed. Target, display variables and the
// limits cache are shared state, so the order of the calls inside a test matters.
std::vector<double> B4(const double* b) { return {b[0], b[1], b[2], b[3]}; }

class V3BBox : public View3Test {
 protected:
  // The line class has to be set up before Line() can create one, and the recorder is emptied so
  // that GlRecFindLast finds this test's calls.
  void SetUp() override {
    View3Test::SetUp();
    CdLine2ClassSetup();
    DiTestReset();
    GlRecClear();
  }
  // A testRect2 answer set by one test would otherwise still be given in the next.
  void TearDown() override {
    DiTestReset();
    View3Test::TearDown();
  }
  // The ends go in as x, y pairs, unlike the boxes, which hold both x values first.
  int Line(double x0, double y0, double x1, double y1) {
    const double pts[4] = {x0, y0, x1, y1};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(pts, nullptr, 0, &idx), 0);
    return idx;
  }
};

TEST_F(V3BBox, AViewsBoxGathersTheCurvesItShows) {
  SheetTarget();
  const int v = RawView(kCdV3TypeProjFirst);
  V(v)->grp1 = Group({Line(0, 0, 2, 1)});
  V(v)->grp10 = Group({Line(-5, 0, -4, 0)});  // a 3D curve: only while shown
  // An upright line from y 0 to 7: it alone raises y max from 1 to 7, which shows that this group
  // counts.
  V(v)->pnt3Grp = Group({Line(0, 0, 0, 7)});
  JsObjHandle h = H(v);
  double box[6];
  ASSERT_EQ(CdV3CalcVuBBox(&h, box), 0);
  // The line at x -5 to -4 is left out while show3DCurves is off; switched on, it moves x min to
  // -5.
  EXPECT_EQ(B4(box), (std::vector<double>{0, 2, 0, 7}));
  V(v)->show3DCurves = 1;
  ASSERT_EQ(CdV3CalcVuBBox(&h, box), 0);
  EXPECT_EQ(B4(box), (std::vector<double>{-5, 2, 0, 7}));
  // A detail view with a boundary shows its plain geometry alone.
  V(v)->type = kCdV3TypeDetail;
  ASSERT_EQ(CdV3CalcVuBBox(&h, box), 0);
  // show3DCurves is still 1, yet both the 3D line and the upright one are gone, so y max falls
  // back to 1.
  EXPECT_EQ(B4(box), (std::vector<double>{0, 2, 0, 1}));
  ASSERT_EQ(CdV3CalcVuBBox2(&h, box), 0);  // the limits box keeps everything
  EXPECT_EQ(B4(box), (std::vector<double>{-5, 2, 0, 7}));
}

TEST_F(V3BBox, TheLimitsBoxTakesTheBreakSectionsAndFallsBackOnTheOrigin) {
  SheetTarget();
  const int v = RawView(kCdV3TypeProjFirst);
  V(v)->origin[0] = 3, V(v)->origin[1] = 4;
  JsObjHandle h = H(v);
  double box[6];
  ASSERT_EQ(CdV3CalcVuBBox2(&h, box), 0);
  // With nothing to measure the box shrinks to the origin (3, 4), so minimum and maximum are equal
  // on both axes.
  EXPECT_EQ(B4(box), (std::vector<double>{3, 3, 4, 4}));
  // z max is 0 while z min stays at 1e20, so after the fallback only the first four entries form a
  // usable range.
  EXPECT_EQ(box[5], 0.0);
  EXPECT_EQ(box[4], 1e20);  // z min as emptied
  // A broken-out view on it adds its geometry.
  const int s = RawView(kCdV3TypeBrkOut, v);
  V(s)->grp1 = Group({Line(10, 10, 11, 12)});
  static_cast<JsSheet*>(Head(targ.handle.idx)->record)->viewGrp = Group({v, s});
  ASSERT_EQ(CdV3CalcVuBBox2(&h, box), 0);
  // The origin (3, 4) is no longer inside: it stands in only when no geometry was found and is not
  // added to the rest.
  EXPECT_EQ(B4(box), (std::vector<double>{10, 11, 10, 12}));
}

TEST_F(V3BBox, WithoutATargetNothingIsComputedAndTheBinStays) {
  const int v = RawView(kCdV3TypeProjFirst);
  JsObjHandle h = H(v);
  // Kept to show that a call that fails early also leaves the active bin as it found it.
  JsObjBin* before = doc->activeBin;
  double box[6];
  EXPECT_EQ(CdV3CalcVuBBox(&h, box), 1);
  EXPECT_EQ(CdV3CalcVuBBox2(&h, box), 1);
  EXPECT_EQ(doc->activeBin, before);
  SheetTarget();
  // With a target in place, a handle that is not a view and a null box are still refused.
  JsObjHandle other{Line(0, 0, 1, 1), nullptr, 0};
  EXPECT_EQ(CdV3CalcVuBBox(&other, box), 1);
  EXPECT_EQ(CdV3CalcVuBBox(&h, nullptr), 1);
  EXPECT_EQ(doc->activeBin, before);
}

TEST_F(V3BBox, ACurveListsBox) {
  const int objs[] = {Line(1, 1, 2, 3), Line(-1, 0, 0, 0)};
  double box[6];
  ASSERT_EQ(CdV3CrvListBBox(2, objs, box), 0);
  // Union of x 1..2 and -1..0, and of y 1..3 and 0..0.
  EXPECT_EQ(B4(box), (std::vector<double>{-1, 2, 0, 3}));
  ASSERT_EQ(CdV3CrvListBBox(0, nullptr, box), 0);
  // An empty list is a success, but the box is still in its emptied state; a caller has to ask
  // this before using the numbers.
  EXPECT_EQ(JkBndBoxModified(2, box), 0);
  EXPECT_EQ(CdV3CrvListBBox(1, nullptr, box), 1);
}

TEST_F(V3BBox, TheWindowTestMapsTheGrownBox) {
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  dv->winOffset[0] = 100, dv->winOffset[1] = 200;
  const int v = RawView(kCdV3TypeProjFirst);
  V(v)->lim[0] = 0, V(v)->lim[1] = 10, V(v)->lim[2] = 0, V(v)->lim[3] = 5;
  JsObjHandle h = H(v);
  DiTestAnswers()->testRect2 = 2;
  EXPECT_EQ(CdV3TestLimPickPnt(&h), 2);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFindLast("diTestRect2"), &e), 0);
  // The box 0..10 by 0..5 grown by 6 is -6..16 by -6..11. With the offset, x starts at 100 - 6 =
  // 94 and y at 200 + 6 = 206, since window y runs downwards; the size is 22 by -17, the height
  // negative for the same reason.
  EXPECT_EQ(std::vector<double>(e.reals, e.reals + 4), (std::vector<double>{94, 206, 22, -17}));
  // A view without limits and geometry is its origin grown by 6.0.
  SheetTarget();
  const int empty = RawView(kCdV3TypeProjFirst);
  // Limits that are all zero count as none, so the box is calculated, and for that a sheet target
  // is needed.
  V(empty)->lim[0] = V(empty)->lim[1] = V(empty)->lim[2] = V(empty)->lim[3] = 0;
  V(empty)->origin[0] = 1, V(empty)->origin[1] = 2;
  JsObjHandle he = H(empty);
  CdV3TestLimPickPnt(&he);
  ASSERT_EQ(GlRecGet(GlRecFindLast("diTestRect2"), &e), 0);
  // Origin (1, 2) grown by 6 is -5..7 by -4..8, hence 95, 204 and a size of 12 by -12.
  EXPECT_EQ(std::vector<double>(e.reals, e.reals + 4), (std::vector<double>{95, 204, 12, -12}));
  JsObjHandle other{Line(0, 0, 1, 1), nullptr, 0};
  // The display would still answer 2; 0 shows that another class is turned away first.
  EXPECT_EQ(CdV3TestLimPickPnt(&other), 0);
}

TEST_F(V3BBox, TheDisplayFilterByMode) {
  const int v = RawView(kCdV3TypeProjFirst);
  JsObjHandle h = H(v);
  // rows: mode; columns: the window test answering 0, 1, 2.
  const int kWant[6][3] = {{0, 1, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 0, 0}};
  for (int mode = 0; mode < 6; ++mode)
    for (int t = 0; t < 3; ++t) {
      YeDispPubVars::get(nullptr)->vuLimFilter = mode;
      DiTestAnswers()->testRect2 = t;
      EXPECT_EQ(CdV3VuLimFilter(&h), kWant[mode][t]) << mode << " " << t;
    }
}

TEST_F(V3BBox, ALabelTextsBoxGoesIntoThePlacementsFrame) {
  JsCdTextAt at = JgCdTextAt;
  at.charHeight = 5.0f;
  at.color = 9;  // not read by the measure
  JsCdTextLoc loc{};
  loc.ins[0] = 7.0f;
  const JsCdTextLoc before = loc;
  EXPECT_EQ(CdV3TxtBBoxGet("AB", &at, &loc), 1);  // no font table: the placement stays
  EXPECT_EQ(std::memcmp(&loc, &before, sizeof(loc)), 0);
  // Has to outlive the measurements below, which need its font.
  FnTestFonts fonts;
  std::snprintf(at.fontName, sizeof(at.fontName), "%s", FnTestFonts::kName);
  ASSERT_EQ(CdV3TxtBBoxGet("AB", &at, &loc), 0);
  // The layout's own box of the same text, attributes and placement.
  JsCdText rec{};
  // The copy taken before the call is used, so the expected box starts from the same placement and
  // not from one already filled in.
  rec.loc = before;
  rec.at = at;
  JsFnTextAttr fn;
  ASSERT_EQ(CdTextFnAttr(&rec, &fn), 0);
  double b[4];
  // The count of 3 takes in the closing zero of "AB".
  ASSERT_EQ(CdTxtBboxGet(&fn, "AB", 3, b), 0);
  // The frame holds floats, so the doubles are narrowed in the same way and can be compared
  // exactly.
  EXPECT_EQ(std::vector<float>(loc.frame, loc.frame + 4),
            (std::vector<float>{static_cast<float>(b[0]), static_cast<float>(b[1]), static_cast<float>(b[2]),
                                static_cast<float>(b[3])}));
  EXPECT_EQ(std::memcmp(&loc, &before, offsetof(JsCdTextLoc, frame)), 0);  // bytes 0 to 43 stay
  EXPECT_EQ(CdV3TxtBBoxGet(nullptr, &at, &loc), 1);
}

TEST(V3VuLim, TheCacheAnswersOnlyItsKeyAndNames) {
  const double box[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_EQ(CdV3VuLimSet("a", "b", 7, box), 0);
  // Key and both names have to match; each of the next three calls changes just one of them.
  EXPECT_EQ(CdV3VuLimTest("a", "b", 7), 1);
  EXPECT_EQ(CdV3VuLimTest("a", "b", 8), 0);
  EXPECT_EQ(CdV3VuLimTest("a", "c", 7), 0);
  EXPECT_EQ(CdV3VuLimTest("x", "b", 7), 0);
  double out[6];
  ASSERT_EQ(CdV3VuLimGet(out), 0);
  EXPECT_EQ(std::vector<double>(out, out + 6), std::vector<double>(box, box + 6));
  ASSERT_EQ(CdV3VuLimReset(), 0);
  EXPECT_EQ(CdV3VuLimTest("", "", 0), 0);  // an emptied cache holds nothing
  // Reading an emptied cache succeeds and gives zeros, so only CdV3VuLimTest tells whether it
  // holds anything.
  ASSERT_EQ(CdV3VuLimGet(out), 0);
  EXPECT_EQ(std::vector<double>(out, out + 6), std::vector<double>(6, 0.0));
}

}  // namespace
