// The loop orders of a face split (by position about a pole, the exchange
// of a list's ends), the deletion check of a shape and the edge set of a
// face.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "IsectFixture.h"
#include "core/JkGlobals.h"
#include "isect/LoopOrder.h"
#include "isect/ShapeFaceQry.h"
#include "table/DbIdx.h"
#include "table/TopTabLife.h"

using namespace isecttest;

namespace {

class LoopOrderTest : public LoopListTest {};

TEST_F(LoopOrderTest, ByPosition) {
  struct Box {
    double u0, u1, v0, v1;
  };
  struct Case {
    const char* name;
    int lbl;
    std::vector<Box> boxes;  // the loops in list order
    std::vector<int> order;  // the result as positions in boxes
  };
  const Case cases[] = {
      // Pole (4.5, 0.5): the two loops to the right share angle 0, the
      // nearer first; the loop to the left (angle pi) last.
      {"one angle by radius", 3, {{0, 1, 0, 1}, {8, 9, 0, 1}, {6, 7, 0, 1}}, {2, 1, 0}},
      // Both centred on the pole: one angle and one radius, the larger first.
      {"one radius, larger first", 3, {{2, 3, 0, 1}, {1.5, 3.5, -0.5, 1.5}}, {1, 0}},
      // A row along u about the middle loop: angles pi, 0, 0 below method 9
      // put the middle loop (radius 0) before the right one.
      {"a row along u", 3, {{0, 1, 0, 1}, {2, 3, 0, 1}, {4, 5, 0, 1}}, {1, 2, 0}},
      // From method 9 the turned directions give the right loop an angle
      // below 0 and the left one below pi.
      {"a row along u, turned", 9, {{0, 1, 0, 1}, {2, 3, 0, 1}, {4, 5, 0, 1}}, {2, 1, 0}},
      // The large loop overlaps another most and becomes the pole (5, 5):
      // the loop below and right of it first, then the large loop itself
      // (radius 0), then the one to its right; about the union box's centre
      // (6.5, 5) the large loop would come last.
      {"the dominant loop is the pole", 3, {{12, 13, 0, 1}, {0, 10, 0, 10}, {8, 9, 4.5, 5.5}}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LblMethod m(static_cast<uint8_t>(c.lbl));
    std::vector<int> loops, want;
    for (const Box& b : c.boxes) loops.push_back(BoxLoop(b.u0, b.u1, b.v0, b.v1));
    for (int k : c.order) want.push_back(loops[k]);
    JsListObj* l = List(loops);
    ASSERT_EQ(LoopOrderByPosition(t.get(), l), 0);
    EXPECT_EQ(Ints(l), want);
  }
}

TEST_F(LoopOrderTest, ByPositionLeavesShortAndBadListsAlone) {
  const int a = BoxLoop(0, 1, 0, 1), b = BoxLoop(4, 5, 0, 1);
  JsListObj* one = List({b});
  EXPECT_EQ(LoopOrderByPosition(t.get(), one), 0);
  EXPECT_EQ(Ints(one), (std::vector<int>{b}));
  JsListObj* bad = List({b, 99, a});
  EXPECT_EQ(LoopOrderByPosition(t.get(), bad), 1);
  EXPECT_EQ(Ints(bad), (std::vector<int>{b, 99, a}));
  EXPECT_EQ(LoopOrderByPosition(nullptr, one), 1);
  EXPECT_EQ(LoopOrderByPosition(t.get(), nullptr), 1);
}

TEST_F(LoopOrderTest, SwapEnds) {
  struct Case {
    const char* name;
    int firstSides, lastSides;
    bool firstHasInner;
    bool swapped;
  };
  const Case cases[] = {
      {"fewer pre-edges first", 3, 4, false, true},
      {"more pre-edges first", 4, 3, false, false},
      {"as many", 4, 4, false, false},
      {"the first holds inner loops", 3, 4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table tt;
    Builder b(tt.get());
    const double box[6] = {0, 10, 0, 10, 0, 0};
    const int shell = b.Shell(1, box);
    int surf = -1;
    const int face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 10), nullptr, box, &surf);
    const JsPoint2 tri[3] = {{0, 0}, {1, 0}, {0, 1}};
    const JsPoint2 quad[4] = {{5, 5}, {6, 5}, {6, 6}, {5, 6}};
    const JsPoint2 tri2[3] = {{8, 8}, {9, 8}, {8, 9}};
    const JsPoint2 quad2[4] = {{2, 5}, {3, 5}, {3, 6}, {2, 6}};
    const int first = c.firstSides == 3 ? b.Loop(shell, face, tri, 3) : b.Loop(shell, face, quad, 4);
    const int last = c.lastSides == 3 ? b.Loop(shell, face, tri2, 3) : b.Loop(shell, face, quad2, 4);
    const int middle = BoxLoop(0, 1, 0, 1);
    At<JsLoop>(tt->tbl_loop, first)->lp_in = c.firstHasInner ? middle : -1;
    At<JsLoop>(tt->tbl_loop, last)->lp_in = -1;
    At<JsLoop>(tt->tbl_loop, last)->lp_nxt = -1;
    JsListObj* l = List({first, middle, last});
    ASSERT_EQ(LoopSwapEnds(tt.get(), l), 0);
    EXPECT_EQ(Ints(l), c.swapped ? (std::vector<int>{last, middle, first}) : (std::vector<int>{first, middle, last}));
  }
  JsListObj* none = List({});
  EXPECT_EQ(LoopSwapEnds(t.get(), none), 0);
  EXPECT_EQ(LoopSwapEnds(nullptr, none), 1);
  JsListObj* bad = List({BoxLoop(0, 1, 0, 1), 99});
  EXPECT_EQ(LoopSwapEnds(t.get(), bad), 1);
}

TEST_F(LoopOrderTest, ShapeDelChk) {
  TwoSquares sq = MakeTwoSquares(t.get());
  (void)sq;
  // The shape of the squares still has its shell.
  EXPECT_EQ(JkShapeDelChk(t.get(), 0), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, 0)->mod, JK_TT_UN_MODIFIED);
  // An empty shape with a database index goes, and takes one use off it.
  int shape = -1, idx = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(JkDbIdxMk(t.get(), -1, 5, &idx), 0);
  At<JsDbIdx>(t->list_idxs, idx)->cnt = 2;
  At<JsShape>(t->tbl_shape, shape)->db_idx = idx;
  EXPECT_EQ(JkShapeDelChk(t.get(), shape), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, shape)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, 1);
  // Already DELETED: nothing more.
  EXPECT_EQ(JkShapeDelChk(t.get(), shape), 0);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, 1);
  EXPECT_EQ(JkShapeDelChk(t.get(), 99), 1);
  EXPECT_EQ(JkShapeDelChk(nullptr, 0), 1);
}

TEST_F(LoopOrderTest, FaceGetEdgesSet) {
  const SquareHole s = MakeSquareHole(t.get(), false);
  std::set<int> edges;
  ASSERT_EQ(JkFaceGetEdgesSet(t.get(), s.shell, s.face, edges), 0);
  std::set<int> want;
  for (int l : {s.outer, s.hole})
    for (int k = 0; k < 4; ++k) want.insert(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, l)->list_uvcv, k)->edg_indx);
  EXPECT_EQ(edges, want);
  EXPECT_EQ(want.size(), 8u);
  // A DELETED pre-edge and a DELETED inner loop add nothing.
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, s.outer)->list_uvcv, 0);
  const int gone = pe->edg_indx;
  pe->mod = JK_TT_DELETED;
  At<JsLoop>(t->tbl_loop, s.hole)->mod = JK_TT_DELETED;
  edges.clear();
  ASSERT_EQ(JkFaceGetEdgesSet(t.get(), s.shell, s.face, edges), 0);
  EXPECT_EQ(edges.size(), 3u);
  EXPECT_EQ(edges.count(gone), 0u);
  // A DELETED face: nothing.
  JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, s.shell)->list_face, s.face);
  fc->mod = JK_TT_DELETED;
  edges.clear();
  EXPECT_EQ(JkFaceGetEdgesSet(t.get(), s.shell, s.face, edges), 0);
  EXPECT_TRUE(edges.empty());
  fc->mod = JK_TT_UN_MODIFIED;
  // Bad references and a loop tree that runs in a circle answer 1.
  EXPECT_EQ(JkFaceGetEdgesSet(t.get(), 99, 0, edges), 1);
  EXPECT_EQ(JkFaceGetEdgesSet(t.get(), s.shell, 99, edges), 1);
  At<JsLoop>(t->tbl_loop, s.hole)->lp_nxt = s.outer;
  EXPECT_EQ(JkFaceGetEdgesSet(t.get(), s.shell, s.face, edges), 1);
  At<JsLoop>(t->tbl_loop, s.hole)->lp_nxt = 77;
  EXPECT_EQ(JkFaceGetEdgesSet(t.get(), s.shell, s.face, edges), 1);
  EXPECT_EQ(JkFaceGetEdgesSet(nullptr, s.shell, s.face, edges), 1);
}

}  // namespace
