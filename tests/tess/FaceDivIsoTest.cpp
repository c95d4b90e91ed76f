// Face division at isolines: the value through each loop no isoline crosses,
// the knot lists, the nudge off boundary nodes, and the isolines and grid a
// face's facet representation receives.
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "tess/CalcSrfNodes.h"
#include "tess/FaceDivIso.h"
#include "tess/GenPreEdgEvents.h"
#include "tess/TessInit.h"
#include "tess/TessFaces.h"

using namespace tttest;
using namespace tesstest;

namespace {

// The expected values are a weighted blend, not a midpoint: Pick(0, 1) is 0.561245123. Callers
// pass a loop's range drawn in by 5 % at both ends, so an outer loop over [0, 2] gives Pick(0.1,
// 1.9), about 1.110.
double Pick(double lo, double hi) { return kIsoPickLo * lo + kIsoPickHi * hi; }

// A plane face over [u0, u1] x [v0, v1] bounded by the rectangle of the
// loop corners given.
struct RectFace {
  // Indices into the table's shell, face and loop records; -1 stands for not built yet.
  int shell = -1, face = -1, loop = -1;
};
// The su/sv pairs bound the plane's own parameter range and the lu/lv pairs the loop, so a test
// can make the surface larger than its loop. The plane maps (u, v) to (x, y) unchanged, which lets
// the loop's range double as the space box.
RectFace MakeRectFace(JsApplTopTable* tt, double su0, double su1, double sv0, double sv1, double lu0, double lu1,
                      double lv0, double lv1) {
  Builder b(tt);
  RectFace r;
  const double box[6] = {lu0, lu1, lv0, lv1, 0, 0};
  r.shell = b.Shell(1, box);
  int surf = -1;
  r.face = b.Face(r.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, su0, su1, sv0, sv1), nullptr, box, &surf);
  const JsPoint2 pts[4] = {{lu0, lv0}, {lu1, lv0}, {lu1, lv1}, {lu0, lv1}};
  r.loop = b.Loop(r.shell, r.face, pts, 4);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return r;
}

// Faces of feature version 2200 (the knot range as the surface range).
class Division : public HungRepTest {
 protected:
  // The version is set after the base set-up, so 2200 is in force when a test body starts whatever
  // the base leaves there.
  void SetUp() override {
    HungRepTest::SetUp();
    JgFtrVersion = 2200;
  }
};

}  // namespace

// The pick may land on a value that is already reserved. Reserved values within 1e-7 of m cut that
// window into gaps, and the result is the middle of the widest. With values at m - 0.5e-7 and m +
// 0.2e-7 the gaps are 0.5e-7, 0.7e-7 and 0.8e-7, so the last one wins and gives m + 0.6e-7.
TEST(IsoParamPick, NewValueAvoidsReservedValuesInItsWindow) {
  const double m = Pick(0.0, 1.0);
  EXPECT_EQ(m, 0.561245123);
  struct Case {
    const char* what;
    std::set<double> reserved;
    double want;
  } cases[] = {
      {"none reserved", {}, m},
      {"reserved outside the window", {m - 2e-7, m + 2e-7}, m},
      {"one at m: two equal gaps, the first wins", {m}, 0.5 * ((m - 1e-7) + m)},
      {"two inside: the widest gap", {m - 0.5e-7, m + 0.2e-7}, 0.5 * ((m + 0.2e-7) + (m + 1e-7))},
  };
  for (const Case& c : cases) {
    // The 7.0 already in the list shows that the pick is appended and leaves earlier values alone.
    std::vector<double> params = {7.0};
    IsoParamPick(c.reserved, 0.0, 1.0, params);
    ASSERT_EQ(params.size(), 2u) << c.what;
    EXPECT_EQ(params[0], 7.0) << c.what;
    EXPECT_DOUBLE_EQ(params[1], c.want) << c.what;
  }
  // The same tie as in the table, checked against an absolute offset: the value must lie below m,
  // in the first of the two equal gaps.
  std::vector<double> atM;
  IsoParamPick({m}, 0.0, 1.0, atM);
  EXPECT_NEAR(atM[0], m - 0.5e-7, 1e-15);
}

// A loop counts as crossed when a u or v value lies inside its range less 5 % at each end; a loop
// not crossed gets a value of its own. For example u = 0.05 is in the outer loop's margin (below
// 0.1), so outerU is added, and since 1.110 lies within the hole's 0.55 to 1.45 the hole needs
// nothing. u = 0.3 crosses the outer loop but misses the hole, which then gets holeU, about 1.055.
TEST_F(Division, CalcSrfNodesAddsOneValueForEachLoopNotCrossedYet) {
  const HoledFace h = MakeHoledFace(t.get());  // outer [0,2]x[0,1], hole [0.5,1.5]x[0.25,0.75]
  const JsXRef2 face{h.shell, h.face};
  const std::set<double> two = {-1.0, 3.0};
  const double outerU = Pick(0.1, 1.9), holeU = Pick(0.55, 1.45);
  struct Case {
    const char* what;
    std::vector<double> u, v;
    int noInner;
    std::vector<double> wantU, wantV;
  } cases[] = {
      {"none crosses: the outer loop's value crosses the hole too", {}, {}, 0, {outerU}, {}},
      {"crossing both strictly inside", {1.0}, {}, 0, {1.0}, {}},
      {"a v value crossing both", {}, {0.5}, 0, {}, {0.5}},
      {"only in the outer margin", {0.05}, {}, 0, {0.05, outerU}, {}},
      {"outer crossed, the hole not", {0.3}, {}, 0, {0.3, holeU}, {}},
      {"outer crossed, inner loops left out", {0.3}, {}, 1, {0.3}, {}},
      {"the outer margin in v", {}, {0.97}, 0, {outerU}, {0.97}},
  };
  for (const Case& c : cases) {
    // The call appends to its lists, so it works on copies and the case keeps its input for the
    // comparison of sizes and values.
    std::vector<double> u = c.u, v = c.v;
    CalcSrfNodes(t.get(), &face, c.noInner, two, two, u, v);
    ASSERT_EQ(u.size(), c.wantU.size()) << c.what;
    ASSERT_EQ(v.size(), c.wantV.size()) << c.what;
    for (size_t k = 0; k < u.size(); ++k) EXPECT_DOUBLE_EQ(u[k], c.wantU[k]) << c.what;
    for (size_t k = 0; k < v.size(); ++k) EXPECT_DOUBLE_EQ(v[k], c.wantV[k]) << c.what;
  }
}

// The direction with more reserved values wins even against the longer side: the wide loop with 2
// in u and 3 in v gets a v value. With equal counts the longer side decides, and a square falls to
// v.
TEST_F(Division, CalcSrfNodesDirectionFollowsReservedCountsThenTheLongerSide) {
  const RectFace sq = MakeRectFace(t.get(), -1, 2, -1, 2, 0, 1, 0, 1);
  const HoledFace h = MakeHoledFace(t.get());  // outer loop 2 wide, 1 high
  // Their sizes steer the choice here. No member lies within 1e-7 of an expected pick, so the
  // picks are not shifted.
  const std::set<double> two = {0.0, 1.0}, three = {0.0, 0.5, 1.0};
  const double sqPick = Pick(0.05, 0.95);
  struct Case {
    const char* what;
    JsXRef2 face;
    const std::set<double>* ur;
    const std::set<double>* vr;
    bool wantU;
    double want;
  } cases[] = {
      {"square, nu = nv = 3: v", {sq.shell, sq.face}, &three, &three, false, sqPick},
      {"square, nu = nv = 2: v", {sq.shell, sq.face}, &two, &two, false, sqPick},
      {"wide, nu = 2, nv = 3: v", {h.shell, h.face}, &two, &three, false, Pick(0.05, 0.95)},
      {"wide, nu = 3, nv = 2: u", {h.shell, h.face}, &three, &two, true, Pick(0.1, 1.9)},
      {"wide, nu = nv = 3: u (longer)", {h.shell, h.face}, &three, &three, true, Pick(0.1, 1.9)},
  };
  for (const Case& c : cases) {
    std::vector<double> u, v;
    // Inner loops are left out (the 1), so the holed face also yields exactly one value and its
    // list shows the direction chosen.
    CalcSrfNodes(t.get(), &c.face, 1, *c.ur, *c.vr, u, v);
    ASSERT_EQ(u.size(), c.wantU ? 1u : 0u) << c.what;
    ASSERT_EQ(v.size(), c.wantU ? 0u : 1u) << c.what;
    EXPECT_DOUBLE_EQ(c.wantU ? u[0] : v[0], c.want) << c.what;
  }
}

// Thrown hands back the unit and the number carried by the exception. The two calls tell a loop
// index that does not exist (99) from a sibling link that leads nowhere (77), which are reported
// at different places.
TEST_F(Division, CalcSrfNodesThrowsAtTheLoopThatCannotBeFetched) {
  const HoledFace h = MakeHoledFace(t.get());
  const std::set<double> two = {-1.0, 3.0};
  std::vector<double> u, v;
  auto loop = Thrown([&] { CalcSrfNodesLoop(t.get(), 99, 0, two, two, u, v); });
  EXPECT_EQ(loop.first, kCalcSrfNodesUnit);
  EXPECT_EQ(loop.second, kCalcSrfLineLoop);
  At<JsLoop>(t->tbl_loop, h.outer)->lp_nxt = 77;
  auto chain = Thrown([&] { CalcSrfNodesLpChain(t.get(), h.outer, 1, two, two, u, v); });
  EXPECT_EQ(chain.first, kCalcSrfNodesUnit);
  EXPECT_EQ(chain.second, kCalcSrfLineChain);
  // The outer loop was handled before its sibling failed: its value stays.
  ASSERT_EQ(u.size(), 1u);
  EXPECT_DOUBLE_EQ(u[0], Pick(0.1, 1.9));
  // Ends the sibling chain again, so that later walks over this table do not meet index 77.
  At<JsLoop>(t->tbl_loop, h.outer)->lp_nxt = -1;
}

// The list is rebuilt from the distinct knots, the first and last included. The flag adds a middle
// value only when nothing but the two ends is left: {0, 1} becomes {0, 0.5, 1}, while {0, 0.25, 1}
// stays.
TEST(KnotParamList, DistinctKnotsThinnedAndAMiddleForTwoFlaggedEnds) {
  struct Case {
    const char* what;
    std::vector<double> knots;
    int flag;
    std::vector<double> want;
  } cases[] = {
      {"two ends", {0, 0, 1, 1}, 0, {0, 1}},
      {"two ends, flag set: a middle", {0, 0, 1, 1}, 1, {0, 0.5, 1}},
      {"near knots are one", {0, 0, 0, 0.5, 0.5 + 1e-10, 1, 1, 1}, 0, {0, 0.5, 1}},
      {"three distinct, flag set: kept", {0, 0, 0.25, 1, 1}, 1, {0, 0.25, 1}},
      {"last within 1e-9 becomes the last knot", {0, 0, 1 - 1e-10, 1}, 0, {0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<double> k = c.knots;
    // The knot vector points into k, which therefore has to outlive it.
    JsKnotVec kv{c.flag, 1, static_cast<int32_t>(k.size()), k.front(), k.back(), k.data()};
    // The 42.0 must be gone afterwards: the call replaces the list, unlike IsoParamPick, which
    // appends.
    std::vector<double> list = {42.0};
    KnotParamList(list, kv);
    EXPECT_EQ(list, c.want) << c.what;
  }
  // 100 knots: a step of 100 / trunc(10 ln 100) = 2.
  std::vector<double> many(100);
  for (int i = 0; i < 100; ++i) many[i] = i;
  JsKnotVec kv{0, 1, 100, 0, 99, many.data()};
  std::vector<double> list;
  KnotParamList(list, kv);
  // ln 100 is 4.605, so the divisor is 46 and the whole-number step 2. That takes the 50 knots 0,
  // 2, ... 98; 99 is not on the step and is added as the end, making 51.
  ASSERT_EQ(list.size(), 51u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(list[i], 2.0 * i);
  EXPECT_EQ(list[50], 99.0);
}

// The limit for moving lies between the 4e-9 and 6e-9 of these cases. A node beyond it, even one
// still inside the window, leaves the value as it was.
TEST(IsoParamNudge, ValuesNextToANodeMoveIntoTheWidestGap) {
  const double w = kNudgeWindow;
  struct Case {
    const char* what;
    double offset;  // of the node from 0.5
    bool moves;
  } cases[] = {
      {"node at the value", 0.0, true},         {"node 3e-9 above", 3e-9, true},
      {"node 4e-9 below", -4e-9, true},         {"node 6e-9 above: stays", 6e-9, false},
      {"node outside the window", 2e-7, false},
  };
  for (const Case& c : cases) {
    const double node = 0.5 + c.offset;
    // The neighbours sit 1e-9 from the middle value, so they are as close to the node as it is and
    // would move too if the ends were not exempt.
    std::vector<double> list = {0.5 - 1e-9, 0.5, 0.5 + 1e-9};  // the ends never move
    IsoParamNudge({node}, list);
    EXPECT_EQ(list[0], 0.5 - 1e-9) << c.what;
    EXPECT_EQ(list[2], 0.5 + 1e-9) << c.what;
    if (!c.moves) {
      EXPECT_EQ(list[1], 0.5) << c.what;
      continue;
    }
    // Two gaps, (-w, s) and (s, +w): the value moves to the middle of the
    // wider (the first when equal).
    const double s = node - 0.5;
    // Measured from the value, a node 3e-9 above makes the lower gap w + 3e-9 the wider, so the
    // value moves down; 4e-9 below moves it up. s comes from the rounded node rather than from
    // c.offset, so the exact comparison below can hold.
    const double mid = (s + w) > (w - s) ? 0.5 * (-w + s) : (w - s) > (s + w) ? 0.5 * (s + w) : 0.5 * (-w + s);
    EXPECT_EQ(list[1], 0.5 + mid) << c.what;
    // The move must end well beyond the distance that triggers one, or a second pass could move
    // the value again.
    EXPECT_GT(std::fabs(list[1] - node), 2e-8) << c.what;
  }
}

// Isolines and grid share their parameter values except at the ends. The outermost isolines are
// pushed outwards by kOuterIsoShift, while the grid stays on the sampled box: the first u-isoline
// is at -0.1 and the first grid column at 0.
TEST_F(Division, FaceDivIsoGivesIsolinesOutsideAndTheGridOnTheSampledBox) {
  const HoledFace h = MakeHoledFace(t.get());  // surface [-1,3]x[-1,2], outer loop [0,2]x[0,1]
  FaceRep* rep = Hang(h.shell, h.face);
  const JsXRef2 face{h.shell, h.face};
  // The second setting is the arc-length spacing; 0 leaves the spans unsplit, so nu and nv count
  // just the box ends and the loop values.
  const double settings[2] = {1e-3, 0.0};
  ASSERT_EQ(FaceDivIso(settings, t.get(), &face, 0), 0);
  // The loop box is extracted: its ends, and the outer loop's value.
  const std::vector<double> wantU = {0.0, Pick(0.1, 1.9), 2.0}, wantV = {0.0, 1.0};
  ASSERT_EQ(rep->nu, 3);
  ASSERT_EQ(rep->nv, 2);
  for (int i = 0; i < rep->nu; ++i) {
    const double shift = i == 0 ? -kOuterIsoShift : i == rep->nu - 1 ? kOuterIsoShift : 0.0;
    EXPECT_DOUBLE_EQ(rep->uIso[i].value, wantU[i] + shift) << i;
    EXPECT_EQ(rep->uIso[i].active, 1);
    // The division only lays the isolines out: they start without nodes, with room for 100.
    EXPECT_EQ(rep->uIso[i].count, 0);
    EXPECT_EQ(rep->uIso[i].capacity, 100);
  }
  EXPECT_DOUBLE_EQ(rep->vIso[0].value, -0.1);
  EXPECT_DOUBLE_EQ(rep->vIso[1].value, 1.1);
  for (int j = 0; j < rep->nv; ++j)
    for (int i = 0; i < rep->nu; ++i) {
      // The grid is indexed by v row first, then u column.
      const JsGridSample& s = rep->grid[j][i];
      EXPECT_DOUBLE_EQ(s.u, wantU[i]);
      EXPECT_DOUBLE_EQ(s.v, wantV[j]);
      EXPECT_NEAR(s.x, wantU[i], 1e-14);
      EXPECT_NEAR(s.y, wantV[j], 1e-14);
      EXPECT_EQ(s.z, 0.0);
      EXPECT_EQ(s.nz, 1.0);
    }
  // A second division replaces what the first left.
  ASSERT_EQ(FaceDivIso(settings, t.get(), &face, 0), 0);
  // Three again, not six: values from the first run do not pile up.
  EXPECT_EQ(rep->nu, 3);
}

// The sampled range is the loop box cut to the surface's range. An inset of -0.5 makes the box
// [-0.5, 1.5], which is cut back to [0, 1]. An inset of 0.5e-9 is too small for a part to be
// extracted, yet the samples still begin at 0.5e-9 and not at 0.
TEST_F(Division, GridCoversTheLoopBoxClampedToTheSurfaceRange) {
  struct Case {
    const char* what;
    double inset;  // of the loop box from the surface's range, each side
    double wantLo, wantHi;
  } cases[] = {
      {"box = range: surface whole", 0.0, 0.0, 1.0},
      {"inside by 0.5e-9: surface whole, sampled over the box", 0.5e-9, 0.5e-9, 1.0 - 0.5e-9},
      {"inside by 1e-6: the extracted part", 1e-6, 1e-6, 1.0 - 1e-6},
      {"loop box past the range: clamped", -0.5, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    Table tab;
    Builder b(tab.get());
    const RectFace r = MakeRectFace(tab.get(), 0, 1, 0, 1, 0, 1, 0, 1);
    JsLoop* lp = At<JsLoop>(tab->tbl_loop, r.loop);
    // Only the stored box is changed and the corner points stay on the unit square, so the results
    // show that the division works from the box. Entries 0 and 2 are the low u and v, 1 and 3 the
    // high ones.
    lp->box[0] = lp->box[2] = c.inset;
    lp->box[1] = lp->box[3] = 1.0 - c.inset;
    FaceRep* rep = HangFaceRep(tab.get(), r.shell, r.face);
    const JsXRef2 face{r.shell, r.face};
    const double settings[2] = {1e-3, 0.0};
    ASSERT_EQ(FaceDivIso(settings, tab.get(), &face, 0), 0) << c.what;
    EXPECT_DOUBLE_EQ(rep->grid[0][0].u, c.wantLo) << c.what;
    EXPECT_DOUBLE_EQ(rep->grid[0][rep->nu - 1].u, c.wantHi) << c.what;
    EXPECT_DOUBLE_EQ(rep->grid[0][0].v, c.wantLo) << c.what;
    EXPECT_DOUBLE_EQ(rep->grid[rep->nv - 1][0].v, c.wantHi) << c.what;
    // The outward shift is applied after the cut: the case past the range gives -0.1, not -0.6.
    EXPECT_DOUBLE_EQ(rep->uIso[0].value, c.wantLo - 0.1) << c.what;
    // The representation is found through the table's face record, so it has to go before the
    // table does.
    FreeHungFaceRep(tab.get(), r.shell, r.face);
    JkTopTabDel(tab.get());
  }
}

TEST_F(Division, ArcLengthRefinementSplitsLongSpansEvenly) {
  // On a plane with unit axes, arc length equals the parameter difference. The loop is 4 wide and
  // 1 high, so its own value goes to u.
  const RectFace r = MakeRectFace(t.get(), 0, 4, 0, 1, 0, 4, 0, 1);
  FaceRep* rep = Hang(r.shell, r.face);
  const JsXRef2 face{r.shell, r.face};
  const double settings[2] = {1e-3, 1.0};
  ASSERT_EQ(FaceDivIso(settings, t.get(), &face, 0), 0);
  // u: 0, the loop's value (2.22...), 4; a span of length d gets
  // trunc(d / 1) - 1 new values: the first one, the second (1.78) none; v
  // (length 1, not above the spacing) none.
  const double m = Pick(0.2, 3.8);
  const std::vector<double> want = {0.0, m / 2, m, 4.0};
  ASSERT_EQ(rep->nu, 4);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(rep->grid[0][i].u, want[i], 1e-9) << i;
  EXPECT_EQ(rep->nv, 2);
}

TEST_F(Division, FaceDivIsoThrowsWithoutAFacetRepresentation) {
  const HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 face{h.shell, h.face};
  const double settings[2] = {1e-3, 0.0};
  // No representation was hung on this face, so the division has nowhere to put its result and
  // throws.
  auto th = Thrown([&] { FaceDivIso(settings, t.get(), &face, 0); });
  EXPECT_EQ(th.first, kFaceDivIsoUnit);
  EXPECT_EQ(th.second, kFaceDivLineNoRep);
  const JsXRef2 missing{h.shell, 9};
  // A face index the shell does not have fails earlier, in the topology lookup, so the unit
  // reported is not the division's own.
  auto th2 = Thrown([&] { FaceDivIso(settings, t.get(), &missing, 0); });
  EXPECT_EQ(th2.first, "topo/inc/JkTopoHndl");
}

TEST_F(Division, IsolinesOfAFaceWithBoundaryNodesMissEveryNode) {
  const CircleFace c = MakeCircleFace(t.get());  // plane [-2,2]^2, circle r = 1
  FaceRep* rep = Hang(c.shell, c.face);
  const JsXRef2 face{c.shell, c.face};
  // The boundary nodes must exist before the division, because its values are nudged away from the
  // nodes found on the face.
  ASSERT_EQ(GenPreEdgEvents(0, t.get(), &face, 0, 1e-2, 1e-9, 1e-9), 0);
  ASSERT_GT(rep->nNodes, 8);
  const double settings[2] = {1e-2, 0.0};
  ASSERT_EQ(FaceDivIso(settings, t.get(), &face, 0), 0);
  ASSERT_EQ(rep->nu, 3);  // -2, the circle's value, 2
  // The circle spans -1 to 1, so its margins are 0.1 and the value is about 0.110. It comes out as
  // picked, so no node was close enough to move it.
  EXPECT_DOUBLE_EQ(rep->grid[0][1].u, Pick(-0.9, 0.9));
  for (int i = 1; i + 1 < rep->nu; ++i)
    for (int k = 0; k < rep->nNodes; ++k) EXPECT_GT(std::fabs(rep->uIso[i].value - rep->nodes[k].pnt.u), 5e-9);
  EXPECT_DOUBLE_EQ(rep->uIso[0].value, -2.1);
  EXPECT_DOUBLE_EQ(rep->vIso[rep->nv - 1].value, 2.1);
}

TEST_F(Division, EveryAllocationFailingThrowsAndKeepsTheFormerDivision) {
  const HoledFace h = MakeHoledFace(t.get());
  FaceRep* rep = Hang(h.shell, h.face);
  const JsXRef2 face{h.shell, h.face};
  const double settings[2] = {1e-3, 0.0};
  ASSERT_EQ(FaceDivIso(settings, t.get(), &face, 0), 0);
  // The allocations are counted on a repeated run, since the failing runs below also start from a
  // face that is already divided.
  const long before = JkMemTestAllocCount();
  ASSERT_EQ(FaceDivIso(settings, t.get(), &face, 0), 0);
  const long allocs = JkMemTestAllocCount() - before;
  ASSERT_GT(allocs, 0);
  std::set<std::string> seen;
  for (long n = 1; n <= allocs; ++n) {
    JkMemTestFailAt(n);
    auto th = Thrown([&] { FaceDivIso(settings, t.get(), &face, 0); });
    // Switched off before anything is checked, so the failure cannot strike a later call.
    JkMemTestFailAt(0);
    EXPECT_NE(th.second, 0) << n;  // thrown
    seen.insert(th.first + ":" + std::to_string(th.second));
    // The division made before is whole.
    ASSERT_EQ(rep->nu, 3) << n;
    ASSERT_EQ(rep->nv, 2) << n;
    // The old division may be released only once the new one is complete. Replacing it piece by
    // piece would leave a mixed or empty one here after a late failure.
    EXPECT_DOUBLE_EQ(rep->uIso[2].value, 2.1) << n;
    EXPECT_DOUBLE_EQ(rep->grid[1][2].u, 2.0) << n;
  }
  // Where each failure is raised: the surface copy, a pre-edge curve copy,
  // the sub-surface, the sampler, the isoline and grid arrays.
  const auto at = [](const char* unit, int line) { return std::string(unit) + ":" + std::to_string(line); };
  const std::set<std::string> want = {at("src/handles/JkTtEntHandle", 184), at("src/handles/JkTtEntHandle", 328),
                                      at(kFaceDivIsoUnit, kFaceDivLineSubSrf), at(kFaceDivIsoUnit, kFaceDivLineSample),
                                      at(kFaceDivIsoUnit, kFaceDivLineAlloc)};
  // Equality works both ways: a failure raised at a new place breaks the test, and so does a
  // listed place that no allocation reaches any more.
  EXPECT_EQ(seen, want);
}
