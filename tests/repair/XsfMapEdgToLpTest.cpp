// The mapping of a face's edge to its pre-edge, loop, trim-loop index and
// trim-curve position, with its neighbours; the curve record copy and the
// control point edit.
#include <gtest/gtest.h>

#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "query/GeomLoad.h"
#include "repair/CrvRecEdit.h"
#include "repair/XsfMapEdgToLp.h"
#include "table/TtBuild.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

// Field order matters: the expected values are brace lists filled by position. prev and next are
// pre-edge indices, while trimCrv is a position counted along the loop's walk, so the two can
// differ.
struct Mapped {
  int st, found, loop, pe, trimLoop, trimCrv, prev, next;
};

Mapped MapIt(JsApplTopTable* tt, JsXRef2 face, int edge) {
  Mapped m{};
  m.st = XsfMapEdgToLp(tt, &face, edge, &m.found, &m.loop, &m.pe, &m.trimLoop, &m.trimCrv, &m.prev, &m.next);
  return m;
}

// Uses EXPECT throughout, so one wrong field does not hide the others; a test with several cases
// sets SCOPED_TRACE to tell which one failed.
void ExpectMapped(const Mapped& got, const Mapped& want) {
  EXPECT_EQ(got.st, want.st);
  EXPECT_EQ(got.found, want.found);
  EXPECT_EQ(got.loop, want.loop);
  EXPECT_EQ(got.pe, want.pe);
  EXPECT_EQ(got.trimLoop, want.trimLoop);
  EXPECT_EQ(got.trimCrv, want.trimCrv);
  EXPECT_EQ(got.prev, want.prev);
  EXPECT_EQ(got.next, want.next);
}

// Lets the cases name an edge by loop and pre-edge, so they do not depend on how the builders
// number edges.
int EdgeOf(JsApplTopTable* tt, int loop, int pe) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, pe)->edg_indx;
}

class XsfMapTest : public TableTest {};

}  // namespace

TEST_F(XsfMapTest, EdgesOfTheOuterLoopAndTheHoles) {
  HoledFace h = MakeHoledFace(t.get());
  Builder b(t.get());
  const JsPoint2 second[4] = {{1.7, 0.25}, {1.7, 0.75}, {1.9, 0.75}, {1.9, 0.25}};
  const int hole2 = b.Loop(h.shell, h.face, second, 4);  // the first hole's next sibling
  const JsXRef2 face{h.shell, h.face};
  struct Case {
    int loop, pe;
    Mapped want;
  };
  // Trim loop 0 is the outer loop, then the holes follow in sibling order: 1 for h.hole, 2 for
  // hole2. Neighbours wrap round: pre-edge 3 of a four-sided loop has prev 2 and next 0.
  const Case cases[] = {
      {h.outer, 0, {0, 1, h.outer, 0, 0, 0, 3, 1}}, {h.outer, 2, {0, 1, h.outer, 2, 0, 2, 1, 3}},
      {h.outer, 3, {0, 1, h.outer, 3, 0, 3, 2, 0}}, {h.hole, 3, {0, 1, h.hole, 3, 1, 3, 2, 0}},
      {hole2, 1, {0, 1, hole2, 1, 2, 1, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop * 10 + c.pe);
    ExpectMapped(MapIt(t.get(), face, EdgeOf(t.get(), c.loop, c.pe)), c.want);
  }
}

TEST_F(XsfMapTest, WalkStartsAtTheFirstLivePreEdge) {
  HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 face{h.shell, h.face};
  const int e1 = EdgeOf(t.get(), h.outer, 1);
  // With 0 dead the walk starts at 1, so pre-edge 1 gets position 0 instead of 1, and its prev is
  // 3, the last one walked, instead of 0.
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.outer)->list_uvcv, 0)->mod = JK_TT_DELETED;
  // Walk 1, 2, 3, then 3's next is the DELETED 0: the walk ends there.
  ExpectMapped(MapIt(t.get(), face, e1), {0, 1, h.outer, 1, 0, 0, 3, 2});
}

TEST_F(XsfMapTest, PreEdgeOffTheWalkIsNotFound) {
  HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 face{h.shell, h.face};
  // The chain becomes 0, 2, 3 and skips 1. The status is still 0 and loop, pre-edge and trim loop
  // are filled in, so a caller must test found before using the position or the neighbours, which
  // stay -1.
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.outer)->list_uvcv, 0)->next = 2;
  ExpectMapped(MapIt(t.get(), face, EdgeOf(t.get(), h.outer, 1)), {0, 0, h.outer, 1, 0, -1, -1, -1});
}

TEST_F(XsfMapTest, EdgeOfAnotherFaceAndLoopOutsideTheTree) {
  TwoSquares s = MakeTwoSquares(t.get());
  const int e = EdgeOf(t.get(), s.loop[1], 1);  // x = 2: only the second square's
  ExpectMapped(MapIt(t.get(), {s.shell, s.face[0]}, e), {JK_XSF_NO_PEDGE, 0, -1, -1, -1, -1, -1, -1});
  HoledFace h = MakeHoledFace(t.get());
  // The pre-edge is still found through its edge, so loop and pre-edge are reported along with the
  // error; only the trim-loop search fails.
  At<JsLoop>(t->tbl_loop, h.outer)->lp_in = -1;  // the hole is cut off the tree
  ExpectMapped(MapIt(t.get(), {h.shell, h.face}, EdgeOf(t.get(), h.hole, 0)),
               {JK_XSF_LOOP_NOT_IN_FACE, 0, h.hole, 0, -1, -1, -1, -1});
  // Starting from 7, a value no check expects, shows that a refused call still resets its outputs.
  int found = 7, loop = 7, pe = 7, tl = 7, tc = 7, prev = 7, next = 7;
  const JsXRef2 face{h.shell, h.face};
  EXPECT_EQ(XsfMapEdgToLp(nullptr, &face, 0, &found, &loop, &pe, &tl, &tc, &prev, &next), 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(loop, -1);
  EXPECT_EQ(next, -1);
  EXPECT_EQ(XsfMapEdgToLp(t.get(), &face, 0, &found, &loop, &pe, &tl, &tc, &prev, nullptr), 1);
}

TEST(CrvRecEdit, CopyIntoARecordIsDeep) {
  JsNurbCurv* line = MakeLine2({0, 0}, {2, 1});
  JsNurbCurv rec{};
  EXPECT_EQ(CrvCpyToRec(line, line), JK_CRV_CPY_SAME);
  ASSERT_EQ(CrvCpyToRec(line, &rec), 0);
  EXPECT_NE(rec.cps, line->cps);
  EXPECT_EQ(rec.flags, 0);
  rec.cps[0] = 9.0;
  EXPECT_EQ(line->cps[0], 0.0);
  EXPECT_EQ(CrvCpyToRec(nullptr, &rec), 1);
  EXPECT_EQ(CrvCpyToRec(line, nullptr), 1);
  // Copying into a record that holds a curve releases what it held.
  const long live = JkMemTestLiveBlocks();
  JsNurbCurv* other = MakeLine2({5, 5}, {6, 7});
  ASSERT_EQ(CrvCpyToRec(other, &rec), 0);
  EXPECT_EQ(rec.cps[0], 5.0);
  JkCrvFree(&other);
  // The count was taken while rec held the first line. It matches again only if the second copy
  // released those arrays, since both lines have the same shape.
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // rec is a local record, so only what it holds is released; line was allocated whole and is
  // freed through its pointer.
  JkCrvPurge(&rec);
  JkCrvFree(&line);
}

TEST(CrvRecEdit, TheExtensionNamesAreTheSameEdits) {
  JsNurbCurv* line = MakeLine2({0, 0}, {2, 1});
  JsNurbCurv rec{};
  EXPECT_EQ(XsfCrvCopyInto(line, line), JK_CRV_CPY_SAME);
  ASSERT_EQ(XsfCrvCopyInto(line, &rec), 0);
  EXPECT_NE(rec.cps, line->cps);
  // The stride is 2 here, so control point 1 starts at cps[2].
  EXPECT_EQ(rec.cps[2], 2.0);
  const JsPoint p{3, -1, 0};
  ASSERT_EQ(XsfCrvSetCtrlPnt(&rec, 1, &p), 0);
  EXPECT_EQ(rec.cps[2], 3.0);
  EXPECT_EQ(rec.cps[3], -1.0);
  EXPECT_EQ(XsfCrvSetCtrlPnt(&rec, -1, &p), 1);
  JkCrvPurge(&rec);
  JkCrvFree(&line);
}

TEST(CrvRecEdit, SetControlPointKeepsTheWeightAndTheBox) {
  // A 2D line: stays a line; its box follows the new point.
  JsNurbCurv* line = MakeLine2({0, 0}, {2, 1});
  // The z of 5 has no place in a 2D curve and is ignored. The points (0, 0) and (3, -1) give the
  // box 0..3 by -1..0, stored as min and max per direction.
  const JsPoint p{3, -1, 5};
  ASSERT_EQ(CrvSetCtrlPt(line, 1, &p), 0);
  EXPECT_EQ(line->kind, JK_CRV_LINE);
  EXPECT_EQ(line->cps[2], 3.0);
  EXPECT_EQ(line->cps[3], -1.0);
  EXPECT_EQ(line->box[0], 0.0);
  EXPECT_EQ(line->box[1], 3.0);
  EXPECT_EQ(line->box[2], -1.0);
  EXPECT_EQ(line->box[3], 0.0);
  EXPECT_EQ(CrvSetCtrlPt(line, -1, &p), 1);
  // A line has two control points, so index 2 is the first one past the end.
  EXPECT_EQ(CrvSetCtrlPt(line, 2, &p), 1);
  JkCrvFree(&line);
  // A rational arc: the point is stored weighted and the curve is free form.
  JsNurbCurv* arc = BareArc(0.0, 1.5);
  ASSERT_NE(arc, nullptr);
  ASSERT_EQ(arc->rational, 1);
  const int k = 1;
  // The weight sits in the last slot of each control point. The edit takes a plain point, stores
  // 0.5 * w and 0.25 * w, and leaves w alone.
  const double w = arc->cps[k * arc->stride + arc->stride - 1];
  const JsPoint q{0.5, 0.25, 0.0};
  ASSERT_EQ(CrvSetCtrlPt(arc, k, &q), 0);
  EXPECT_EQ(arc->cps[k * arc->stride + 0], 0.5 * w);
  EXPECT_EQ(arc->cps[k * arc->stride + 1], 0.25 * w);
  EXPECT_EQ(arc->cps[k * arc->stride + arc->stride - 1], w);
  EXPECT_EQ(arc->kind, JK_CRV_FREE);
  JkCrvFree(&arc);
}

TEST_F(XsfMapTest, SetControlPointNeverWritesBorrowedArrays) {
  TwoSquares s = MakeTwoSquares(t.get());
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkPEdgGetCrv2d(t.get(), 0, s.loop[0], &c), 0);
  // Guards the premise: without borrowed arrays the checks below would prove nothing about the
  // table's data.
  ASSERT_NE(c->flags & JK_NRB_BORROWED, 0);
  // Keeps the address of the table's own array, because the edit must give c a private one before
  // writing. Afterwards stored[0] is unchanged while c->cps[0] reads -4.
  const double* stored = c->cps;
  const double before = stored[0];
  const JsPoint p{-4, -4, 0};
  ASSERT_EQ(CrvSetCtrlPt(c, 0, &p), 0);
  EXPECT_EQ(stored[0], before);
  EXPECT_EQ(c->cps[0], -4.0);
  JkCrvFree(&c);
}
