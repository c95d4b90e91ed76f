// Face inversion (JkFaceInvert): the hole of the square face of TtShapes.h
// filled, its outer loop inverted against the whole surface, and the strips
// of a plane outside a loop that crosses it.
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "query/QueryHooks.h"
#include "repair/FaceInvert.h"
#include "table/LoopLim.h"
#include "table/TopoErr.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

struct LblCall {
  int shell, face;
  const int* label;
};
std::vector<LblCall> gCalls;
int gLblStatus = 0;
int RecordLabel(JsApplTopTable*, int shell, int face, const int* label, int*) {
  gCalls.push_back({shell, face, label});
  return gLblStatus;
}

// Installs the face label hook for one test (null with none).
struct LabelHook {
  decltype(JkDbLblFaceNew) saved = JkDbLblFaceNew;
  explicit LabelHook(bool on = true) {
    gCalls.clear();
    gLblStatus = 0;
    JkDbLblFaceNew = on ? RecordLabel : nullptr;
  }
  ~LabelHook() { JkDbLblFaceNew = saved; }
};

// The result of one inversion, its array released.
struct Result {
  int status = -1, labels = 0, count = -1;
  std::vector<JsXRef2> faces;
};
Result Invert(JsApplTopTable* tt, JsXRef2 face, int loop, int filter = -1, int boxFlag = 1) {
  Result r;
  JsXRef2* arr = reinterpret_cast<JsXRef2*>(&r);
  r.status = JkFaceInvert(&r.labels, 1e-6, tt, &face, loop, filter, 0, boxFlag, &r.count, &arr);
  for (int i = 0; i < r.count; ++i) r.faces.push_back(arr[i]);
  if (r.count == 0) {
    EXPECT_EQ(arr, nullptr);
  }
  JkMemFree(&arr);
  return r;
}

JsFace* FaceAt(JsApplTopTable* tt, JsXRef2 f) { return At<JsFace>(At<JsShell>(tt->tbl_shell, f.a)->list_face, f.b); }
JsLoop* LoopAt(JsApplTopTable* tt, int l) { return At<JsLoop>(tt->tbl_loop, l); }

// The loop's pre-edge loop_dir values in list order.
std::vector<int> LoopDirs(JsApplTopTable* tt, int loop) {
  std::vector<int> out;
  JsLoop* lp = LoopAt(tt, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) out.push_back(At<JsPreEdge>(lp->list_uvcv, i)->loop_dir);
  return out;
}

std::vector<double> TightBox(JsApplTopTable* tt, int loop) {
  double b[4] = {0, 0, 0, 0};
  EXPECT_EQ(JkLoopGtTiteBox(tt, loop, 0, b), 0);
  return {b[0], b[1], b[2], b[3]};
}

using FaceInvertTest = TableTest;

// The hole gives one face in a new open shell whose only loop is the hole
// copied and reversed; the source face keeps its two loops.
TEST_F(FaceInvertTest, AHoleGivesOneFaceOnItsReversedCopy) {
  LabelHook hook;
  const SquareHole s = MakeSquareHole(t.get(), false);
  const int shells = JkTtCount(t->tbl_shell);
  const Result r = Invert(t.get(), {s.shell, s.face}, s.hole);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(r.faces[0].a, shells);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, r.faces[0].a)->open_flag, 1);
  EXPECT_EQ(r.labels, 1);
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].shell, r.faces[0].a);
  EXPECT_EQ(gCalls[0].face, r.faces[0].b);
  JsFace* nf = FaceAt(t.get(), r.faces[0]);
  ASSERT_GE(nf->lp_indx, 0);
  EXPECT_NE(nf->lp_indx, s.hole);
  EXPECT_EQ(LoopAt(t.get(), nf->lp_indx)->lp_in, -1);
  EXPECT_EQ(LoopAt(t.get(), nf->lp_indx)->lp_nxt, -1);
  EXPECT_EQ(LoopDirs(t.get(), nf->lp_indx), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(TightBox(t.get(), nf->lp_indx), (std::vector<double>{4, 6, 4, 6}));
  EXPECT_EQ(FaceAt(t.get(), {s.shell, s.face})->lp_indx, s.outer);
  EXPECT_EQ(LoopAt(t.get(), s.outer)->lp_in, s.hole);
  EXPECT_EQ(LoopDirs(t.get(), s.hole), (std::vector<int>{1, 1, 1, 1}));
}

// The edges of the loop's pre-edges, in list order.
std::vector<int> LoopEdges(JsApplTopTable* tt, int loop) {
  std::vector<int> out;
  JsLoop* lp = LoopAt(tt, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) out.push_back(At<JsPreEdge>(lp->list_uvcv, i)->edg_indx);
  return out;
}

// The loop copy of an inversion marks what it copied only while it runs:
// the same hole inverted twice gives two faces on edges and vertices of
// their own, and a new table in the place of a deleted one is inverted as
// any other.
TEST_F(FaceInvertTest, EachInversionCopiesTheLoopAfresh) {
  LabelHook hook;
  const SquareHole s = MakeSquareHole(t.get(), false);
  const int edges = JkTtCount(t->tbl_edge), vtxs = JkTtCount(t->tbl_vrtx);
  const Result first = Invert(t.get(), {s.shell, s.face}, s.hole);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(first.count, 1);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges + 4);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vtxs + 4);
  const Result second = Invert(t.get(), {s.shell, s.face}, s.hole);
  ASSERT_EQ(second.status, 0);
  ASSERT_EQ(second.count, 1);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges + 8);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vtxs + 8);
  const std::vector<int> a = LoopEdges(t.get(), FaceAt(t.get(), first.faces[0])->lp_indx);
  const std::vector<int> b = LoopEdges(t.get(), FaceAt(t.get(), second.faces[0])->lp_indx);
  for (int e : a) EXPECT_LT(e, edges + 4);
  for (int e : b) EXPECT_GE(e, edges + 4);
  for (int e : b) EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img), 1);

  // The table deleted and a new one made in the same record.
  ASSERT_EQ(JkTopTabDel(t.get()), 0);
  const SquareHole n = MakeSquareHole(t.get(), false);
  const int newEdges = JkTtCount(t->tbl_edge);
  const Result again = Invert(t.get(), {n.shell, n.face}, n.hole);
  ASSERT_EQ(again.status, 0);
  ASSERT_EQ(again.count, 1);
  EXPECT_EQ(JkTtCount(t->tbl_edge), newEdges + 4);
  for (int e : LoopEdges(t.get(), FaceAt(t.get(), again.faces[0])->lp_indx)) EXPECT_GE(e, newEdges);
}

// The outer loop [0, 10]^2 touches no side of the surface's box [-5, 15]^2:
// one face whose outer loop is the surface's boundary and whose hole is the
// loop reversed.
TEST_F(FaceInvertTest, AnOuterLoopInsideTheBoxBecomesAHoleOfTheBoundary) {
  LabelHook hook;
  const SquareHole s = MakeSquareHole(t.get(), false);
  const Result r = Invert(t.get(), {s.shell, s.face}, s.outer);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.count, 1);
  JsFace* nf = FaceAt(t.get(), r.faces[0]);
  ASSERT_GE(nf->lp_indx, 0);
  EXPECT_EQ(TightBox(t.get(), nf->lp_indx), (std::vector<double>{-5, 15, -5, 15}));
  const int inner = LoopAt(t.get(), nf->lp_indx)->lp_in;
  ASSERT_GE(inner, 0);
  EXPECT_EQ(LoopDirs(t.get(), inner), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(TightBox(t.get(), inner), (std::vector<double>{0, 10, 0, 10}));
}

// The plane [0, 8]^2 with one face bounded by the loop through the points.
struct PlaneFace {
  int shell = -1, face = -1, loop = -1;
};
PlaneFace MakePlaneFace(JsApplTopTable* tt, const std::vector<JsPoint2>& pts) {
  Builder b(tt);
  PlaneFace p;
  p.shell = b.PlaneFace(8, pts, &p.face, &p.loop);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return p;
}

// The left half [0, 4] x [0, 8]: one run, the side x = 4 from side 1 up to
// side 3; its face runs through corners 1 and 2 and covers the right half.
// A loop along the whole boundary gives nothing.
TEST_F(FaceInvertTest, ARunAcrossTheBoxGivesTheFaceBeyondIt) {
  LabelHook hook;
  const PlaneFace p = MakePlaneFace(t.get(), {{0, 0}, {4, 0}, {4, 8}, {0, 8}});
  const Result r = Invert(t.get(), {p.shell, p.face}, p.loop);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.count, 1);
  JsFace* nf = FaceAt(t.get(), r.faces[0]);
  ASSERT_GE(nf->lp_indx, 0);
  EXPECT_EQ(JkTtCount(LoopAt(t.get(), nf->lp_indx)->list_uvcv), 4);
  EXPECT_EQ(TightBox(t.get(), nf->lp_indx), (std::vector<double>{4, 8, 0, 8}));
  EXPECT_EQ(r.labels, 1);

  Table whole;
  const PlaneFace w = MakePlaneFace(whole.get(), {{0, 0}, {8, 0}, {8, 8}, {0, 8}});
  const int shells = JkTtCount(whole->tbl_shell);
  const Result none = Invert(whole.get(), {w.shell, w.face}, w.loop);
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(JkTtCount(whole->tbl_shell), shells);
}

// The strip [2, 6] x [0, 8] leaves two runs, the sides x = 6 (up) and x = 2
// (down); the filter keeps only the runs holding its pre-edge, the other
// slot is {-1, -1}.
TEST_F(FaceInvertTest, TheFilterKeepsOnlyItsRuns) {
  LabelHook hook;
  {
    const PlaneFace p = MakePlaneFace(t.get(), {{2, 0}, {6, 0}, {6, 8}, {2, 8}});
    const Result r = Invert(t.get(), {p.shell, p.face}, p.loop);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(TightBox(t.get(), FaceAt(t.get(), r.faces[0])->lp_indx), (std::vector<double>{6, 8, 0, 8}));
    EXPECT_EQ(TightBox(t.get(), FaceAt(t.get(), r.faces[1])->lp_indx), (std::vector<double>{0, 2, 0, 8}));
    EXPECT_EQ(r.labels, 2);
  }
  Table tt;
  const PlaneFace p = MakePlaneFace(tt.get(), {{2, 0}, {6, 0}, {6, 8}, {2, 8}});
  const Result r = Invert(tt.get(), {p.shell, p.face}, p.loop, 3);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.count, 2);
  EXPECT_EQ(r.faces[0], (JsXRef2{-1, -1}));
  EXPECT_EQ(TightBox(tt.get(), FaceAt(tt.get(), r.faces[1])->lp_indx), (std::vector<double>{0, 2, 0, 8}));
  EXPECT_EQ(r.labels, 1);
}

// A pentagon whose two cut corners follow each other: the cut from the
// bottom to the right side and the one from there to the top each start on
// the box, so each is a run of its own, and each corner of the box beyond
// them a triangle of its own (one run of both would make one face pinched
// at (8, 2)).
TEST_F(FaceInvertTest, EachPreEdgeStartingOnTheBoxStartsARun) {
  LabelHook hook;
  const PlaneFace p = MakePlaneFace(t.get(), {{0, 0}, {6, 0}, {8, 2}, {6, 8}, {0, 8}});
  const Result r = Invert(t.get(), {p.shell, p.face}, p.loop);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.count, 2);
  const JsFace* a = FaceAt(t.get(), r.faces[0]);
  const JsFace* b = FaceAt(t.get(), r.faces[1]);
  EXPECT_EQ(JkTtCount(LoopAt(t.get(), a->lp_indx)->list_uvcv), 3);
  EXPECT_EQ(JkTtCount(LoopAt(t.get(), b->lp_indx)->list_uvcv), 3);
  EXPECT_EQ(TightBox(t.get(), a->lp_indx), (std::vector<double>{6, 8, 0, 2}));
  EXPECT_EQ(TightBox(t.get(), b->lp_indx), (std::vector<double>{6, 8, 2, 8}));
}

// Without the label hook nothing is made (1, alert 913); a failing label
// call fails with the result empty; bad arguments fail.
TEST_F(FaceInvertTest, FailuresLeaveTheResultEmpty) {
  const SquareHole s = MakeSquareHole(t.get(), false);
  const int shells = JkTtCount(t->tbl_shell);
  JkErrDisable();
  {
    LabelHook none(false);
    const Result r = Invert(t.get(), {s.shell, s.face}, s.hole);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(JkTtCount(t->tbl_shell), shells);
  }
  LabelHook hook;
  gLblStatus = 1;
  const Result r = Invert(t.get(), {s.shell, s.face}, s.hole);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(r.labels, 0);
  int count = 7;
  JsXRef2* arr = nullptr;
  const JsXRef2 f{s.shell, s.face};
  EXPECT_EQ(JkFaceInvert(nullptr, 1e-6, nullptr, &f, s.hole, -1, 0, 1, &count, &arr), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(JkFaceInvert(nullptr, 1e-6, t.get(), &f, s.hole, -1, 0, 1, nullptr, &arr), 1);
  EXPECT_EQ(JkFaceInvert(nullptr, 1e-6, t.get(), &f, 99, -1, 0, 1, &count, &arr), 1);
  JkErrEnable();
}

}  // namespace
