// Loop rebuilding after a face split, both methods: walks cut into loops,
// old loops reused, dangling chains and seam spikes dropped, islands placed,
// the breakdowns that fail, and what an allocation failure leaves.
#include <gtest/gtest.h>

#include <vector>

#include "SplitFaceFixture.h"
#include "split/FaceConGraphNoTol.h"
#include "split/FaceRebuildLps.h"
#include "split/FaceRebuildLpsInt.h"
#include "table/FailWalk.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

using namespace splittest;

namespace {

class RebuildTest : public SplitFaceTest {
 protected:
  void TearDown() override {
    JkListDel(&out);
    SplitFaceTest::TearDown();
  }
  void Insert() {
    const JsXRef2 fr = FaceRef();
    ASSERT_EQ(
        FaceConGraphNoTolBuild(t.get(), 0, &fr, static_cast<int>(edges.size()), edges.data(), curves.data(), nullptr),
        0);
  }
  int RunII() {
    if (!out) {
      EXPECT_EQ(JkListMk(2, 4, 20, 20, 0, &out), 0);
    }
    const JsXRef2 fr = FaceRef();
    return FaceRebuildLpsII(t.get(), &fr, out);
  }
  int RunOld(int firstLoop, double tol = 1e-6) {
    if (!out) {
      EXPECT_EQ(JkListMk(2, 4, 20, 20, 0, &out), 0);
    }
    const JsXRef2 fr = FaceRef();
    return FaceRebuildLps(t.get(), &fr, firstLoop, tol, out);
  }
  // The live pre-edges of a loop.
  int Live(int l) {
    int n = 0;
    for (int i = 0; i < JkTtCount(Lp(l)->list_uvcv); ++i) n += Pe(l, i)->mod != JK_TT_DELETED;
    return n;
  }
  // A new empty table for the next case of a table of cases.
  void Fresh() {
    JkListDel(&out);
    SplitFaceTest::Fresh();
  }
  JsListObj* out = nullptr;
};

// A face whose split edges close no region: the newer method moves the one
// walk into a new loop, the older one keeps the old loop.
TEST_F(RebuildTest, NoRegionClosedGivesOneOuterLoop) {
  FtrVersion v(2300);
  MakeSquare();
  const int n = JkTtCount(t->tbl_loop);
  ASSERT_EQ(RunII(), 0);
  EXPECT_EQ(Ints(out), (std::vector<int>{n}));
  EXPECT_EQ(Live(n), 4);
  EXPECT_EQ(Lp(loop0)->mod, JK_TT_DELETED);
}

TEST_F(RebuildTest, NoRegionClosedReusesTheOldLoop) {
  FtrVersion v(2300);
  MakeSquare();
  const int n = JkTtCount(t->tbl_loop);
  ASSERT_EQ(RunOld(loop0), 0);
  EXPECT_EQ(Ints(out), (std::vector<int>{loop0}));
  EXPECT_EQ(JkTtCount(t->tbl_loop), n);
  EXPECT_EQ(Lp(loop0)->lp_nxt, -1);
  EXPECT_EQ(Lp(loop0)->lp_in, -1);
}

// The diagonal: two triangles, each a new loop of three pre-edges. The
// older method lists the later peripheral loop first (it heads the tree).
struct MethodCase {
  const char* name;
  bool older;
  std::vector<int> order;  // offsets from the first new loop
};

TEST_F(RebuildTest, DiagonalGivesTwoTriangles) {
  const MethodCase cases[] = {{"newer", false, {0, 1}}, {"older", true, {1, 0}}};
  for (const MethodCase& c : cases) {
    SCOPED_TRACE(c.name);
    FtrVersion v(2300);
    Fresh();
    MakeSquare();
    Split({0, 0}, {10, 10});
    Insert();
    const int n = JkTtCount(t->tbl_loop);
    ASSERT_EQ(c.older ? RunOld(loop0) : RunII(), 0);
    std::vector<int> want;
    for (int k : c.order) want.push_back(n + k);
    EXPECT_EQ(Ints(out), want);
    for (int l : want) {
      EXPECT_EQ(Live(l), 3);
      EXPECT_EQ(Lp(l)->lp_nxt, -1);
      EXPECT_EQ(Lp(l)->lp_in, -1);
      EXPECT_EQ(Lp(l)->face_indx, FaceRef());
    }
    EXPECT_EQ(Lp(loop0)->mod, JK_TT_DELETED);
  }
}

// An island of split curves: a circle inside the square. Older method: the
// square's walk keeps its loop and heads the tree; the circle's clockwise
// walk becomes the square's hole and its counter-clockwise walk an outer
// loop of its own.
TEST_F(RebuildTest, IslandOlderMethod) {
  // Each hole test of the older method: JkLoopIsInner from 2300, the older
  // loop direction from 2110, the point beyond the box corner below.
  for (int version : {2300, 2110, 2000}) {
    SCOPED_TRACE(version);
    FtrVersion v(version);
    Fresh();
    MakeSquare();
    const int e = SplitCircle(5, 5, 2);
    Insert();
    const int n = JkTtCount(t->tbl_loop);
    ASSERT_EQ(RunOld(loop0), 0);
    // The walks in scan order: the slit's two cycles (new loops n, n + 1),
    // then the square's (reused).
    EXPECT_EQ(Ints(out), (std::vector<int>{loop0, n}));
    EXPECT_EQ(Lp(loop0)->lp_in, n + 1);
    EXPECT_EQ(Lp(n + 1)->lp_nxt, -1);
    EXPECT_EQ(Lp(n + 1)->lp_in, -1);
    EXPECT_EQ(Lp(n)->lp_in, -1);
    EXPECT_EQ(Pe(n, 0)->loop_dir, 1);
    EXPECT_EQ(Pe(n + 1, 0)->loop_dir, -1);
    EXPECT_EQ(Imgs(e), (std::vector<JsXRef2>{{n, 0}, {n + 1, 0}}));
  }
}

// A face that had no loop gets a circle: the older method's tree is headed
// by the circle's hole. The hole is deleted and its island listed; with
// open loops allowed (JgTopoOpenLoops, from 2000) the head's chain is
// deleted and nothing is listed.
TEST_F(RebuildTest, TreeHeadedByAHole) {
  for (int open : {0, 1}) {
    SCOPED_TRACE(open);
    FtrVersion v(2300);
    const int saved = JgTopoOpenLoops;
    JgTopoOpenLoops = open;
    Fresh();
    MakeSquare();
    Fc()->lp_indx = -1;
    Lp(loop0)->mod = JK_TT_DELETED;
    SplitCircle(5, 5, 2);
    Insert();
    const int n = JkTtCount(t->tbl_loop);
    const int st = RunOld(-1);
    JgTopoOpenLoops = saved;
    ASSERT_EQ(st, 0);
    EXPECT_EQ(Ints(out), open ? std::vector<int>{} : std::vector<int>{n});
    EXPECT_EQ(Lp(n + 1)->mod, JK_TT_DELETED);
    EXPECT_EQ(Lp(n + 1)->lp_in, -1);
    EXPECT_EQ(Lp(n)->mod, JK_TT_ADDED);
  }
}

// The newer method: the circle's walks become an outer loop and a hole, the
// square's walk a new outer loop; the hole goes under the square (the
// circle's outer loop shares its edge and is passed over), the circle's
// outer loop is not inside the square's and comes first.
TEST_F(RebuildTest, IslandNewerMethod) {
  FtrVersion v(2300);
  MakeSquare();
  SplitCircle(5, 5, 2);
  Insert();
  const int n = JkTtCount(t->tbl_loop);
  ASSERT_EQ(RunII(), 0);
  EXPECT_EQ(Ints(out), (std::vector<int>{n, n + 2}));
  EXPECT_EQ(Lp(n + 2)->lp_in, n + 1);
  EXPECT_EQ(Lp(n)->lp_in, -1);
}

// A dangling split edge whose slit was opened (next -1 at its tip): an open
// chain, deleted by the newer method with its edge and loop.
TEST_F(RebuildTest, OpenDanglingChainDeleted) {
  FtrVersion v(2300);
  MakeSquare();
  const int e = Split({3, 3}, {6, 6});
  Insert();
  const JsXRef2 own = Imgs(e)[0];
  Pe(own.a, own.b)->next = -1;
  const int n = JkTtCount(t->tbl_loop);
  ASSERT_EQ(RunII(), 0);
  EXPECT_EQ(Ints(out), (std::vector<int>{n}));
  EXPECT_EQ(Pe(own.a, 0)->mod, JK_TT_DELETED);
  EXPECT_EQ(Pe(own.a, 1)->mod, JK_TT_DELETED);
  EXPECT_EQ(Lp(own.a)->mod, JK_TT_DELETED);
  EXPECT_EQ(Ed(e)->mod, JK_TT_DELETED);
}

// A slit of a seam edge runs up the seam and straight back: a seam spike,
// deleted by the newer method with its edge. Of another type the same slit
// is a closed walk like any other and its loop stays (a hole of the square).
TEST_F(RebuildTest, SeamSpikeDeleted) {
  const struct {
    int type;
    int edgeMod;
  } cases[] = {{JK_EDG_SEAM, JK_TT_DELETED}, {JK_EDG_STD, JK_TT_ADDED}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    FtrVersion v(2300);
    Fresh();
    MakeSquare();
    const int e = Split({3, 3}, {6, 6});
    Insert();
    Ed(e)->type = c.type;
    const int n = JkTtCount(t->tbl_loop);
    ASSERT_EQ(RunII(), 0);
    EXPECT_EQ(Ints(out), (std::vector<int>{c.type == JK_EDG_SEAM ? n : n + 1}));
    EXPECT_EQ(Ed(e)->mod, c.edgeMod);
  }
}

// The older method drops a lone ADDED pre-edge of an open chain from 1900
// on; its loop goes once it is empty. Below 1900 both stay, each an open
// loop of its own: the first of the group is the hole (an open loop holds
// the point beyond its box), the other hangs in it, and flattening lists it
// as an outer loop after the square.
TEST_F(RebuildTest, OlderMethodDropsLoneAddedPreEdge) {
  const struct {
    int version;
    int listed;
    int slitMod;
  } cases[] = {{1900, 1, JK_TT_DELETED}, {1890, 2, JK_TT_DELETED}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    FtrVersion v(c.version);
    Fresh();
    MakeSquare();
    const int e = Split({3, 3}, {6, 6});
    Insert();
    const std::vector<JsXRef2> own = Imgs(e);
    Pe(own[0].a, own[0].b)->next = -1;
    Pe(own[1].a, own[1].b)->next = -1;
    ASSERT_EQ(RunOld(loop0), 0);
    EXPECT_EQ(out->count, c.listed);
    EXPECT_EQ(Lp(own[0].a)->mod, c.slitMod);
  }
}

// Breakdowns: a walk into a DELETED pre-edge fails the newer method, and
// opens the chain there in the older one (from 1900); a next structure that
// never comes back fails both after twice the table's edges.
TEST_F(RebuildTest, DeletedPreEdgeReached) {
  FtrVersion v(2300);
  MakeSquare();
  Pe(loop0, 2)->mod = JK_TT_DELETED;
  EXPECT_EQ(RunII(), 1);
  EXPECT_EQ(out->count, 0);
  ASSERT_EQ(RunOld(loop0), 0);
  EXPECT_EQ(Pe(loop0, 1)->next, -1);
  EXPECT_EQ(out->count, 1);
}

TEST_F(RebuildTest, WalkThatNeverEndsFails) {
  FtrVersion v(2300);
  MakeSquare();
  Pe(loop0, 3)->next = 1;
  EXPECT_EQ(RunII(), 1);
  EXPECT_EQ(RunOld(loop0), 1);
  EXPECT_EQ(out->count, 0);
}

TEST_F(RebuildTest, BadInput) {
  MakeSquare();
  ASSERT_EQ(JkListMk(2, 4, 20, 20, 0, &out), 0);
  JsListObj* refs = nullptr;
  AppendRef(refs, {0, 0});
  const JsXRef2 fr = FaceRef();
  JkErrTestClear();
  EXPECT_EQ(FaceRebuildLpsII(nullptr, &fr, out), 1);
  EXPECT_EQ(FaceRebuildLpsII(t.get(), nullptr, out), 1);
  EXPECT_EQ(FaceRebuildLpsII(t.get(), &fr, nullptr), 1);
  EXPECT_EQ(FaceRebuildLpsII(t.get(), &fr, refs), 1);
  EXPECT_EQ(FaceRebuildLps(nullptr, &fr, loop0, 1e-6, out), 1);
  EXPECT_EQ(FaceRebuildLps(t.get(), &fr, loop0, 1e-6, refs), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 6);
  const JsXRef2 noFace{shell, 5};
  EXPECT_NE(FaceRebuildLpsII(t.get(), &noFace, out), 0);
  EXPECT_EQ(out->count, 0);
  EXPECT_EQ(Lp(loop0)->mod, JK_TT_ADDED);
  JkListDel(&refs);
}

// The loop tree's insertion: a lone level loop takes the loop; among
// several, a loop of closed curves holding it; none with no fallback
// answers JK_FRL_NOT_PLACED and changes nothing.
TEST_F(RebuildTest, LoopTreeInsertChoosesItsReceiver) {
  FtrVersion v(2300);
  MakeSquare();
  const int c1 = SplitCircle(3, 3, 1), c2 = SplitCircle(7, 7, 1);
  Insert();
  ASSERT_EQ(RunII(), 0);
  // out: the two circles' outer loops and the square's; the circles' holes
  // under the square.
  const std::vector<int> outer = Ints(out);
  ASSERT_EQ(outer.size(), 3u);
  const int sq = outer[2], in1 = outer[0], in2 = outer[1];
  (void)c1;
  (void)c2;
  // Level {in1, in2} of closed curves; a probe loop made of the square's
  // copy is held by neither, and nothing is changed.
  At<JsLoop>(t->tbl_loop, in1)->lp_nxt = in2;
  EXPECT_EQ(LoopTreeInsert(t.get(), in1, sq, 1e-6), JK_FRL_NOT_PLACED);
  EXPECT_EQ(Lp(in1)->lp_in, -1);
  EXPECT_EQ(Lp(in2)->lp_in, -1);
  // A lone level loop takes it as its first nested loop.
  At<JsLoop>(t->tbl_loop, in1)->lp_nxt = -1;
  ASSERT_EQ(LoopTreeInsert(t.get(), in1, in2, 1e-6), 0);
  EXPECT_EQ(Lp(in1)->lp_in, in2);
  EXPECT_EQ(Lp(in2)->lp_nxt, -1);
}

// What an allocation failure leaves: the out list as it was (the loops
// already made or deleted stay), nothing leaked.
int gOutCount = -1;
TEST(RebuildWalk, AllocationFailuresKeepTheOutList) {
  struct Ctx {
    JsXRef2 face;
    int loop0;
  };
  for (bool older : {false, true}) {
    SCOPED_TRACE(older ? "older" : "newer");
    FtrVersion v(2300);
    FailWalk(
        older ? "FaceRebuildLps" : "FaceRebuildLpsII",
        [](JsApplTopTable* tt) {
          JkTopoGlobal(0, 0);
          Builder b(tt);
          Ctx c{};
          int face = -1;
          const int shell = b.SquareFace(10.0, &face, &c.loop0);
          c.face = {shell, face};
          int dir = 0;
          int e = b.Edge(b.Vertex({0, 0, 0}), b.Vertex({10, 10, 0}), &dir);
          JsNurbCurv* uv = MakeLine2({0, 0}, {10, 10});
          EXPECT_EQ(FaceConGraphNoTolBuild(tt, 0, &c.face, 1, &e, &uv, nullptr), 0);
          JkCrvFree(&uv);
          return c;
        },
        [older](JsApplTopTable* tt, const Ctx& c) {
          gOutCount = 0;
          JsListObj* o = nullptr;
          if (int st = JkListMk(2, 4, 20, 20, 0, &o)) return st;
          const int st = older ? FaceRebuildLps(tt, &c.face, c.loop0, 1e-6, o) : FaceRebuildLpsII(tt, &c.face, o);
          gOutCount = o->count;
          JkListDel(&o);
          return st;
        },
        [](JsApplTopTable*, const Ctx&) { EXPECT_EQ(gOutCount, 0); });
  }
}

}  // namespace
