// Small face and small loop checks (YeChkSmallFace, YeChkSmallLoop), the
// trimmed face area (YeGetFaceArea), the removal of shapes without shells
// (JkTtShpDelVoid) and the array guard they hold their curves with
// (TtRecArrFree24).
#include <vector>

#include "core/JkMem.h"
#include "edit/EntMk.h"
#include "repair/SmallFace.h"
#include "repair/TtRecArrFree24.h"
#include "table/PlaneLoop.h"
#include "table/TtBuild.h"
#include "table/TtShapes.h"

using namespace tttest;

// Runs the smallness checks on flat faces and loops built from a few uv points, and on a
// cylinder's top disc, in the table the fixture supplies. A test builds its topology, calls the
// check with an explicit tolerance, then compares the status and the flag separately. Flags are
// mostly preset to 7, a value no test expects, so an answer of 0 must have been written by the
// call.
class SmallFace : public TableTest {
 protected:
  // Takes any polygon, not just a square. Marking everything unmodified after the build lets a
  // test attribute a later MODIFIED mark to the call it makes.
  PlaneLoop Square(const std::vector<JsPoint2>& uv, double tol = 1e-6) {
    Builder b(t.get());
    const PlaneLoop p = MakePlaneLoop(b, uv, tol);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    return p;
  }
};

TEST_F(SmallFace, TheAreaOfATrimmedFace) {
  const PlaneLoop p = Square({{0, 0}, {2, 0}, {2, 1.5}, {0, 1.5}});
  double area = -1;
  const JsXRef2 face{p.shell, p.face};
  ASSERT_EQ(YeGetFaceArea(t.get(), &face, 1e-6, &area), 0);
  // The rectangle measures 2 by 1.5, hence 3.
  EXPECT_NEAR(area, 3.0, 1e-9);
  const JsXRef2 none{p.shell, 9};
  EXPECT_EQ(YeGetFaceArea(t.get(), &none, 1e-6, &area), 1);
  // The variable still held 3 from the call before, so this shows that a failure resets the
  // result.
  EXPECT_EQ(area, 0.0);
}

TEST_F(SmallFace, OneClosedCurveOrAStraightLine) {
  const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, false);
  const JsXRef2 top{c.shell, c.top};
  int small = 7;
  // The top disc is bounded by its circle alone.
  ASSERT_EQ(YeChkSmallFace(t.get(), top, 1e-4, &small), 0);
  EXPECT_EQ(small, 0);
  // The same face on a two-point line.
  JsNurbCurv* line = MakeLine3({1, 0, 2}, {1, 1e-5, 2});
  // The replacement line runs from y = 0 to y = 1e-5, a tenth of the tolerance 1e-4.
  ASSERT_EQ(JkEdgSetCrv(t.get(), c.topCircle, line), 0);
  JkCrvFree(&line);
  ASSERT_EQ(YeChkSmallFace(t.get(), top, 1e-4, &small), 0);
  EXPECT_EQ(small, 1);
}

TEST_F(SmallFace, ASliverBetweenTwoLongSides) {
  struct Case {
    const char* name;
    double height;
    int version;
    int small;
  };
  // The height is the length of the two short sides; the long ones stay at 1. With the tolerance
  // at 1e-4, 1e-5 lies below it and 2e-4 above.
  const Case cases[] = {
      {"thin, from 1900", 1e-5, 1900, 1},
      // Four curves are only weighed from 1900.
      {"thin, before 1900", 1e-5, 1800, 0},
      // The short sides reach tol: four long curves.
      {"short sides of tol", 2e-4, 1900, 0},
      {"a square", 1.0, 1900, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FtrVersion fv(k.version);
    // Each case starts from an empty table, so nothing built for the previous height remains.
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    const PlaneLoop p = Square({{0, 0}, {1, 0}, {1, k.height}, {0, k.height}});
    int small = 7;
    ASSERT_EQ(YeChkSmallFace(t.get(), {p.shell, p.face}, 1e-4, &small), 0);
    EXPECT_EQ(small, k.small);
  }
  int small = 7;
  EXPECT_EQ(YeChkSmallFace(t.get(), {42, 0}, 1e-6, &small), 1);
  EXPECT_EQ(small, 0);
}

TEST_F(SmallFace, LoopsThatCollapseOrRunAlongOneEdge) {
  struct Case {
    const char* name;
    std::vector<JsPoint2> uv;
    int small;
  };
  // The tiny square's sides, 1.5e-6, are each longer than the tolerance 1e-6, yet the loop counts
  // as small. The spur shows that length alone does not prevent it: its path runs a full unit out
  // and returns.
  const Case cases[] = {
      {"a spur out and back", {{0, 0}, {1, 0}}, 1},
      {"a tiny square", {{0, 0}, {1.5e-6, 0}, {1.5e-6, 1.5e-6}, {0, 1.5e-6}}, 1},
      {"a square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    const PlaneLoop p = Square(k.uv);
    int small = 7;
    ASSERT_EQ(YeChkSmallLoop(t.get(), p.loop, 1e-6, &small), 0);
    EXPECT_EQ(small, k.small);
  }
}

// The loop check is not read-only: on a spur it also changes the edge's type and marks the edge
// modified.
TEST_F(SmallFace, ASpursEdgeBecomesASeam) {
  const PlaneLoop p = Square({{0, 0}, {1, 0}});
  const int edge = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, p.loop)->list_uvcv, 0)->edg_indx;
  ASSERT_EQ(At<JsEdge>(t->tbl_edge, edge)->type, JK_EDG_STD);
  int small = 0;
  ASSERT_EQ(YeChkSmallLoop(t.get(), p.loop, 1e-6, &small), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->type, JK_EDG_SEAM);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->mod, JK_TT_MODIFIED);
}

TEST_F(SmallFace, AnOpenChainOrADeletedLoopIsNotSmall) {
  const PlaneLoop p = Square({{0, 0}, {1.5e-6, 0}, {1.5e-6, 1.5e-6}, {0, 1.5e-6}});
  JsLoop* lp = At<JsLoop>(t->tbl_loop, p.loop);
  // Pre-edge 3 is the last of four; without its link back to the first, the loop no longer closes.
  At<JsPreEdge>(lp->list_uvcv, 3)->next = -1;
  int small = 7;
  ASSERT_EQ(YeChkSmallLoop(t.get(), p.loop, 1e-6, &small), 0);
  EXPECT_EQ(small, 0);
  lp->mod = JK_TT_DELETED;
  small = 7;
  ASSERT_EQ(YeChkSmallLoop(t.get(), p.loop, 1e-6, &small), 0);
  EXPECT_EQ(small, 0);
  EXPECT_EQ(YeChkSmallLoop(t.get(), 42, 1e-6, &small), 1);
  EXPECT_EQ(YeChkSmallLoop(t.get(), p.loop, 1e-6, nullptr), 1);
}

TEST_F(SmallFace, ShapesWithoutShellsAreDeleted) {
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 0};
  b.Shell(1, box);
  EXPECT_EQ(JkTtShpDelVoid(t.get()), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, b.shape)->mod, JK_TT_ADDED);
  int empty = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &empty), 0);
  EXPECT_EQ(JkTtShpDelVoid(t.get()), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, empty)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, b.shape)->mod, JK_TT_ADDED);
  EXPECT_EQ(JkTtShpDelVoid(nullptr), 1);
}

namespace {
// Kept outside the test because the guard receives a plain function, which can only report through
// shared state. Adding the record's value shows which records were released, as 1, 10 and 100 each
// occupy their own digit.
int released = 0;
void Count(int* v) { released += *v; }
}  // namespace

TEST(TtRecArrFree24, ReleasesEachRecordThenTheArray) {
  const long live = JkMemTestLiveBlocks();
  released = 0;
  {
    int* arr = nullptr;
    int n = 3;
    ASSERT_EQ(JkMemAlloc(3 * sizeof(int), &arr), 0);
    arr[0] = 1;
    arr[1] = 10;
    arr[2] = 100;
    // The guard is given the addresses of the array and the count, so both must outlive it;
    // declared last, it is destroyed first.
    TtRecArrFree24<int> guard(&arr, &n, &Count);
    n = 2;  // the count as it stands at scope exit
  }
  // Records 0 and 1 give 1 + 10; releasing the third as well would give 111.
  EXPECT_EQ(released, 11);
  {
    int* arr = nullptr;
    int n = 0;
    ASSERT_EQ(JkMemAlloc(sizeof(int), &arr), 0);
    arr[0] = 1000;
    TtRecArrFree24<int> guard(&arr, &n, &Count);
  }
  // With a count of zero no record is released, or the sum would be 1011, but the live block count
  // below requires the array itself to be freed.
  EXPECT_EQ(released, 11);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}
