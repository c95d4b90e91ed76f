// The insertion of split edges without tolerance: slits, ends spliced at
// once into a single corner, deferred ends settled by the walk or by
// direction, the order of degenerate edges, and the failures the builder
// catches.
#include <gtest/gtest.h>

#include <vector>

#include "SplitFaceFixture.h"
#include "common/JkException.h"
#include "split/FaceAddEmptyLoop.h"
#include "split/FaceConGraphNoTol.h"
#include "split/FaceConGraphNoTolInt.h"
#include "table/FailWalk.h"
#include "table/TopoErr.h"

using namespace splittest;

namespace {

class NoTolTest : public SplitFaceTest {
 protected:
  int Run(int mode = 0) {
    return FaceConGraphNoTolBuild(t.get(), mode, &fr, static_cast<int>(edges.size()), edges.data(), curves.data(),
                                  nullptr);
  }
  JsXRef2 fr{-1, -1};
  void MakeSquareHere() {
    MakeSquare();
    fr = FaceRef();
  }
};

// The diagonal (0, 0) -> (10, 10) of the square meets one corner at each
// end: both ends splice at once. The slit loop is merged into the face's
// loop (its pre-edges appended at 4 and 5) and the two walks close.
TEST_F(NoTolTest, CornerToCornerSplicesBothEnds) {
  FtrVersion v(2300);
  MakeSquareHere();
  const int e = Split({0, 0}, {10, 10});
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Nexts(loop0), (std::vector<int>{1, 5, 3, 4, 2, 0}));
  EXPECT_EQ(Imgs(e), (std::vector<JsXRef2>{{loop0, 4}, {loop0, 5}}));
  EXPECT_EQ(Pe(loop0, 4)->loop_dir, 1);
  EXPECT_EQ(Pe(loop0, 5)->loop_dir, -1);
  EXPECT_EQ(Pe(loop0, 4)->uvcv, Pe(loop0, 5)->uvcv);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, Pe(loop0, 4)->uvcv)->cnt, 2);
  EXPECT_EQ(Fc()->lp_indx, loop0);
}

// A chord between two interior boundary vertices (5, 0) and (5, 10).
TEST_F(NoTolTest, ChordBetweenBoundaryVertices) {
  FtrVersion v(2300);
  MakeFace({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}});
  fr = FaceRef();
  Split({5, 0}, {5, 10});
  ASSERT_EQ(Run(), 0);
  // pe0 (0,0)->(5,0) goes on up the chord (6), the chord's way down (7)
  // goes on along pe1; pe3 (10,10)->(5,10) goes on down (7), the way up on
  // along pe4.
  EXPECT_EQ(Nexts(loop0), (std::vector<int>{6, 2, 3, 7, 5, 0, 4, 1}));
}

// A circle inside the face that touches nothing: its two pre-edges become
// one-pre-edge cycles in the slit loop, which stays at the head of the
// face's loops; the second end is not connected.
TEST_F(NoTolTest, CircleTouchingNothingClosesOnItself) {
  FtrVersion v(2300);
  MakeSquareHere();
  const int e = SplitCircle(5, 5, 2);
  ASSERT_EQ(Run(), 0);
  const std::vector<JsXRef2> imgs = Imgs(e);
  ASSERT_EQ(imgs.size(), 2u);
  EXPECT_EQ(imgs[0].a, imgs[1].a);
  EXPECT_NE(imgs[0].a, loop0);
  EXPECT_EQ(Nexts(imgs[0].a), (std::vector<int>{0, 1}));
  EXPECT_EQ(Fc()->lp_indx, imgs[0].a);
  EXPECT_EQ(Lp(imgs[0].a)->lp_nxt, loop0);
  EXPECT_EQ(Nexts(loop0), (std::vector<int>{1, 2, 3, 0}));
}

// The same circle with its uv curve not marked closed: end 0 has no corner
// and changes nothing, so end 1 is connected too, and its corner is the
// split edge's own pre-edge arriving at its first vertex slot: the splice
// closes each own pre-edge on itself all the same.
TEST_F(NoTolTest, CircleNotMarkedClosedStaysASlit) {
  FtrVersion v(2300);
  MakeSquareHere();
  const int e = SplitCircle(5, 5, 2);
  curves.back()->kv.closed = 0;
  ASSERT_EQ(Run(), 0);
  const std::vector<JsXRef2> imgs = Imgs(e);
  ASSERT_EQ(imgs.size(), 2u);
  EXPECT_EQ(Nexts(imgs[0].a), (std::vector<int>{0, 1}));
  EXPECT_EQ(Pe(imgs[0].a, 0)->mod, JK_TT_ADDED);
}

// A dangling edge from the corner (0, 0) into the face: the corner end
// splices, the free end has no corner and stays the slit's tip.
TEST_F(NoTolTest, DanglingEdgeKeepsItsTip) {
  FtrVersion v(2300);
  MakeSquareHere();
  Split({0, 0}, {3, 4});
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Nexts(loop0), (std::vector<int>{1, 2, 3, 4, 5, 0}));
}

// Three split edges meeting at a new vertex W = (5, 5) from the corners
// (0, 0), (10, 0) and (10, 10): the third's end at W has two corners when
// it is met and is deferred; once its other end is spliced the walk from its
// tip meets exactly one corner at W, where the sweep puts it.
TEST_F(NoTolTest, EndAtANewVertexSettledByTheSweep) {
  FtrVersion v(2300);
  MakeSquareHere();
  const int e1 = Split({0, 0}, {5, 5});
  const int e2 = Split({5, 5}, {10, 0});
  const int e3 = Split({5, 5}, {10, 10});
  ASSERT_EQ(Run(), 0);
  // Every walk of the face closes into one of the three regions.
  std::vector<int> n = Nexts(loop0);
  ASSERT_EQ(n.size(), 10u);
  std::vector<int> len;
  std::vector<char> seen(n.size(), 0);
  for (size_t s = 0; s < n.size(); ++s) {
    if (seen[s]) continue;
    int k = static_cast<int>(s), steps = 0;
    do {
      seen[static_cast<size_t>(k)] = 1;
      k = n[static_cast<size_t>(k)];
      ++steps;
    } while (k != static_cast<int>(s) && steps < 20);
    len.push_back(steps);
  }
  // Bottom triangle (0,0),(10,0),W; right triangle (10,0),(10,10),W; the
  // rest (10,10),(0,10),(0,0),W.
  EXPECT_EQ(len, (std::vector<int>{3, 3, 4}));
  for (int e : {e1, e2, e3}) {
    for (const JsXRef2& r : Imgs(e)) EXPECT_EQ(r.a, loop0);
  }
}

// The bow-tie: a hole touches the outer loop at V = (5, 0); a dangling edge
// from V at 63 degrees meets two corners there, the walk from its free tip
// meets none, so direction decides: the outer loop's corner, whose wedge
// holds the edge 63 degrees from its nearer side, against 8.6 for the
// hole's.
TEST_F(NoTolTest, BowTieDecidedByDirection) {
  FtrVersion v(2300);
  MakeFace({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
  fr = FaceRef();
  const int hole = AddLoop({{5, 0}, {4, 3}, {6, 3}});
  Split({5, 0}, {6, 2});
  ASSERT_EQ(Run(), 0);
  // The slit merged into the outer loop at 5, 6: pe0 arriving at V goes on
  // up the edge, its way back goes on along pe1.
  EXPECT_EQ(Nexts(loop0), (std::vector<int>{5, 2, 3, 4, 0, 6, 1}));
  EXPECT_EQ(Nexts(hole), (std::vector<int>{1, 2, 0}));
}

// The same bow-tie step by step: the end at V has two corners (deferred),
// the free end none (settled as it is), the walk from the free tip meets no
// corner, and the resolve decides by direction.
TEST_F(NoTolTest, BowTieStepByStep) {
  FtrVersion v(2300);
  MakeFace({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
  fr = FaceRef();
  AddLoop({{5, 0}, {4, 3}, {6, 3}});
  const int e = Split({5, 0}, {6, 2});
  const int slit = FaceAddEmptyLoop(t.get(), fr);
  NoTolMkSlit(t.get(), slit, e, 0, curves[0]);
  const JkNoTolEndItem atV{e, 0, 0}, tip{e, 1, 0};
  EXPECT_EQ(NoTolCollectCorners(t.get(), atV, 0, 1).size(), 2u);
  EXPECT_FALSE(NoTolConnectEnd(t.get(), loop0, atV));
  EXPECT_TRUE(NoTolConnectEnd(t.get(), loop0, tip));
  EXPECT_FALSE(NoTolTryEnd(t.get(), loop0, atV));
  std::vector<JkNoTolEndItem> pending{atV};
  NoTolPendingSweep(t.get(), loop0, &pending);
  ASSERT_EQ(pending.size(), 1u);
  NoTolResolveBest(t.get(), loop0, &pending);
  EXPECT_TRUE(pending.empty());
  EXPECT_EQ(Nexts(loop0), (std::vector<int>{5, 2, 3, 4, 0, 6, 1}));
}

struct Combo {
  bool agree;
  double c1, c2;
  double conf;
  int useSecond;
};

TEST(NoTolCombine, AgreeAndDisagree) {
  const Combo cases[] = {
      {true, 0.3, 0.5, 0.65, 1}, {true, 0.5, 0.3, 0.65, 0}, {true, 0.0, 0.0, 0.0, 1}, {false, 0.3, 0.5, 0.2, 1},
      {false, 0.7, 0.2, 0.5, 0}, {false, 0.4, 0.4, 0.0, 1}, {true, 1.0, 0.2, 1.0, 0},
  };
  for (const Combo& c : cases) {
    int second = -1;
    EXPECT_DOUBLE_EQ(NoTolCombine(c.agree, c.c1, c.c2, &second), c.conf);
    EXPECT_EQ(second, c.useSecond);
  }
}

// From 2300 (or 2200 with a split mode) degenerate split edges go first,
// each group in its old order; the builder's order follows.
TEST_F(NoTolTest, SplitOrderPutsDegenerateEdgesFirst) {
  MakeSquareHere();
  const int a = Split({0, 0}, {3, 4});
  const int d1 = Split({10, 0}, {7, 4});
  const int c = Split({10, 10}, {6, 6});
  const int d2 = Split({0, 10}, {2, 8});
  Ed(d1)->type = JK_EDG_DEGEN;
  Ed(d2)->type = JK_EDG_DEGEN;
  JsListObj* pairs = nullptr;
  ASSERT_EQ(JkListMk(2, 8, 10, 10, 0, &pairs), 0);
  for (int i = 0; i < 4; ++i) {
    const JkNoTolSplitPair p{edges[static_cast<size_t>(i)], i};
    ASSERT_EQ(JkListSet(pairs, i, &p), 0);
  }
  NoTolSplitOrder(t.get(), pairs);
  std::vector<int> got;
  for (int i = 0; i < 4; ++i) got.push_back(At<JkNoTolSplitPair>(pairs, i)->edge);
  EXPECT_EQ(got, (std::vector<int>{d1, d2, a, c}));
  EXPECT_EQ(At<JkNoTolSplitPair>(pairs, 0)->pos, 1);
  JkListDel(&pairs);
}

// The failures the builder catches: each is the library exception with the
// graph's file and its line, and the builder answers 1.
TEST_F(NoTolTest, FailuresThrowWithTheirLines) {
  FtrVersion v(2300);
  MakeSquareHere();
  const int e = Split({0, 0}, {3, 4});
  // No pre-edge can be made in a loop that does not exist.
  EXPECT_EQ(Thrown([&] { NoTolMkSlit(t.get(), 99, e, 0, curves[0]); }),
            (std::pair<std::string, int>{JK_FCGNT_FILE, JK_FCGNT_LINE_PE_MK0}));
  // An end item naming pre-images the edge does not have.
  const JkNoTolEndItem none{e, 0, 0};
  EXPECT_EQ(Thrown([&] { NoTolCollectCorners(t.get(), none, 0, 1); }),
            (std::pair<std::string, int>{"topo/inc/JkTopoHndl", 102}));
  ASSERT_EQ(Run(), 0);
  // The corner end now has one corner by the resolve's collection (the
  // slit tip is no corner): an unexpected single candidate.
  const std::vector<JsXRef2> imgs = Imgs(e);
  const JkNoTolEndItem free{e, 1, 0};
  std::vector<JkNoTolEndItem> pending{free};
  // At the free tip only the split edge's own pre-edges arrive.
  EXPECT_EQ(NoTolCollectCorners(t.get(), free, 0, 1).size(), 0u);
  EXPECT_EQ(NoTolCollectCorners(t.get(), free, 1, 1).size(), 1u);
  const JkNoTolEndItem corner{e, 0, 0};
  EXPECT_EQ(NoTolCollectCorners(t.get(), corner, 0, 0).size(), 1u);
  std::vector<JkNoTolEndItem> one{corner};
  EXPECT_EQ(Thrown([&] { NoTolResolveBest(t.get(), loop0, &one); }),
            (std::pair<std::string, int>{JK_FCGNT_FILE, JK_FCGNT_LINE_SINGLE}));
  (void)imgs;
  (void)pending;
}

// The walk around a vertex: a ring that never comes back to the split
// edge's tip outruns its loop (445); an end none of whose pre-edges arrives
// anywhere has no candidate (562); a corner the walk meets that the
// collection does not list (a DELETED pre-edge) is missing (645).
TEST_F(NoTolTest, TryEndFailuresThrowWithTheirLines) {
  struct Case {
    const char* name;
    int line;
  };
  const Case cases[] = {{"ring", JK_FCGNT_LINE_WALK},
                        {"no candidate", JK_FCGNT_LINE_NO_CAND},
                        {"missing corner", JK_FCGNT_LINE_CAND_MISSING}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FtrVersion v(2300);
    Fresh();
    MakeSquareHere();
    const int e = Split({0, 0}, {3, 4});
    ASSERT_EQ(Run(), 0);
    JkNoTolEndItem item{e, 1, 0};
    if (c.line == JK_FCGNT_LINE_WALK) {
      Pe(loop0, 3)->next = 0;
    } else if (c.line == JK_FCGNT_LINE_NO_CAND) {
      Pe(loop0, 4)->loop_dir = 0;
      Pe(loop0, 5)->loop_dir = 0;
    } else {
      item.end = 0;
      Pe(loop0, 3)->mod = JK_TT_DELETED;
    }
    EXPECT_EQ(Thrown([&] { NoTolTryEnd(t.get(), loop0, item); }), (std::pair<std::string, int>{JK_FCGNT_FILE, c.line}));
  }
}

// The tip of a dangling edge: the walk from it meets no corner, so the end
// stays pending (false) and nothing changes; the corner end, met by the
// walk once, is settled there.
TEST_F(NoTolTest, TryEndSettlesOnlyAUniqueCorner) {
  FtrVersion v(2300);
  MakeSquareHere();
  const int e = Split({0, 0}, {3, 4});
  ASSERT_EQ(Run(), 0);
  EXPECT_FALSE(NoTolTryEnd(t.get(), loop0, JkNoTolEndItem{e, 1, 0}));
  EXPECT_EQ(Nexts(loop0), (std::vector<int>{1, 2, 3, 4, 5, 0}));
  // The corner end again: pe3 arrives at (0, 0) and is met; splicing the
  // already spliced end exchanges the next fields back.
  EXPECT_TRUE(NoTolTryEnd(t.get(), loop0, JkNoTolEndItem{e, 0, 0}));
  EXPECT_EQ(Nexts(loop0), (std::vector<int>{1, 2, 3, 0, 5, 4}));
}

// The builder's order: from 2300, or 2200 with a split mode, the degenerate
// edge's slit is made first (its pre-edges merged into the square's loop
// first, at 4 and 5).
TEST_F(NoTolTest, BuilderOrderByVersionAndMode) {
  struct Case {
    int version, mode;
    bool degenFirst;
  };
  const Case cases[] = {{2300, 0, true}, {2200, 2, true}, {2200, 0, false}, {2100, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 10 + c.mode);
    FtrVersion v(c.version);
    Fresh();
    MakeSquareHere();
    const int a = Split({0, 0}, {3, 4});
    const int d = Split({10, 10}, {7, 6});
    Ed(d)->type = JK_EDG_DEGEN;
    ASSERT_EQ(Run(c.mode), 0);
    EXPECT_EQ(Imgs(c.degenFirst ? d : a)[0], (JsXRef2{loop0, 4}));
    EXPECT_EQ(Imgs(c.degenFirst ? a : d)[0], (JsXRef2{loop0, 6}));
  }
}

// Bad arguments answer 1 (logged) before anything changes; a split edge
// that does not exist is the handles' exception, caught: 1.
TEST_F(NoTolTest, BadInput) {
  FtrVersion v(2300);
  MakeSquareHere();
  Split({0, 0}, {10, 10});
  const int loops = JkTtCount(t->tbl_loop);
  JkErrTestClear();
  EXPECT_EQ(FaceConGraphNoTolBuild(nullptr, 0, &fr, 1, edges.data(), curves.data(), nullptr), 1);
  EXPECT_EQ(FaceConGraphNoTolBuild(t.get(), 0, nullptr, 1, edges.data(), curves.data(), nullptr), 1);
  EXPECT_EQ(FaceConGraphNoTolBuild(t.get(), 0, &fr, -1, edges.data(), curves.data(), nullptr), 1);
  EXPECT_EQ(FaceConGraphNoTolBuild(t.get(), 0, &fr, 1, nullptr, curves.data(), nullptr), 1);
  EXPECT_EQ(FaceConGraphNoTolBuild(t.get(), 0, &fr, 1, edges.data(), nullptr, nullptr), 1);
  JsNurbCurv* nullCurve[1] = {nullptr};
  EXPECT_EQ(FaceConGraphNoTolBuild(t.get(), 0, &fr, 1, edges.data(), nullCurve, nullptr), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 6);
  EXPECT_EQ(JkTtCount(t->tbl_loop), loops);
  EXPECT_EQ(Nexts(loop0), (std::vector<int>{1, 2, 3, 0}));
  const int missing[1] = {99};
  EXPECT_EQ(FaceConGraphNoTolBuild(t.get(), 0, &fr, 1, missing, curves.data(), nullptr), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_INTERNAL), 1);
  const JsXRef2 noFace{shell, 7};
  EXPECT_EQ(FaceConGraphNoTolBuild(t.get(), 0, &noFace, 1, edges.data(), curves.data(), nullptr), 1);
  // n = 0 inserts nothing.
  EXPECT_EQ(FaceConGraphNoTolBuild(t.get(), 0, &fr, 0, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(JkTtCount(t->tbl_loop), loops);
}

// A DELETED split edge is passed over; so is, with a split mode, a closed
// edge whose middle lies on its vertex (from 1910).
TEST_F(NoTolTest, PassedOverEdges) {
  FtrVersion v(2300);
  MakeSquareHere();
  const int e = Split({0, 0}, {10, 10});
  Ed(e)->mod = JK_TT_DELETED;
  const int loops = JkTtCount(t->tbl_loop);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(JkTtCount(t->tbl_loop), loops);
  EXPECT_EQ(Nexts(loop0), (std::vector<int>{1, 2, 3, 0}));
}

// An allocation failure is caught and answers 1; the slits and splices made
// before it stay, every loop of the face still a readable ring of next
// fields within its list, and nothing leaks.
TEST(NoTolWalk, AllocationFailuresAnswerOne) {
  struct Ctx {
    JsXRef2 face;
    int edges[2];
    JsNurbCurv* uv[2];  // made with the table, freed by the run
  };
  FtrVersion v(2300);
  FailWalk(
      "FaceConGraphNoTolBuild",
      [](JsApplTopTable* tt) {
        JkTopoGlobal(0, 0);
        Builder b(tt);
        Ctx c{};
        int face = -1, loop = -1, dir = 0;
        const int shell = b.SquareFace(10.0, &face, &loop);
        c.face = {shell, face};
        c.edges[0] = b.Edge(b.Vertex({0, 0, 0}), b.Vertex({5, 5, 0}), &dir);
        c.edges[1] = b.Edge(b.Vertex({5, 5, 0}), b.Vertex({10, 10, 0}), &dir);
        c.uv[0] = MakeLine2({0, 0}, {5, 5});
        c.uv[1] = MakeLine2({5, 5}, {10, 10});
        return c;
      },
      [](JsApplTopTable* tt, const Ctx& c) {
        JsNurbCurv* uv[2] = {c.uv[0], c.uv[1]};
        const int st = FaceConGraphNoTolBuild(tt, 0, &c.face, 2, c.edges, uv, nullptr);
        JkCrvFree(&uv[0]);
        JkCrvFree(&uv[1]);
        return st;
      },
      [](JsApplTopTable* tt, const Ctx&) {
        for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
          const JsLoop* lp = At<JsLoop>(tt->tbl_loop, l);
          if (lp->mod == JK_TT_DELETED) continue;
          for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
            const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
            if (pe->mod == JK_TT_DELETED) continue;
            EXPECT_GE(pe->next, 0);
            EXPECT_LT(pe->next, JkTtCount(lp->list_uvcv));
          }
        }
      },
      3);
}

// A closed split edge whose middle lies on its vertex (its vertex W = (5, 5)
// at both ends, its 3D curve through W at the middle of its range, its uv
// curve not marked closed) is passed over with a split mode from 1910;
// without a split mode, or below 1910, it gets its slit.
TEST_F(NoTolTest, CollapsedClosedEdgePassedOverWithASplitMode) {
  struct Case {
    int version, mode;
    bool passedOver;
  };
  const Case cases[] = {{2300, 1, true}, {1910, 2, true}, {2300, 0, false}, {1900, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 10 + c.mode);
    FtrVersion v(c.version);
    Fresh();
    MakeSquareHere();
    const int w = Vtx({5, 5});
    const int e = AppendEdge(t.get(), w, w, MakeLine3({4, 5, 0}, {6, 5, 0}), false);
    edges.push_back(e);
    curves.push_back(MakeLine2({4, 5}, {6, 5}));
    const int loops = JkTtCount(t->tbl_loop);
    EXPECT_EQ(Run(c.mode), 0);
    EXPECT_EQ(JkTtCount(t->tbl_loop), c.passedOver ? loops : loops + 1);
    EXPECT_EQ(JkTtCount(Ed(e)->list_img), c.passedOver ? 0 : 2);
  }
}

}  // namespace
