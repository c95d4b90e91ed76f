// The shading data of an edge's sides: the side of a face, and the blocks of
// a shaded-edge request placed by their faces.
#include <iterator>

#include "EdgeDispFixture.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawtable/CdDispTol.h"
#include "om/OmObj.h"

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
  // Makes side k's shading data valid data of face.
  void Own(const EdgeBody& b, int k, int face) {
    int shd = -1;
    ASSERT_EQ(CdShdDataAdd(face, 0, 1, 0, nullptr, &shd), 0);
    E(b.e)->shade[k] = shd;
  }
  // What side k's shading data hold: face, value A (the reversal mark),
  // the words after the header and the first of them.
  struct Made {
    int face, flag, count, word0;
    bool operator==(const Made&) const = default;
  };
  Made Side(const EdgeBody& b, int k) {
    const std::vector<int32_t> w = ShdWords(E(b.e)->shade[k]);
    if (w.size() < 7) return Made{-1, -1, -1, -1};
    return Made{w[1], w[5], static_cast<int>(w.size()) - 7, w.size() > 7 ? w[7] : -99};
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
      {-1, -1, 0, 1, 0, 1},                           // nothing held: first to 0, second to 1
      {-1, 1, 1, -1, 1, -1},                          // the first block of side 1's face stays in 1
      {-1, 1, 1, 0, 1, 0},                            // and the second takes side 0
      {0, -1, 0, 1, 0, 1},    {1, -1, 0, -1, 1, -1},  // side 0 holds another face: the first goes to 1
      {-1, 0, -1, 0, -1, 1},                          // the second block of side 1's face stays there
      {-1, -1, -1, 1, -1, 1}, {1, -1, -1, 1, -1, 0},  // the second block of side 0's face goes to 0
      {1, 0, 0, 1, 1, 0},                             // both exchanged
  };
  for (const Case& c : cases) {
    const EdgeBody b = Make();
    if (c.own0 >= 0) Own(b, 0, b.f[c.own0]);
    if (c.own1 >= 0) Own(b, 1, b.f[c.own1]);
    JsCdShEdgeReq req{};
    if (c.blk0 >= 0) req.block[0] = Block(b.f[c.blk0]);
    if (c.blk1 >= 0) req.block[1] = Block(b.f[c.blk1]);
    JsObjHandle h = H(b.e);
    ASSERT_EQ(CdEdgeShBuild(&h, &req), 0);
    ExpectConsumed(req);
    // Each block's side holds its face, four words from the stamp on.
    const int blk[2] = {c.blk0, c.blk1}, side[2] = {c.side0, c.side1};
    for (int k = 0; k < 2; ++k) {
      if (blk[k] < 0) continue;
      const Made m = Side(b, side[k]);
      EXPECT_EQ(m.face, b.f[blk[k]]) << c.own0 << c.own1 << " " << c.blk0 << c.blk1 << " block " << k;
      EXPECT_EQ(m.count, 4) << c.own0 << c.own1 << " " << c.blk0 << c.blk1 << " block " << k;
      EXPECT_EQ(m.word0, Stamp()) << c.own0 << c.own1 << " " << c.blk0 << c.blk1 << " block " << k;
      EXPECT_EQ(CdShdDataValidFace(E(b.e)->shade[side[k]]), b.f[blk[k]]);
    }
  }
}

TEST_F(EdgeShBuild, TheFaceWordIsReadBeforeTheStamp) {
  Install();
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->vports[pv->curVport].view.size = 300.0;  // scale 2: facet tolerance 0.625
  const EdgeBody b = Make();
  Own(b, 1, b.f[1]);
  const int held = E(b.e)->shade[1];
  JsCdShEdgeReq req{};
  req.block[0] = Block(b.f[1]);
  JsObjHandle h = H(b.e);
  ASSERT_EQ(CdEdgeShBuild(&h, &req), 0);
  EXPECT_EQ(E(b.e)->shade[1], held);
  EXPECT_EQ(Side(b, 1), (Made{b.f[1], 1, 4, 62500}));          // coedge 1 runs against the edge
  EXPECT_EQ(Head(E(b.e)->shade[0])->classId, kCdClsNullDisp);  // side 0 untouched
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
  EXPECT_EQ(Side(b, 0).flag, 0);
  EXPECT_EQ(Side(b, 1).flag, 1);
  Rec<JsCdPedge>(b.p[1])->loopDir = -1;
  req.block[0] = Block(b.f[1]);
  ASSERT_EQ(CdEdgeShBuild(&h, &req), 0);
  EXPECT_EQ(Side(b, 1).flag, 0);
}

TEST_F(EdgeShBuild, WithoutBlocksEachFaceGetsTwoEntries) {
  Install();
  struct Case {
    int coedges;
    int made;
  };
  for (const Case c : {Case{2, 2}, Case{1, 1}}) {
    const EdgeBody b = Make(c.coedges);
    JsCdShEdgeReq req{};
    JsObjHandle h = H(b.e);
    ASSERT_EQ(CdEdgeShBuild(&h, &req), 0);
    for (int k = 0; k < 2; ++k) {
      if (k >= c.made) {
        EXPECT_EQ(Head(E(b.e)->shade[k])->classId, kCdClsNullDisp);
        continue;
      }
      EXPECT_EQ(Side(b, k), (Made{b.f[k], 0, 2, 0})) << c.coedges << " " << k;
      EXPECT_EQ(Head(E(b.e)->shade[k])->classId, kCdClsShadeData);
    }
    ASSERT_EQ(CdEdgeShBuild(&h, nullptr), 0);  // no request at all: the same
    EXPECT_EQ(Side(b, 0), (Made{b.f[0], 0, 2, 0}));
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
  EXPECT_GE(E(b.e)->shade[0], 1);
  EXPECT_EQ(Head(E(b.e)->shade[0])->classId, kCdClsNullDisp);
  EXPECT_EQ(Head(E(b.e)->shade[1])->classId, kCdClsShadeData);
  EXPECT_EQ(Side(b, 1).face, b.f[1]);
}

TEST_F(EdgeShBuild, TheBlocksAreFreedOnEveryPath) {
  const EdgeBody b = Make();
  JsObjHandle h = H(b.e);
  // A block naming a face that is gone: its id cannot be read, the side
  // keeps its placeholder; a handle that is no edge: nothing made.
  const int gone = Face(Surface(9.0));
  JsObjHandle g = H(gone);
  ASSERT_EQ(OmDocObjDel(JgOm, JgOm->activeBin, &g), 0);
  struct Case {
    int face0;
    bool edge;
    int want;
    int side0;  // the class side 0 is left with
  };
  for (const Case c : {Case{gone, true, 1, kCdClsNullDisp}, Case{b.f[0], false, 0, kCdClsNullDisp},
                       Case{b.f[0], true, 0, kCdClsShadeData}}) {
    JsCdShEdgeReq req{};
    req.block[0] = Block(c.face0);
    req.block[1] = Block(b.f[1]);
    JsObjHandle target = c.edge ? h : H(b.f[0]);
    EXPECT_EQ(CdEdgeShBuild(&target, &req), c.want) << c.face0 << c.edge;
    ExpectConsumed(req);
    EXPECT_EQ(Head(E(b.e)->shade[0])->classId, c.side0) << c.face0 << c.edge;
  }
}

TEST_F(EdgeShBuild, AFailingAllocationStillFreesTheBlocks) {
  Install();
  // Each failing allocation ends the build with 1; every side is left
  // without an object, with a null placeholder or with whole shading data
  // of its block's face, never with part of a record.
  bool done = false;
  for (long n = 1; n <= 200 && !done; ++n) {
    const EdgeBody b = Make();
    E(b.e)->shade[0] = E(b.e)->shade[1] = -1;  // the placeholders to be made
    JsCdShEdgeReq req{};
    req.block[0] = Block(b.f[0]);
    req.block[1] = Block(b.f[1]);
    JsObjHandle h = H(b.e);
    JkMemTestFailAt(n);
    const int st = CdEdgeShBuild(&h, &req);
    JkMemTestFailAt(0);
    ExpectConsumed(req);
    if (st == 0) {
      EXPECT_EQ(Side(b, 0), (Made{b.f[0], 0, 4, Stamp()}));
      EXPECT_EQ(Side(b, 1), (Made{b.f[1], 1, 4, Stamp()}));
      done = true;
      break;
    }
    EXPECT_EQ(st, 1) << n;
    for (int k = 0; k < 2; ++k) {
      const int shd = E(b.e)->shade[k];
      if (shd == -1) continue;
      ASSERT_NE(Head(shd), nullptr) << n << " " << k;
      const int cls = Head(shd)->classId;
      if (cls == kCdClsNullDisp) continue;
      EXPECT_EQ(cls, kCdClsShadeData) << n << " " << k;
      EXPECT_EQ(Side(b, k), (Made{b.f[k], k, 4, Stamp()})) << n << " " << k;
    }
  }
  EXPECT_TRUE(done);
}

TEST_F(EdgeShBuild, TheSideOfAFaceIsMadeWhenMissing) {
  Install();
  const EdgeBody b = Make();
  JsObjHandle h = H(b.e);
  const int shd1 = CdEdgeShdData(&h, b.f[1]);
  EXPECT_EQ(shd1, E(b.e)->shade[1]);
  EXPECT_EQ(Side(b, 1), (Made{b.f[1], 0, 2, 0}));
  EXPECT_EQ(Head(E(b.e)->shade[0])->classId, kCdClsNullDisp);
  EXPECT_EQ(CdEdgeShdData(&h, b.f[1]), shd1);  // found: nothing made
  EXPECT_EQ(Head(E(b.e)->shade[0])->classId, kCdClsNullDisp);
  EXPECT_EQ(CdEdgeShdData(&h, -1), E(b.e)->shade[0]);  // the first face
  EXPECT_EQ(Side(b, 0).face, b.f[0]);
  const int other = Face(Surface(9.0));
  EXPECT_EQ(CdEdgeShdData(&h, other), -1);
  JsObjHandle face = H(b.f[0]);
  EXPECT_EQ(CdEdgeShdData(&face, -1), -1);
}

TEST_F(EdgeShBuild, DataOfAChangedFaceAreMadeAgain) {
  Install();
  const EdgeBody b = Make();
  JsObjHandle h = H(b.e);
  const int shd = CdEdgeShdData(&h, b.f[0]);
  ASSERT_EQ(CdShdDataValidFace(shd), b.f[0]);
  Head(b.f[0])->uid = JsUid{4, 5, 6};
  EXPECT_EQ(CdShdDataValidFace(shd), -1);
  EXPECT_EQ(CdEdgeShdData(&h, b.f[0]), shd);  // the same object, made anew
  EXPECT_EQ(CdShdDataValidFace(shd), b.f[0]);
  EXPECT_EQ(ShdWords(shd)[4], 6);
}

}  // namespace
