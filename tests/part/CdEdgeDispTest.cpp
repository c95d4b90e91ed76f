// The edge display's skip test, display mode, silhouette test, display
// polyline refresh and curve-on-part polylines.
#include <string>

#include "EdgeDispFixture.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispView.h"

namespace {

// Builds small edge bodies, feeds their handles to CdEdgeDispSkip, CdEdgeDispMode,
// CdEdgeOnSilhouette, CdEdgeDispData and CdNrbCopDataUpd, and checks the status, the edge's record
// and the float words of its display object. The table tests make a fresh body for each row,
// because the row's values and a refresh change the records. Render mode, view, switches and the
// shading echo are shared state outside the body, so they must be set before the call under test.
// The allocation tests repeat one call with a later allocation failing each time until the call
// gets through.
class EdgeDisp : public EdgeDispTest {};

TEST_F(EdgeDisp, EdgesThatAreDegenerateWithoutBrepOrHiddenAreNotDrawn) {
  Install();
  Render(kCdRndrWire);
  struct Case {
    int type, brep;
    uint8_t state;
    int want;
  };
  // The first row is the drawn edge and the others vary one value from it. Type 2 is skipped, a
  // brep of 0 counts as none just like -1, and the states 255, 254 and 253 hide the edge. State 3
  // does not, so a test for any nonzero state would be wrong.
  for (const Case c : {Case{0, 1, 0, 0}, Case{2, 1, 0, 1}, Case{0, 0, 0, 1}, Case{0, -1, 0, 1}, Case{0, 1, 255, 1},
                       Case{0, 1, 254, 1}, Case{0, 1, 253, 1}, Case{0, 1, 3, 0}}) {
    const EdgeBody b = Make();
    E(b.e)->type = static_cast<int8_t>(c.type);
    E(b.e)->brep = c.brep;
    E(b.e)->wire.last = c.state;
    JsObjHandle h = H(b.e);
    EXPECT_EQ(CdEdgeDispSkip(&h), c.want) << c.type << " " << c.brep << " " << int(c.state);
  }
}

TEST_F(EdgeDisp, ASeamTwiceOnOneFaceIsDrawnOnlyOnTheSilhouette) {
  Install();
  // The shaded rows that want 0 depend on this. With shaded edges off and no override, render 2 is
  // skipped whatever the seam rule says.
  JgShadeEdgeDisp = 1;  // the last rule: the echo draws
  struct Case {
    std::vector<int> rndr;
    int cont;
    int seamSwitch;
    bool silhouette;  // view seen along x: every plane normal is perpendicular
    int want;
  };
  const Case cases[] = {
      {{kCdRndrHidden}, 1, 0, false, 1},  // render 3 off the silhouette: skipped
      {{kCdRndrHidden}, 1, 0, true, 0},   // on it: drawn
      {{kCdRndrHidden}, 0, 0, false, 0},  // continuity 0: not a hidden seam
      {{kCdRndrShade}, 1, 0, true, 1},    // shaded modes need the seam switch
      {{kCdRndrShade}, 1, 1, true, 0},     {{kCdRndrShade}, 1, 1, false, 1}, {{kCdRndrShadeEdge}, 1, 0, true, 1},
      {{kCdRndrRealistic}, 1, 1, true, 0}, {{kCdRndrWire}, 1, 0, false, 0},  // wire draws every seam
  };
  for (const Case& c : cases) {
    // Two coedges, type 1, both on the same face: the combination the seam rule looks for.
    const EdgeBody b = Make(2, 1, true);
    E(b.e)->cont = static_cast<int8_t>(c.cont);
    Render(c.rndr[0]);
    JgCdSeamSilhDisp = c.seamSwitch;
    // The face normals lie along z, so an axis along x is perpendicular to them and puts the edge
    // on the silhouette, while an axis along z looks straight at the faces.
    if (c.silhouette) {
      ViewAxis(1, 0, 0);
    } else {
      ViewAxis(0, 0, 1);
    }
    JsObjHandle h = H(b.e);
    EXPECT_EQ(CdEdgeDispSkip(&h), c.want) << c.rndr[0] << " " << c.cont << " " << c.seamSwitch << " " << c.silhouette;
  }
}

TEST_F(EdgeDisp, ASeamOnTwoFacesIsNotASeamTwiceOnOneFace) {
  Install();
  JgShadeEdgeDisp = 1;
  Render(kCdRndrHidden);
  ViewAxis(0, 0, 1);
  // The view and render mode are those of the first row of the seam table, but here the two
  // coedges lie on different faces, so the silhouette is not asked for.
  const EdgeBody b = Make(2, 1, false);
  JsObjHandle h = H(b.e);
  EXPECT_EQ(CdEdgeDispSkip(&h), 0);
}

TEST_F(EdgeDisp, WithShadedEdgesOffTheModeAndSectionDecide) {
  Install();
  struct Case {
    std::vector<int> rndr;
    int section, sectMode;  // dynamic section on, its mode
    int edgeSwitch, override, sel, echo;
    int want;
  };
  // The rules apply in order. Render 2 is skipped unless one of the three overrides is set, and a
  // section in mode 2 skips even in wire mode. An edge that passes both is left to the echo, which
  // is why the overridden row with the echo on still gives 1.
  const Case cases[] = {
      {{kCdRndrShade}, 0, 0, 0, 0, 0, 0, 1},       // render 2 without an override: skipped
      {{kCdRndrShadeEdge}, 0, 0, 0, 0, -1, 0, 1},  // selector -1 counts as none
      {{kCdRndrShade}, 0, 0, 1, 0, 0, 0, 0},       // the display settings' override
      {{kCdRndrShade}, 0, 0, 0, 1, 0, 0, 0},       // the library's override
      {{kCdRndrShade}, 0, 0, 0, 0, 2, 0, 0},       // a selector
      {{kCdRndrShade}, 0, 0, 0, 1, 0, 1, 1},       // overridden: the echo decides
      {{kCdRndrHidden}, 0, 0, 0, 0, 0, 0, 0},      // render 3 is never skipped here
      {{kCdRndrWire}, 1, 2, 0, 0, 0, 0, 1},        // a section in mode 2
      {{kCdRndrWire}, 1, 1, 0, 0, 0, 0, 0},        // modes 1 and 3: the echo
      {{kCdRndrWire}, 1, 3, 0, 0, 0, 1, 1},       {{kCdRndrWire}, 0, 0, 0, 0, 0, 0, 0},
      {{kCdRndrWire}, 0, 0, 0, 0, 0, 1, 1},
  };
  // These settings live in one shared record and outlast a row, so each row writes all of them,
  // zeros included.
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  for (const Case& c : cases) {
    const EdgeBody b = Make();
    Render(c.rndr[0]);
    pv->dynSection.enabled = c.section;
    pv->dynSection.edgeMode = c.sectMode;
    pv->edgeSwitch = static_cast<uint8_t>(c.edgeSwitch);
    JgCdEdgeDispOverride = c.override;
    JgCdEdgeDispSel = c.sel;
    if (c.echo) {
      EchoSkips(b.e);
    } else {
      // Replacing the skip set with nothing makes the echo draw again; otherwise a skip from an
      // earlier row could still be in force.
      ASSERT_EQ(CdShdEchoSkipReplace(nullptr, 0), 0);
    }
    JsObjHandle h = H(b.e);
    EXPECT_EQ(CdEdgeDispSkip(&h), c.want)
        << c.rndr[0] << " " << c.section << c.sectMode << " " << c.edgeSwitch << c.override << c.sel << c.echo;
  }
}

TEST_F(EdgeDisp, WithNoRenderModeTheShadingEchoDecides) {
  const EdgeBody b = Make();
  JsObjHandle h = H(b.e);
  EXPECT_EQ(CdEdgeDispSkip(&h), 0);
  EchoSkips(b.e);
  EXPECT_EQ(CdEdgeDispSkip(&h), 1);
  JsObjHandle face = H(b.f[0]);
  // A handle that is no edge answers 1, so a caller that obeys the skip test draws nothing for it.
  EXPECT_EQ(CdEdgeDispSkip(&face), 1);  // no edge
}

TEST_F(EdgeDisp, TheDisplayModeIsTheLargerOfTheFacesModes) {
  struct Case {
    int8_t m0, m1;
    int coedges;
    int want;
  };
  // The maximum must start from the first face's mode and not from 0, or the row -2, -3 would give
  // 0 instead of -2. In the last row the edge has one coedge, so the second face's 5 is never
  // reached and -2 stands.
  for (const Case c : {Case{0, 0, 2, 0}, Case{-1, 0, 2, 0}, Case{0, -3, 2, 0}, Case{-2, -3, 2, -2}, Case{4, 1, 2, 4},
                       Case{-2, 5, 1, -2}}) {
    const EdgeBody b = Make(c.coedges);
    Rec<JsCdFace>(b.f[0])->mode = c.m0;
    Rec<JsCdFace>(b.f[1])->mode = c.m1;
    Rec<JsCdFace>(b.f[0])->edge_style = 4;
    JsWireAt at{};
    JsObjHandle h = H(b.e);
    EXPECT_EQ(CdEdgeDispMode(&h, &at), c.want) << int(c.m0) << " " << int(c.m1);
    EXPECT_EQ(at.color, 9);
    EXPECT_EQ(at.lineType, 4);
    // The mode is returned and also stored in the attribute's last byte, where -2 is held as 254;
    // hence the signed cast.
    EXPECT_EQ(static_cast<int8_t>(at.last), c.want);
  }
  JsObjHandle face{Make().f[0], nullptr, 0};
  // Filled with known values to show that a call on a face returns -1 without writing the
  // attribute.
  JsWireAt untouched{1, 2, 3, 4};
  EXPECT_EQ(CdEdgeDispMode(&face, &untouched), -1);
  EXPECT_EQ(untouched.color, 1);
}

TEST_F(EdgeDisp, TheSilhouetteIsWhereTheNormalIsPerpendicularToTheView) {
  const EdgeBody b = Make();
  struct Case {
    double x, y, z;
    int want;
  };
  // With the normal along z, the z component of the axis is its dot product with the normal. The
  // last two axes are unit length to within rounding and bracket the limit: 0.000999 still counts
  // as perpendicular, 0.001001 does not.
  for (const Case c : {Case{0, 0, 1, 0}, Case{1, 0, 0, 1}, Case{0, 1, 0, 1}, Case{0.9999995, 0, 0.000999, 1},
                       Case{0.9999995, 0, 0.001001, 0}}) {
    ViewAxis(c.x, c.y, c.z);
    EXPECT_EQ(CdEdgeOnSilhouette(b.e), c.want) << c.x << " " << c.z;
  }
  EXPECT_EQ(CdEdgeOnSilhouette(b.f[0]), 0);  // no edge
  EXPECT_EQ(CdEdgeOnSilhouette(-1), 0);
}

// The display polyline.

TEST_F(EdgeDisp, APlaceholderIsRefreshedWithTheCurvesDisplayList) {
  Install();
  const EdgeBody b = Make();
  const int old = E(b.e)->disp;
  ASSERT_EQ(Head(old)->classId, kCdClsNullDisp);
  JsObjHandle h = H(b.e), d{};
  ASSERT_EQ(CdEdgeDispData(&h, &d), 0);
  // The placeholder becomes the polyline object in its place.
  EXPECT_EQ(E(b.e)->disp, old);
  EXPECT_EQ(d.idx, old);
  EXPECT_EQ(Head(old)->classId, kCdClsPntStream3);
  EXPECT_EQ(Words(old), LineList());
  // Its tolerance 0 stays valid: a word changed since is not written over.
  static_cast<float*>(Head(old)->record)[9] = 7.0f;
  ASSERT_EQ(CdEdgeDispData(&h, &d), 0);
  // Word 1 is the tag, word 2 the tolerance, and words 4 to 9 are the points (1, 2, 0) and (4, 2,
  // 0). Word 9 is the second z, so the 7 survives only if the second call leaves the list alone.
  EXPECT_EQ(Words(old), (std::vector<float>{2, 11, 0, 2, 1, 2, 0, 4, 2, 7}));
}

TEST_F(EdgeDisp, AStoredToleranceTooCoarseForTheViewIsRefreshed) {
  Install();
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->vports[pv->curVport].view.size = 300.0;  // scale 2
  struct Case {
    float tag, tol;
    bool refreshed;
  };
  // At this scale the limit lies from 3.75 up to below 3.8, and 3.75 is exact in a float, so
  // rounding does not blur that row. Tags 11 and 23 have their tolerance compared; a list with tag
  // 5 is refreshed even at 0.5.
  for (const Case c : {Case{11, 3.75f, false}, Case{11, 3.8f, true}, Case{23, 3.8f, true}, Case{23, 1.0f, false},
                       Case{5, 0.5f, true}}) {
    const EdgeBody b = Make();
    const float words[4] = {1, c.tag, c.tol, 0};
    const int disp = Add(kCdClsPntStream3, 0, words, sizeof(words));
    E(b.e)->disp = disp;
    JsObjHandle h = H(b.e);
    ASSERT_EQ(CdEdgeDispData(&h, nullptr), 0);
    EXPECT_EQ(E(b.e)->disp, disp);
    EXPECT_EQ(Words(disp), c.refreshed ? LineList() : std::vector<float>(words, words + 4)) << c.tag << " " << c.tol;
  }
}

TEST_F(EdgeDisp, ALargeDisplayRecordKeepsItsOldPolyline) {
  Install();
  struct Case {
    int bytes;
    bool refreshed;
  };
  // The limit is inclusive: a record of exactly kCdEdgeDispMaxBytes is kept, one float less is
  // refreshed. Steps of 4 bytes keep the size a whole number of floats, so the vector holds all
  // the bytes passed to Add.
  for (const Case c :
       {Case{kCdEdgeDispMaxBytes, false}, Case{kCdEdgeDispMaxBytes + 4, false}, Case{kCdEdgeDispMaxBytes - 4, true}}) {
    const EdgeBody b = Make();
    std::vector<float> words(static_cast<size_t>(c.bytes) / sizeof(float), 0.0f);
    words[0] = 1;
    words[1] = 11;
    words[2] = 1e20f;  // far too coarse
    const int disp = Add(kCdClsPntStream3, 0, words.data(), c.bytes);
    E(b.e)->disp = disp;
    JsObjHandle h = H(b.e), d{};
    ASSERT_EQ(CdEdgeDispData(&h, &d), 0);
    // A refresh puts the new list into the same object.
    EXPECT_EQ(d.idx, disp) << c.bytes;
    EXPECT_EQ(Words(disp), c.refreshed ? LineList() : words) << c.bytes;
  }
}

TEST_F(EdgeDisp, AnEdgeOutsideTheViewIsLeftUnlessEveryEdgeIsRefreshed) {
  Install();
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  for (const int mode : {0, kCdEdgeDispModeAll}) {
    const EdgeBody b = Make();
    const double p[3] = {5000, 5000, 0}, q[3] = {5001, 5000, 0};
    // The curve is moved far outside the view. Mode 0 then leaves the placeholder, and only the
    // mode for all edges builds the polyline.
    E(b.e)->geom = Line3(p, q);
    pv->entityDrawMode = mode;
    JsObjHandle h = H(b.e);
    ASSERT_EQ(CdEdgeDispData(&h, nullptr), 0);
    EXPECT_EQ(Head(E(b.e)->disp)->classId, mode == kCdEdgeDispModeAll ? kCdClsPntStream3 : kCdClsNullDisp) << mode;
  }
  // The draw mode is in the shared record and must not leak into later refreshes.
  pv->entityDrawMode = 0;
}

TEST_F(EdgeDisp, AnEdgeWithoutCurveGetsTheMarker) {
  Install();
  const EdgeBody b = Make();
  E(b.e)->geom = -1;
  JsObjHandle h = H(b.e);
  ASSERT_EQ(CdEdgeDispData(&h, nullptr), 0);
  // A missing curve is not an error: the status is 0 and the placeholder is filled with this
  // three-word list, which has tag 11 and tolerance 0 but no points.
  EXPECT_EQ(Words(E(b.e)->disp), (std::vector<float>{1.0f, 11.0f, 0.0f}));
}

TEST_F(EdgeDisp, AMissingDisplayObjectIsReplacedByAPlaceholder) {
  Install();
  const EdgeBody b = Make();
  E(b.e)->disp = -1;
  JsObjHandle h = H(b.e);
  ASSERT_EQ(CdEdgeDispData(&h, nullptr), 0);
  // The placeholder made for the edge then takes the polyline.
  EXPECT_GE(E(b.e)->disp, 1);
  EXPECT_EQ(Words(E(b.e)->disp), LineList());
}

TEST_F(EdgeDisp, TheDisplayDataPassesOnTheCreationsStatus) {
  // Each allocation fails in turn: a polyline that cannot be stored fails
  // the call with the edge keeping its placeholder.
  Install();
  int n = 1;
  int failedStores = 0;
  // Round n makes the n-th allocation of the call fail. A round can also end with status 0 but
  // without the full list; the loop then goes on, and it stops only once the polyline is really
  // stored. The bound of 200 turns a call that never succeeds into a failed test.
  for (; n < 200; ++n) {
    const EdgeBody b = Make();
    const int old = E(b.e)->disp;
    JsObjHandle h = H(b.e);
    JkMemTestFailAt(n);
    const int st = CdEdgeDispData(&h, nullptr);
    // Switched off before the checks, so that neither they nor the next Make meets the failure.
    JkMemTestFailAt(0);
    EXPECT_EQ(E(b.e)->disp, old) << n;
    if (st != 0) {
      ++failedStores;
      EXPECT_EQ(st, 1) << n;
      EXPECT_EQ(Head(old)->classId, kCdClsNullDisp) << n;
      continue;
    }
    if (Words(old) == LineList()) break;
  }
  EXPECT_LT(n, 200);
  EXPECT_GE(failedStores, 1);
}

TEST_F(EdgeDisp, TheDisplayDataOfANonEdgeIsNothing) {
  Install();
  const EdgeBody b = Make();
  // The output handle starts at 5, so the -1 below proves that the call resets it for a face.
  JsObjHandle h = H(b.f[0]), d{5, nullptr, 0};
  EXPECT_EQ(CdEdgeDispData(&h, &d), 0);
  EXPECT_EQ(d.idx, -1);
  EXPECT_EQ(Head(E(b.e)->disp)->classId, kCdClsNullDisp);
  JsObjHandle gone{9999, nullptr, 0};
  EXPECT_EQ(CdEdgeDispData(&gone, nullptr), 0);
}

TEST_F(EdgeDisp, TheDisplayDataIsMadeWithNoDisplayServiceInstalled) {
  const EdgeBody b = Make();
  const int old = E(b.e)->disp;
  JsObjHandle h = H(b.e);
  JkErrTestClear();
  EXPECT_EQ(CdEdgeDispData(&h, nullptr), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(E(b.e)->disp, old);
  EXPECT_EQ(Words(old), LineList());
}

// The curve-on-part polylines.

TEST_F(EdgeDisp, TheCurveOfAnEdgeGivesItsPolylines) {
  const EdgeBody b = Make();
  JsCdCopPlineList list{};
  JsObjHandle h = H(b.e);
  ASSERT_EQ(CdNrbCopDataUpd(&h, 0.01, &list), 0);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.data[0].count, 2);
  EXPECT_EQ(std::vector<float>(list.data[0].pts, list.data[0].pts + 6), (std::vector<float>{1, 2, 0, 4, 2, 0}));
  EXPECT_EQ(list.data[0].end, 0);
  // A curve object by itself appends too.
  JsObjHandle g = H(E(b.e)->geom);
  // The same list is passed again without clearing, so the count going from 1 to 2 shows that the
  // call appends.
  ASSERT_EQ(CdNrbCopDataUpd(&g, 0.01, &list), 0);
  EXPECT_EQ(list.count, 2);
  // The caller owns each point block and the array. The points go first, since their pointers are
  // stored in the array.
  for (int k = 0; k < list.count; ++k) JkMemFree(&list.data[k].pts);
  JkMemFree(&list.data);
}

TEST_F(EdgeDisp, ALargeDisplayRecordOrNoCurveAppendsNothing) {
  const EdgeBody b = Make();
  // Exactly the limit already counts as large, as it does for the display refresh.
  std::vector<float> words(kCdEdgeDispMaxBytes / sizeof(float), 0.0f);
  E(b.e)->disp = Add(kCdClsPntStream3, 0, words.data(), kCdEdgeDispMaxBytes);
  JsCdCopPlineList list{};
  JsObjHandle h = H(b.e);
  EXPECT_EQ(CdNrbCopDataUpd(&h, 0.01, &list), 0);
  EXPECT_EQ(list.count, 0);
  const EdgeBody c = Make();
  E(c.e)->geom = -1;
  JsObjHandle n = H(c.e);
  EXPECT_EQ(CdNrbCopDataUpd(&n, 0.01, &list), 0);
  EXPECT_EQ(list.count, 0);
  JkErrTestClear();
  // A null list is refused with status 1 and one logged error, unlike the edges above, which
  // append nothing and return 0.
  EXPECT_EQ(CdNrbCopDataUpd(&h, 0.01, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

}  // namespace

namespace {

class EdgeDispAlloc : public EdgeDispTest {};

TEST_F(EdgeDispAlloc, AFailingAllocationLeavesThePolylineListAsItWas) {
  const EdgeBody b = Make();
  JsObjHandle h{b.e, nullptr, 0};
  JsCdCopPlineList list{};
  ASSERT_EQ(CdNrbCopDataUpd(&h, 0.01, &list), 0);  // one polyline already there
  ASSERT_EQ(list.count, 1);
  // The baseline includes the first polyline, so an equal count after a failure means the call
  // gave back everything it had taken.
  const long live = JkMemTestLiveBlocks();
  int failed = 0;
  for (long n = 1; n <= 100; ++n) {
    JkMemTestFailAt(n);
    const int st = CdNrbCopDataUpd(&h, 0.01, &list);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ++failed;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(list.count, 1) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  // Rounds that failed must not have added anything, so the one successful round brings the list
  // to exactly two.
  EXPECT_EQ(list.count, 2);
  EXPECT_NE(failed, 0);
  for (int k = 0; k < list.count; ++k) JkMemFree(&list.data[k].pts);
  JkMemFree(&list.data);
}

}  // namespace
