// The mesh block's draw, pick and closest-point pick: messages passed to
// the members, a blanked block skipped, the record's callback on a hit,
// and the answer nearest in depth across vertex objects with its entity
// number.
#include <gtest/gtest.h>

#include <vector>

#include "MeshBlockFixture.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"

namespace {

// A member class whose draw and pick are counted; its pick hits.
constexpr int kMemberClass = 499;
std::vector<int> gSeen;
int Seen(JsObjHandle* h, JsObjMsg* m) {
  gSeen.push_back(static_cast<int>(m->method) * 1000 + h->idx);
  return m->method == kOmMethodPick ? 99999 : 0;
}
int gCalled = 0;
int Callback(JsObjHandle* h, void*) {
  ++gCalled;
  return h ? h->idx : -1;
}

class BlockDispTest : public MeshBlockTest {
 protected:
  void SetUp() override {
    MeshBlockTest::SetUp();
    for (int m : {kOmMethodDisp, kOmMethodPick}) OmMethodSet(kMemberClass, m, Seen);
    gSeen.clear();
    gCalled = 0;
  }
  void TearDown() override {
    for (int m : {kOmMethodDisp, kOmMethodPick}) OmMethodSet(kMemberClass, m, static_cast<JfOmMethodFn>(nullptr));
    MeshBlockTest::TearDown();
  }
  int Member() {
    int32_t w = 0;
    return AddRaw(kMemberClass, &w, sizeof w);
  }
};

TEST_F(BlockDispTest, DrawPassesToTheMembers) {
  const int m1 = Member(), m2 = Member();
  const int b = BlockOf(kCdBlockSubTri, m1);
  AddTo(b, &JsCdBlock::members, m2);
  ASSERT_EQ(Send(b, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{6000 + m1, 6000 + m2}));
  // A blanked block draws nothing.
  gSeen.clear();
  B(b)->wire.last = 0xff;
  ASSERT_EQ(Send(b, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_TRUE(gSeen.empty());
}

// A member's hit makes the block the hit: the record's callback runs with
// the block, the block on the path while it runs and off it afterwards.
TEST_F(BlockDispTest, PickCallsBackWithTheBlock) {
  const int m = Member();
  const int b = BlockOf(kCdBlockSubTri, m);
  JsPickRec rec{};
  rec.test = Callback;
  ASSERT_EQ(Send(b, kOmMethodPick, &rec, nullptr), b);
  EXPECT_EQ(gCalled, 1);
  EXPECT_EQ(gSeen, (std::vector<int>{25000 + m}));
  EXPECT_EQ(rec.path.count, 0);
  // A blanked block is not pickable.
  B(b)->wire.last = 0xff;
  gCalled = 0;
  ASSERT_EQ(Send(b, kOmMethodPick, &rec, nullptr), 0);
  EXPECT_EQ(gCalled, 0);
}

// Each vertex object answers in its own record; the answer nearest in
// depth wins, its entity numbered ordinal x 10,000,000 + index.
TEST_F(BlockDispTest, ClosestPointAcrossVertexObjects) {
  const int b = Block(kCdBlockSubPin);
  AddTo(b, &JsCdBlock::idxVtx, Vtx({0, 0, 0, 1, 0, 0}));
  AddTo(b, &JsCdBlock::idxVtx, Vtx({2, 0, 0, 3, 0, 0}));
  // Every closest-point question answers its second candidate.
  DiTestAnswers()->closestPoint = 1;
  JsPickRec rec{};
  ASSERT_EQ(Send(b, kOmMethodSnap, &rec, nullptr), 0);
  EXPECT_EQ(rec.pntSet, 1);
  EXPECT_EQ(rec.snap[0], 10000001.0f);
  EXPECT_EQ(rec.pnt[0], 3.0);
  // A single answer is numbered too.
  const int one = Block(kCdBlockSubPin);
  AddTo(one, &JsCdBlock::idxVtx, Vtx({0, 0, 0}));
  AddTo(one, &JsCdBlock::idxVtx, Vtx({5, 0, 0, 6, 0, 0}));
  JsPickRec single{};
  ASSERT_EQ(Send(one, kOmMethodSnap, &single, nullptr), 0);
  EXPECT_EQ(single.snap[0], 10000001.0f);
  EXPECT_EQ(single.pnt[0], 6.0);
}

}  // namespace
