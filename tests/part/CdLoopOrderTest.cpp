// The place of a coedge in the stable order around its loop: the entity
// point order of older documents and the corner rule of newer ones, the
// coedges that are ranked, and the calls it needs.
#include "DbLogged.h"
#include "LoopFixture.h"
#include "core/JkGlobals.h"
#include "om/OmHandle.h"

namespace {

// Edges from 200 on border face 5; edges 300 and above have one coedge.
int ChkFace(int edge, int face) { return face == 5 && edge >= 200 ? 1 : 0; }
int OnePedge(int edge) { return edge >= 300 ? 1 : 0; }

class LoopOrderTest : public LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    saved_ = JgCdLoopOrderCalls;
    savedVersion_ = JgFtrVersion;
    savedMethod_ = JgLblMethod;
    JgCdLoopOrderCalls = JsCdLoopOrderCalls{CdLoopGetPedges, CdPedgeInqStart, CdLoopCmpEntPnt2, OnePedge, ChkFace};
    JgLblMethod = 8;
  }
  void TearDown() override {
    JgCdLoopOrderCalls = saved_;
    JgFtrVersion = savedVersion_;
    JgLblMethod = savedMethod_;
    LoopTest::TearDown();
  }
  // A loop over the given coedges in that ring order, with the box of the
  // unit square.
  int Ring(const std::vector<int>& coedges) {
    const int loop = Loop(coedges);
    const double box[4] = {0, 1, 0, 1};
    std::memcpy(Lp(loop)->box, box, sizeof(box));
    return loop;
  }
  int Position(int loop, int face, int pe) {
    int pos = -9;
    EXPECT_EQ(CdLoopPedgeOrder(loop, face, pe, &pos), 0);
    return pos;
  }
  JsCdLoopOrderCalls saved_{};
  int savedVersion_ = 0;
  uint8_t savedMethod_ = 0;
};

TEST_F(LoopOrderTest, OlderDocumentsSortTheStartPoints) {
  JgFtrVersion = 1700;
  const std::vector<int> sq = Square();  // starts (0,0), (1,0), (1,1), (0,1)
  const int loop = Ring(sq);
  // Keys u + v: 0, 1, 2, 1; the two keys of 1 are level, the smaller u first.
  struct Case {
    int pe;
    int position;
  };
  for (const Case c : {Case{sq[0], 1}, Case{sq[3], 2}, Case{sq[1], 3}, Case{sq[2], 4}, Case{99999, 5}}) {
    EXPECT_EQ(Position(loop, -1, c.pe), c.position) << c.pe;
  }
  EXPECT_DOUBLE_EQ(JgCdLoopOrderTol, 2e-6);
}

TEST_F(LoopOrderTest, NewerDocumentsCountFromTheCoedgeNearestTheCorner) {
  JgFtrVersion = 1710;
  const std::vector<int> sq = Square();
  // The ring starts at the second coedge: the corner's coedge is the last.
  const int loop = Ring({sq[1], sq[2], sq[3], sq[0]});
  struct Case {
    int pe;
    int position;
  };
  for (const Case c : {Case{sq[0], 1}, Case{sq[1], 2}, Case{sq[2], 3}, Case{sq[3], 4}, Case{99999, 2}}) {
    EXPECT_EQ(Position(loop, -1, c.pe), c.position) << c.pe;
  }
}

TEST_F(LoopOrderTest, LevelDistancesGoToTheSmallerSine) {
  JgFtrVersion = 2000;
  // Starts (0, 1) then (1, 0): both 1 from the corner (0, 0); (1, 0) has sine 0.
  const int b = Coedge(Line(0, 1, 1, 0));
  const int a = Coedge(Line(1, 0, 0, 1));
  const int loop = Ring({b, a});
  EXPECT_EQ(Position(loop, -1, a), 1);
  EXPECT_EQ(Position(loop, -1, b), 2);
}

TEST_F(LoopOrderTest, OnlyTheRankableCoedgesCount) {
  JgFtrVersion = 1700;
  JgLblMethod = 7;
  const std::vector<int> sq = Square();
  const int edges[4] = {300, 100, 301, 200};
  for (int k = 0; k < 4; ++k) Pe(sq[static_cast<size_t>(k)])->edge = edges[k];
  const int loop = Ring(sq);
  // Face -1, label method 7: the edges with one coedge (300 at (0,0), 301 at (1,1)).
  EXPECT_EQ(Position(loop, -1, sq[2]), 2);
  EXPECT_EQ(Position(loop, -1, sq[1]), 3);
  // Face 5: the edges 200 and up: 300, 301 and 200 (at (0,1), key 1).
  EXPECT_EQ(Position(loop, 5, sq[3]), 2);
  EXPECT_EQ(Position(loop, 5, sq[2]), 3);
  // Another face: none, so no place.
  EXPECT_EQ(Position(loop, 6, sq[0]), -1);
  // One rankable coedge gives no place either.
  for (int k = 0; k < 4; ++k) Pe(sq[static_cast<size_t>(k)])->edge = k == 0 ? 300 : 10;
  EXPECT_EQ(Position(loop, -1, sq[0]), -1);
}

TEST_F(LoopOrderTest, MissingCallsAndOtherClassesAreRefused) {
  const int loop = Ring(Square());
  struct Case {
    const char* what;
    JsCdLoopOrderCalls calls;
    uint8_t method;
    int face;
  };
  const Case cases[] = {
      {"no coedge list", {nullptr, CdPedgeInqStart, CdLoopCmpEntPnt2, OnePedge, ChkFace}, 8, -1},
      {"no start point", {CdLoopGetPedges, nullptr, CdLoopCmpEntPnt2, OnePedge, ChkFace}, 8, -1},
      {"no order", {CdLoopGetPedges, CdPedgeInqStart, nullptr, OnePedge, ChkFace}, 8, -1},
      {"no single-coedge test", {CdLoopGetPedges, CdPedgeInqStart, CdLoopCmpEntPnt2, nullptr, ChkFace}, 7, -1},
      {"no face test", {CdLoopGetPedges, CdPedgeInqStart, CdLoopCmpEntPnt2, OnePedge, nullptr}, 8, 5},
  };
  for (const Case& c : cases) {
    JkErrTestClear();
    JgCdLoopOrderCalls = c.calls;
    JgLblMethod = c.method;
    int pos = 7;
    EXPECT_EQ(CdLoopPedgeOrder(loop, c.face, 1, &pos), 1) << c.what;
    EXPECT_EQ(pos, -1) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1) << c.what;
  }
  JgCdLoopOrderCalls = JsCdLoopOrderCalls{CdLoopGetPedges, CdPedgeInqStart, CdLoopCmpEntPnt2, OnePedge, ChkFace};
  int pos = 7;
  EXPECT_EQ(CdLoopPedgeOrder(Line(0, 0, 1, 1), -1, 1, &pos), 1);
  EXPECT_EQ(pos, -1);
  // A loop record too short to read.
  {
    const int loop = Ring(Square());
    JsObjHandle h{loop, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    const int size = h.obj->size;
    h.obj->size = 4;
    JkErrTestClear();
    EXPECT_EQ(CdLoopPedgeOrder(loop, -1, 1, &pos), 1);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
    h.obj->size = size;
  }
  // A start point that cannot be had.
  const std::vector<int> sq = Square();
  Pe(sq[2])->geom = -1;
  JgLblMethod = 8;
  EXPECT_EQ(CdLoopPedgeOrder(Ring(sq), -1, sq[0], &pos), 1);
}

}  // namespace
