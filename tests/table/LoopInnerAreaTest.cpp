// Inner loops, holes and loop areas: JkLoopIsInner (both forms),
// JkLoopIsHole, JkLoopGetLevel, JkLoopUvArea, JkUVCrvsArea2, JkUVCrvsArea,
// JkCrvUvAreaIntgl.
#include <cmath>

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "query/LoopArea.h"
#include "query/LoopInner.h"
#include "query/OrLpContain.h"

using namespace tttest;

namespace {

constexpr double kPi = 3.14159265358979323846;

class LoopInner : public TableTest {
 protected:
  // Tests run at 2300 unless they put another FtrVersion in an inner scope.
  FtrVersion v{2300};
  // The unit square on z = 0 in an open shell, counter-clockwise, or
  // clockwise when cw.
  int Square(bool cw, int* face = nullptr) {
    // Each call builds a shell and face of its own, so two squares in one table do not become
    // loops of the same face.
    Builder b(t.get());
    const double box[6] = {0, 1, 0, 1, 0, 0};
    const int shell = b.Shell(1, box);
    int surf = -1;
    const int fc = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 2, -1, 2), nullptr, box, &surf);
    if (face) *face = fc;
    const JsPoint2 ccw[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const JsPoint2 rev[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    return b.Loop(shell, fc, cw ? rev : ccw, 4);
  }
  JsLoop* Lp(int loop) { return At<JsLoop>(t->tbl_loop, loop); }
  JsPreEdge* Pe(int loop, int i) { return At<JsPreEdge>(Lp(loop)->list_uvcv, i); }
};

// Switches ray rejection on for a scope. The destructor switches it off even when a failed ASSERT
// leaves the test early, so later tests are not affected.
struct RejectAll {
  RejectAll() { JkOrLpTestRejectAll(true); }
  ~RejectAll() { JkOrLpTestRejectAll(false); }
};

}  // namespace

// Orientation alone decides: both squares cover the same region and each is the sole loop of its
// face.
TEST_F(LoopInner, ACounterClockwiseLoopIsOuterAndItsReverseInner) {
  const int ccw = Square(false), cw = Square(true);
  int inner = 7;
  ASSERT_EQ(JkLoopIsInner(t.get(), ccw, &inner), 0);
  EXPECT_EQ(inner, 0);
  // Four probes, one beyond each side of the box, belong to the call just before. Another query
  // would replace the record.
  EXPECT_EQ(JkLoopIsInnerTestProbes(), 4);
  ASSERT_EQ(JkLoopIsInner(t.get(), cw, &inner), 0);
  EXPECT_EQ(inner, 1);
  EXPECT_FALSE(JkLoopIsInner(t.get(), ccw));
  EXPECT_TRUE(JkLoopIsInner(t.get(), cw));
}

// With w about 0.7071, m is about 0.2929. For the unit box the first probe lies at (-1, 0.2929)
// from 1900 on and at (-0.2, 0.2929) below; the order is left, bottom, right, top.
TEST_F(LoopInner, ProbesLieOffCentreOneBoxSizeOutAndAFifthBelow1900) {
  const int loop = Square(false);
  const double w = std::sqrt(2.0) / 2.0, m = 1.0 - w;  // w * 0 + (1 - w) * 1
  struct Case {
    int version;
    double k;
  };
  for (const Case c : {Case{1900, 1.0}, Case{1899, 0.2}}) {
    FtrVersion fv(c.version);
    int inner = 7;
    ASSERT_EQ(JkLoopIsInner(t.get(), loop, &inner), 0);
    EXPECT_EQ(inner, 0);
    const JsPoint2 want[4] = {{-c.k, m}, {m, -c.k}, {1 + c.k, m}, {m, 1 + c.k}};
    for (int i = 0; i < 4; ++i) {
      const JsPoint2 p = JkLoopIsInnerTestProbe(i);
      EXPECT_NEAR(p.u, want[i].u, 1e-15) << c.version << " " << i;
      EXPECT_NEAR(p.v, want[i].v, 1e-15) << c.version << " " << i;
    }
  }
}

TEST_F(LoopInner, EveryRayRejectedIsRetriedFrom2300AndASumOfZeroIsInner) {
  // A triangle: an axis-parallel rectangle would be decided without rays.
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int fc = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 2, -1, 2), nullptr, box, &surf);
  const JsPoint2 tri[3] = {{0, 0}, {1, 0}, {0, 1}};
  const int loop = b.Loop(shell, fc, tri, 3);
  {
    // Control case: without rejection the triangle is decided as outer, so the inner answers below
    // come from the rejected rays.
    int inner = 7;
    ASSERT_EQ(JkLoopIsInner(t.get(), loop, &inner), 0);
    EXPECT_EQ(inner, 0);
  }
  RejectAll reject;
  struct Case {
    int version, probes;
  };
  // From 2300 the four rejected probes are followed by four more, making 8; at 2299 the first four
  // are final. Either way nothing is added up, and a sum of zero reads as inner with status 0.
  for (const Case c : {Case{2300, 8}, Case{2299, 4}}) {
    FtrVersion fv(c.version);
    int inner = 7;
    ASSERT_EQ(JkLoopIsInner(t.get(), loop, &inner), 0);
    EXPECT_EQ(inner, 1) << c.version;
    EXPECT_EQ(JkLoopIsInnerTestProbes(), c.probes) << c.version;
  }
}

TEST_F(LoopInner, FailuresAnswerOneAndTheBoolFormThrows) {
  const int loop = Square(false);
  int inner = 7;
  EXPECT_EQ(JkLoopIsInner(t.get(), 40, &inner), 1);
  EXPECT_EQ(JkLoopIsInner(nullptr, loop, &inner), 1);
  // A failure leaves the output as it was, so callers must look at the status first.
  EXPECT_EQ(inner, 7);
  // The bool form has no status to return, so a missing loop becomes an exception that names the
  // function itself.
  EXPECT_EQ(Thrown([&] { JkLoopIsInner(t.get(), 40); }), std::make_pair(std::string("src/loop/JkLoopIsInner"), 58));
  // The containment throws for a loop whose face is gone: caught by the
  // status form, passed on by the bool form.
  Lp(loop)->face_indx.b = 9;
  EXPECT_EQ(JkLoopIsInner(t.get(), loop, &inner), 1);
  EXPECT_EQ(inner, 7);
  // Here the exception comes from the containment routine and passes through unchanged, so it
  // carries that routine's name.
  EXPECT_EQ(Thrown([&] { JkLoopIsInner(t.get(), loop); }).first, "src/loop/JkOrLpContainPt");
}

// The level counts the lp_in steps from the face's outer loop: outer 0, hole 1, island 2. An
// island is level 2, so it is not a hole although it lies inside one.
TEST_F(LoopInner, HolesAreTheLoopsAtOddLevels) {
  HoledFace h = MakeHoledFace(t.get());
  // An island inside the hole.
  Builder b(t.get());
  const JsPoint2 isl[4] = {{0.8, 0.4}, {1.2, 0.4}, {1.2, 0.6}, {0.8, 0.6}};
  const int island = b.Loop(h.shell, h.face, isl, 4);
  Lp(h.hole)->lp_nxt = -1;
  Lp(h.hole)->lp_in = island;
  struct Case {
    int loop, level, hole;
  };
  for (const Case c : {Case{h.outer, 0, 0}, Case{h.hole, 1, 1}, Case{island, 2, 0}}) {
    int level = -5, hole = -5;
    ASSERT_EQ(JkLoopGetLevel(t.get(), c.loop, &level), 0);
    EXPECT_EQ(level, c.level);
    ASSERT_EQ(JkLoopIsHole(t.get(), c.loop, &hole), 0);
    EXPECT_EQ(hole, c.hole);
  }
}

TEST_F(LoopInner, ALevelThatCannotBeFoundAnswersOne) {
  HoledFace h = MakeHoledFace(t.get());
  int level = 5, hole = 5;
  EXPECT_EQ(JkLoopGetLevel(t.get(), 40, &level), 1);
  EXPECT_EQ(JkLoopIsHole(t.get(), 40, &hole), 1);
  // JkLoopIsHole leaves its output alone on failure, whereas JkLoopGetLevel, below, sets the level
  // to -1.
  EXPECT_EQ(hole, 5);
  // The tree no longer reaches the hole.
  Lp(h.outer)->lp_in = -1;
  EXPECT_EQ(JkLoopGetLevel(t.get(), h.hole, &level), 1);
  EXPECT_EQ(level, -1);
  EXPECT_EQ(JkLoopIsHole(t.get(), h.hole, &hole), 1);
  // A tree that leads back into itself ends.
  Lp(h.outer)->lp_in = h.outer;
  // The outer loop is now its own child. The search has to recognise it and give up, or it would
  // descend without end.
  EXPECT_EQ(JkLoopGetLevel(t.get(), h.hole, &level), 1);
  // A DELETED loop, and a DELETED loop met on the way.
  Lp(h.outer)->lp_in = h.hole;
  Lp(h.hole)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkLoopGetLevel(t.get(), h.hole, &level), 1);
  // The outer loop is found at the root before the DELETED hole is reached, so its level is still
  // known.
  EXPECT_EQ(JkLoopGetLevel(t.get(), h.outer, &level), 0);
  EXPECT_EQ(level, 0);
}

// ---- areas ---------------------------------------------------------------------

TEST_F(LoopInner, TheUnitSquareHasAreaOneCounterClockwiseAndMinusOneClockwise) {
  // The area is signed by the running direction, which lets it serve as an orientation test too.
  const int ccw = Square(false), cw = Square(true);
  double area = 9.0;
  ASSERT_EQ(JkLoopUvArea(t.get(), ccw, &area), 0);
  EXPECT_NEAR(area, 1.0, 1e-14);
  ASSERT_EQ(JkLoopUvArea(t.get(), cw, &area), 0);
  EXPECT_NEAR(area, -1.0, 1e-14);
}

TEST_F(LoopInner, AHoleHasANegativeAreaAndIsOrientedInner) {
  HoledFace h = MakeHoledFace(t.get());
  int inner = 7;
  ASSERT_EQ(JkLoopIsInner(t.get(), h.hole, &inner), 0);
  EXPECT_EQ(inner, 1);
  ASSERT_EQ(JkLoopIsInner(t.get(), h.outer, &inner), 0);
  EXPECT_EQ(inner, 0);
  double area = 0.0;
  ASSERT_EQ(JkLoopUvArea(t.get(), h.outer, &area), 0);
  // The outer loop's own area, with the hole not taken off: 2 and not 1.5.
  EXPECT_NEAR(area, 2.0, 1e-14);
  ASSERT_EQ(JkLoopUvArea(t.get(), h.hole, &area), 0);
  EXPECT_NEAR(area, -0.5, 1e-14);
}

// The clockwise square runs up the left side first and back along the bottom last. Taking pre-edge
// 3 backwards gives (0, 0) to (1, 0), then 2 gives (1, 0) to (1, 1), and so on round.
TEST_F(LoopInner, ReversedPreEdgesAreRunBackwards) {
  // The square's pre-edges in reverse order, each run against its curve:
  // the same counter-clockwise boundary.
  const int loop = Square(true);
  for (int i = 0; i < 4; ++i) Pe(loop, i)->loop_dir = -1;
  const int order[4] = {3, 2, 1, 0};
  double box[4], area = 0.0;
  ASSERT_EQ(JkUVCrvsArea2(t.get(), loop, 4, order, box, &area), 0);
  EXPECT_NEAR(area, 1.0, 1e-14);
}

TEST_F(LoopInner, AChainIsClosedByChordsAndItsBoxIsTheCurvesBox) {
  const int loop = Square(false);
  // The top is left out, and the chord from (1, 1) to the start of the left side at (0, 1) takes
  // its place, so the area is still 1.
  const int three[3] = {0, 1, 3};  // bottom, right, left
  double box[4] = {}, area = 0.0;
  ASSERT_EQ(JkUVCrvsArea2(t.get(), loop, 3, three, box, &area), 0);
  EXPECT_NEAR(area, 1.0, 1e-14);
  EXPECT_EQ(box[0], 0.0);
  EXPECT_EQ(box[1], 1.0);
  EXPECT_EQ(box[2], 0.0);
  EXPECT_EQ(box[3], 1.0);
  // Bottom and right alone: the chord from (1, 1) back to (0, 0) halves it.
  ASSERT_EQ(JkUVCrvsArea(t.get(), loop, 2, three, &area), 0);
  // Summing u dv: the bottom gives 0, the right side 1, and the chord back to the origin -0.5.
  EXPECT_NEAR(area, 0.5, 1e-14);
  ASSERT_EQ(JkUVCrvsArea2(t.get(), loop, 0, nullptr, box, &area), 0);
  EXPECT_EQ(area, 0.0);
  // An empty chain succeeds and leaves the box inverted, low above high, so callers must not read
  // it as a real extent.
  EXPECT_EQ(box[0], 1e20);
  EXPECT_EQ(box[1], -1e20);
}

TEST_F(LoopInner, ATinyIntervalAddsOnlyChordsToALoopAndFailsAChain) {
  const int loop = Square(false);
  // The right side cut to a stretch at (1, 0.5): its copy runs over that
  // stretch, so the chords from (1, 0) up to it and from it up to (1, 1)
  // carry the area in its place, less the stretch.
  Pe(loop, 1)->interval[0] = 0.5;
  Pe(loop, 1)->interval[1] = 0.5 + 1e-10;
  double area = 9.0;
  ASSERT_EQ(JkLoopUvArea(t.get(), loop, &area), 0);
  // The chords give 0.5 and 0.5 - 1e-10. The tolerance of 1e-14 is tight enough to show that the
  // stretch itself was left out.
  EXPECT_NEAR(area, 1.0 - 1e-10, 1e-14);
  const int all[4] = {0, 1, 2, 3};
  double box[4];
  area = 9.0;
  // The same pre-edge that a whole loop tolerates makes a chain fail, and the area is reset to 0.
  EXPECT_EQ(JkUVCrvsArea2(t.get(), loop, 4, all, box, &area), 1);
  EXPECT_EQ(area, 0.0);
}

TEST_F(LoopInner, ASubIntervalIsIntegratedOnItsSubCurve) {
  // Half of the right side: its sub-curve runs from (1, 0) to (1, 0.5).
  const int loop = Square(false);
  Pe(loop, 1)->interval[1] = 0.5;
  const int two[2] = {0, 1};
  double box[4], area = 0.0;
  ASSERT_EQ(JkUVCrvsArea2(t.get(), loop, 2, two, box, &area), 0);
  // The bottom gives 0, the half side 0.5, and the chord from (1, 0.5) to the origin -0.25.
  EXPECT_NEAR(area, 0.25, 1e-14);
  // The box follows the trimmed curve: its upper v is 0.5, not the 1 that the full side reaches.
  EXPECT_EQ(box[3], 0.5);
}

// Unlike the orientation query, the area calls overwrite their output with 0 on failure.
TEST_F(LoopInner, AreaFailuresLeaveZero) {
  const int loop = Square(false);
  double area = 9.0, box[4];
  EXPECT_EQ(JkLoopUvArea(t.get(), 40, &area), 1);
  EXPECT_EQ(area, 0.0);
  area = 9.0;
  const int bad[2] = {0, 9};
  EXPECT_EQ(JkUVCrvsArea2(t.get(), 40, 2, bad, box, &area), 1);
  EXPECT_EQ(area, 0.0);
  // Here the loop is good and one listed pre-edge, 9, does not exist. The test asks for a failure
  // without fixing its value.
  EXPECT_NE(JkUVCrvsArea2(t.get(), loop, 2, bad, box, &area), 0);
  EXPECT_EQ(area, 0.0);
}

// The radius is 2, so the area is 4 pi. The integral is of u dv round a closed curve, so the
// off-origin centre does not matter.
TEST(LoopAreaIntgl, ACircleEnclosesPiRSquaredAcrossItsSpans) {
  const double def[3] = {0.5, -0.25, 2.0};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkNrbMkCrv(22, 2, def, 0.0, &c), 0);
  double a = 0.0;
  ASSERT_EQ(JkCrvUvAreaIntgl(c, c->kv.t0, c->kv.t1, &a), 0);
  EXPECT_NEAR(a, kPi * 4.0, 1e-11);
  // A stretch that starts and ends inside spans.
  double part = 0.0, rest = 0.0;
  // Cutting at 37 percent of the range checks that partial spans on both sides of the cut add up
  // to the whole.
  const double mid = c->kv.t0 + 0.37 * (c->kv.t1 - c->kv.t0);
  ASSERT_EQ(JkCrvUvAreaIntgl(c, c->kv.t0, mid, &part), 0);
  ASSERT_EQ(JkCrvUvAreaIntgl(c, mid, c->kv.t1, &rest), 0);
  EXPECT_NEAR(part + rest, a, 1e-11);
  JkCrvFree(&c);
}

TEST(LoopAreaIntgl, IntervalsOutsideTheRangeOrTooShortFail) {
  JsNurbCurv* c = MakeLine2({0, 0}, {1, 1});  // u v' = t over [0, 1]
  struct Case {
    double t1, t2;
    int st;
  };
  // The ends may overshoot the range by 0.5e-9 but not by 2e-9. An interval 0.5e-9 long, an empty
  // one and a reversed one are refused.
  const Case cases[] = {{0.0, 1.0, 0},        {-0.5e-9, 1.0, 0},      {0.0, 1.0 + 0.5e-9, 0}, {-2e-9, 1.0, 1},
                        {0.0, 1.0 + 2e-9, 1}, {0.5, 0.5 + 0.5e-9, 1}, {0.6, 0.4, 1},          {0.4, 0.4, 1}};
  for (const Case& k : cases) {
    double a = -7.0;
    EXPECT_EQ(JkCrvUvAreaIntgl(c, k.t1, k.t2, &a), k.st) << k.t1 << " " << k.t2;
    // The expected area uses the ends as given. For 1 + 0.5e-9 that adds about 5e-10, far above
    // the tolerance, so clamping to the range would be noticed. On failure the -7 must survive.
    const double want = k.st == 0 ? 0.5 * (k.t2 * k.t2 - k.t1 * k.t1) : -7.0;
    EXPECT_NEAR(a, want, 1e-15) << k.t1 << " " << k.t2;
  }
  JkCrvFree(&c);
}
