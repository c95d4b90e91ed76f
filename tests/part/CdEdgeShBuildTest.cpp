// The shading data of an edge's sides: the side of a face, and the blocks of
// a shaded-edge request placed by their faces.
#include <iterator>

#include "EdgeDispFixture.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawtable/CdDispTol.h"

namespace {

class EdgeShBuild : public EdgeDispTest {
 protected:
  // A block of n words naming face.
  static JsCdShBlock Block(int face, int n = 4) {
    JsCdShBlock b{};
    EXPECT_EQ(JkMemAlloc(sizeof(int32_t) * static_cast<size_t>(n), &b.data), 0);
    for (int k = 0; k < n; ++k) b.data[k] = k;
    b.data[0] = face;
    b.count = n;
    return b;
  }
  static void ExpectConsumed(const JsCdShEdgeReq& req) {
    for (const JsCdShBlock& b : req.block) {
      EXPECT_EQ(b.count, 0);
      EXPECT_EQ(b.data, nullptr);
    }
  }
  // Makes side k's shading data a class-151 object of face.
  void Own(const EdgeBody& b, int k, int face) {
    int32_t words[4] = {};
    E(b.e)->shade[k] = Add(kCdClsShadeData, 0, words, sizeof(words));
    seen.shdFace[E(b.e)->shade[k]] = face;
  }
  static int Stamp() { return static_cast<int>(CdTolFctDsp() * 100000.0); }
};

TEST_F(EdgeShBuild, ABlockGoesToTheSideHoldingItsFace) {
  Install();
  // face index per side already held (-1 none, 0 face 0, 1 face 1),
  // the blocks' faces (-1 none), and the sides they go to.
  struct Case {
    int own0, own1;
    int blk0, blk1;
    int side0, side1;
  };
  const Case cases[] = {
      {-1, -1, 0, 1, 0, 1},   // nothing held: first to 0, second to 1
      {-1, 1, 1, -1, 1, -1},  // the first block of side 1's face stays in 1
      {-1, 1, 1, 0, 1, 0},    // and the second takes side 0
      {0, -1, 0, 1, 0, 1},
      {1, -1, 0, -1, 1, -1},  // side 0 holds another face: the first goes to 1
      {-1, 0, -1, 0, -1, 1},  // the second block of side 1's face stays there
      {-1, -1, -1, 1, -1, 1},
      {1, -1, -1, 1, -1, 0},  // the second block of side 0's face goes to 0
      {1, 0, 0, 1, 1, 0},     // both exchanged
  };
  for (const Case& c : cases) {
    const EdgeBody b = Make();
    if (c.own0 >= 0) Own(b, 0, b.f[c.own0]);
    if (c.own1 >= 0) Own(b, 1, b.f[c.own1]);
    seen.created.clear();
    JsCdShEdgeReq req{};
    if (c.blk0 >= 0) req.block[0] = Block(b.f[c.blk0]);
    if (c.blk1 >= 0) req.block[1] = Block(b.f[c.blk1]);
    JsObjHandle h = H(b.e);
    ASSERT_EQ(CdEdgeShBuild(&h, &req), 0);
    ExpectConsumed(req);
    std::vector<int> wantShd, wantFace;
    if (c.blk0 >= 0) {
      wantShd.push_back(E(b.e)->shade[c.side0]);
      wantFace.push_back(b.f[c.blk0]);
    }
    if (c.blk1 >= 0) {
      wantShd.push_back(E(b.e)->shade[c.side1]);
      wantFace.push_back(b.f[c.blk1]);
    }
    std::vector<int> gotShd, gotFace;
    for (const auto& m : seen.created) {
      gotShd.push_back(m.shd);
      gotFace.push_back(m.face);
      EXPECT_EQ(m.word0, Stamp());
      EXPECT_EQ(m.entries, 4);
    }
    EXPECT_EQ(gotShd, wantShd) << c.own0 << c.own1 << " " << c.blk0 << c.blk1;
    EXPECT_EQ(gotFace, wantFace) << c.own0 << c.own1 << " " << c.blk0 << c.blk1;
  }
}

TEST_F(EdgeShBuild, TheFaceWordIsReadBeforeTheStamp) {
  Install();
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->vports[pv->curVport].view.size = 300.0;  // scale 2: facet tolerance 0.625
  const EdgeBody b = Make();
  Own(b, 1, b.f[1]);
  JsCdShEdgeReq req{};
  req.block[0] = Block(b.f[1]);
  JsObjHandle h = H(b.e);
  ASSERT_EQ(CdEdgeShBuild(&h, &req), 0);
  ASSERT_EQ(seen.created.size(), 1u);
  EXPECT_EQ(seen.created[0].shd, E(b.e)->shade[1]);
  EXPECT_EQ(seen.created[0].face, b.f[1]);
  EXPECT_EQ(seen.created[0].word0, 62500);
}

TEST_F(EdgeShBuild, ABlockAgainstItsLoopIsMarkedReversed) {
  Install();
  // Coedge 0 runs with the edge, coedge 1 against it; both loop directions +1.
  const EdgeBody b = Make();
  JsCdShEdgeReq req{};
  req.block[0] = Block(b.f[0]);
  req.block[1] = Block(b.f[1]);
  JsObjHandle h = H(b.e);
  ASSERT_EQ(CdEdgeShBuild(&h, &req), 0);
  ASSERT_EQ(seen.created.size(), 2u);
  EXPECT_EQ(seen.created[0].reversed, 0);
  EXPECT_EQ(seen.created[1].reversed, 1);
  Rec<JsCdPedge>(b.p[1])->loopDir = -1;
  seen.created.clear();
  req.block[0] = Block(b.f[1]);
  ASSERT_EQ(CdEdgeShBuild(&h, &req), 0);
  ASSERT_EQ(seen.created.size(), 1u);
  EXPECT_EQ(seen.created[0].reversed, 0);
}

TEST_F(EdgeShBuild, WithoutBlocksEachFaceGetsTwoEntries) {
  Install();
  struct Case {
    int coedges;
    size_t made;
  };
  for (const Case c : {Case{2, 2}, Case{1, 1}}) {
    const EdgeBody b = Make(c.coedges);
    seen.created.clear();
    JsCdShEdgeReq req{};
    JsObjHandle h = H(b.e);
    ASSERT_EQ(CdEdgeShBuild(&h, &req), 0);
    ASSERT_EQ(seen.created.size(), c.made);
    for (size_t k = 0; k < c.made; ++k) {
      EXPECT_EQ(seen.created[k].shd, E(b.e)->shade[k]);
      EXPECT_EQ(seen.created[k].face, b.f[k]);
      EXPECT_EQ(seen.created[k].entries, 2);
      EXPECT_EQ(Head(E(b.e)->shade[k])->classId, kCdClsShadeData);
    }
    ASSERT_EQ(CdEdgeShBuild(&h, nullptr), 0);  // no request at all: the same
  }
}

TEST_F(EdgeShBuild, MissingPlaceholdersAreMadeFirst) {
  Install();
  const EdgeBody b = Make();
  E(b.e)->shade[0] = -1;
  E(b.e)->shade[1] = 0;
  JsCdShEdgeReq req{};
  req.block[1] = Block(b.f[1]);
  JsObjHandle h = H(b.e);
  ASSERT_EQ(CdEdgeShBuild(&h, &req), 0);
  ASSERT_EQ(seen.created.size(), 1u);
  EXPECT_GE(E(b.e)->shade[0], 1);
  EXPECT_EQ(Head(E(b.e)->shade[0])->classId, kCdClsNullDisp);
  EXPECT_EQ(seen.created[0].shd, E(b.e)->shade[1]);
  EXPECT_EQ(Head(E(b.e)->shade[1])->classId, kCdClsShadeData);
}

TEST_F(EdgeShBuild, TheBlocksAreFreedOnEveryPath) {
  const EdgeBody b = Make();
  JsObjHandle h = H(b.e);
  struct Case {
    bool install;
    int createStatus;
    bool edge;
    int want;
  };
  for (const Case c : {Case{false, 0, true, 1}, Case{true, 5, true, 5}, Case{true, 0, false, 0}}) {
    JgCdEdgeDispCalls = JsCdEdgeDispCalls{};
    if (c.install) Install();
    seen.createStatus = c.createStatus;
    JsCdShEdgeReq req{};
    req.block[0] = Block(b.f[0]);
    req.block[1] = Block(b.f[1]);
    JsObjHandle target = c.edge ? h : H(b.f[0]);
    JkErrTestClear();
    EXPECT_EQ(CdEdgeShBuild(&target, &req), c.want) << c.install << c.createStatus << c.edge;
    ExpectConsumed(req);
    EXPECT_EQ(DbLoggedCount(kDbErrNoService), c.install ? 0 : 1);
  }
}

TEST_F(EdgeShBuild, AFailingAllocationStillFreesTheBlocks) {
  Install();
  // What each failing allocation leaves on the two sides (0: no object yet,
  // else the class of the side's object) and the shading data handed to the
  // display. The edge's touch fails first, then each side's placeholder;
  // once both stand, side 0 gets its shading data and side 1 keeps its
  // placeholder until the last step.
  const struct {
    int side[2];
    size_t created;
  } want[] = {
      {{0, 0}, 0},
      {{kCdClsNullDisp, 0}, 0},
      {{kCdClsNullDisp, kCdClsNullDisp}, 0},
      {{kCdClsNullDisp, kCdClsNullDisp}, 0},
      {{kCdClsShadeData, kCdClsNullDisp}, 1},
      {{kCdClsShadeData, kCdClsNullDisp}, 1},
  };
  const long steps = static_cast<long>(std::size(want));
  for (long n = 1; n <= steps + 1; ++n) {
    const EdgeBody b = Make();
    E(b.e)->shade[0] = E(b.e)->shade[1] = -1;  // the placeholders to be made
    seen.created.clear();
    JsCdShEdgeReq req{};
    req.block[0] = Block(b.f[0]);
    req.block[1] = Block(b.f[1]);
    JsObjHandle h = H(b.e);
    JkMemTestFailAt(n);
    const int st = CdEdgeShBuild(&h, &req);
    JkMemTestFailAt(0);
    ExpectConsumed(req);
    if (n > steps) {
      ASSERT_EQ(st, 0);
      EXPECT_EQ(Head(E(b.e)->shade[0])->classId, kCdClsShadeData);
      EXPECT_EQ(Head(E(b.e)->shade[1])->classId, kCdClsShadeData);
      break;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(seen.created.size(), want[n - 1].created) << n;
    for (int k = 0; k < 2; ++k) {
      const int shd = E(b.e)->shade[k];
      if (want[n - 1].side[k] == 0) {
        EXPECT_EQ(shd, -1) << n << " " << k;
        continue;
      }
      ASSERT_NE(Head(shd), nullptr) << n << " " << k;
      EXPECT_EQ(Head(shd)->classId, want[n - 1].side[k]) << n << " " << k;
    }
  }
}

TEST_F(EdgeShBuild, TheSideOfAFaceIsMadeWhenMissing) {
  Install();
  const EdgeBody b = Make();
  JsObjHandle h = H(b.e);
  const int shd1 = CdEdgeShdData(&h, b.f[1]);
  EXPECT_EQ(shd1, E(b.e)->shade[1]);
  ASSERT_EQ(seen.created.size(), 1u);
  EXPECT_EQ(seen.created[0].face, b.f[1]);
  EXPECT_EQ(seen.created[0].entries, 2);
  EXPECT_EQ(CdEdgeShdData(&h, b.f[1]), shd1);  // found: nothing made
  EXPECT_EQ(seen.created.size(), 1u);
  EXPECT_EQ(CdEdgeShdData(&h, -1), E(b.e)->shade[0]);  // the first face
  EXPECT_EQ(seen.created.size(), 2u);
  const int other = Face(Surface(9.0));
  EXPECT_EQ(CdEdgeShdData(&h, other), -1);
  EXPECT_EQ(seen.created.size(), 2u);
  JsObjHandle face = H(b.f[0]);
  EXPECT_EQ(CdEdgeShdData(&face, -1), -1);
}

TEST_F(EdgeShBuild, AFailingCreationGivesNoSide) {
  Install();
  seen.createStatus = 3;
  const EdgeBody b = Make();
  JsObjHandle h = H(b.e);
  EXPECT_EQ(CdEdgeShdData(&h, b.f[0]), -1);
}

}  // namespace
