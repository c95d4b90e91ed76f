// The pin pick lists: picks per field counted per entity, deletes that
// remove what was there, the clear of one field and of all, the highlight
// set and prehighlight, the field queries and walks, bad input refused;
// the pin highlight buffer built from the picks.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "DbLogged.h"
#include "MeshBlockFixture.h"
#include "base/ApBase.h"
#include "block/CdPinPickDraw.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"

namespace {

// The field the host reports as current. CdPinPickDisp takes no field argument and files its picks
// under this one.
int gField = 7;
int gHiliteCalls = 0;
int Field() { return gField; }
// Counts a call with 2 as 1 and a call with another value as 100, so one sum checks both the
// number of calls and their argument. An expected total of 4 cannot be reached if a wrong value
// was sent.
int Hilite(int what) {
  gHiliteCalls += what == 2 ? 1 : 100;
  return 0;
}

// Stands in for the host by registering the two functions above. The picks use mesh numbers for
// which no mesh is made here, as the lists store them without looking them up.
class PinPickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lists, the counters and the prehighlight are global, so they are emptied both before and
    // after each test.
    CdPinPickListClear();
    gField = 7;
    gHiliteCalls = 0;
    auto* base = Halvern::Tarvo::Ap::Base::instance();
    base->setFunction(kCdApFnInputField, &Field);
    base->setFunction(kCdApFnHiliteChanged, &Hilite);
  }
  void TearDown() override {
    CdPinPickListClear();
    // Takes the registered functions away again, so that later tests do not call into this one's
    // counters.
    ApBaseTestReset();
  }
};

// The counter is indexed by mesh, kind and entity. It goes to 2 with two picks, to 1 after the
// first delete and to 0 after the second, and the entity counts as picked while it is above 0.
TEST_F(PinPickTest, TwicePickedStaysPickedAfterOneDelete) {
  ASSERT_EQ(CdPinPickDisp(kCdPinEntFace, 12, 5, kCdPinPickAdd), 0);
  ASSERT_EQ(CdPinPickDisp(kCdPinEntFace, 12, 5, kCdPinPickAdd), 0);
  EXPECT_EQ(gsPinPickFlag[12][kCdPinEntFace][5], 2);
  EXPECT_EQ(CdPinInpListCnt(7), 2);
  ASSERT_EQ(CdPinPickDisp(kCdPinEntFace, 12, 5, kCdPinPickDel), 0);
  EXPECT_EQ(CdPinIsPicked(kCdPinEntFace, 12, 5), 1);
  EXPECT_EQ(CdPinInpListCnt(7), 1);
  ASSERT_EQ(CdPinPickListDel(7, kCdPinEntFace, 12, 5), 0);
  EXPECT_EQ(CdPinIsPicked(kCdPinEntFace, 12, 5), 0);
  // A delete that finds nothing lowers nothing.
  ASSERT_EQ(CdPinPickListAdd(8, kCdPinEntFace, 12, 5), 0);
  // Field 7 no longer holds this pick but field 8 does. Lowering the shared counter here would
  // make field 8's pick look unpicked.
  ASSERT_EQ(CdPinPickListDel(7, kCdPinEntFace, 12, 5), 0);
  EXPECT_EQ(CdPinIsPicked(kCdPinEntFace, 12, 5), 1);
}

TEST_F(PinPickTest, CountersStopAt255) {
  // The 256th add must leave the counter at 255. Wrapping round to 0 would make an entity that is
  // picked many times read as not picked.
  for (int k = 0; k < 256; ++k) ASSERT_EQ(CdPinPickListAdd(3, kCdPinEntEdge, 1, 0), 0);
  EXPECT_EQ(gsPinPickFlag[1][kCdPinEntEdge][0], 255);
  EXPECT_EQ(CdPinIsPicked(kCdPinEntEdge, 1, 0), 1);
}

TEST_F(PinPickTest, FieldZeroIsIgnoredAndBadEntitiesRefused) {
  // Field 0 is accepted with status 0 but stores nothing, unlike a bad entity, which returns 1 and
  // logs an error.
  EXPECT_EQ(CdPinPickListAdd(0, kCdPinEntVtx, 4, 1), 0);
  EXPECT_EQ(CdPinPickListDel(0, kCdPinEntVtx, 4, 1), 0);
  EXPECT_EQ(CdPinPickListCnt(), 0);
  EXPECT_EQ(CdPinIsPicked(kCdPinEntVtx, 4, 1), 0);
  JkErrTestClear();
  EXPECT_EQ(CdPinPickListAdd(1, kCdPinEntVtx, 4, -1), 1);
  EXPECT_EQ(CdPinPickListAdd(1, 4, 4, 1), 1);
  EXPECT_EQ(CdPinPickListDel(1, kCdPinEntVtx, 4, -1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 3);
  EXPECT_EQ(CdPinPickListCnt(), 0);
  // Asking about a negative entity answers 0. The index must be checked before the counter table
  // is read.
  EXPECT_EQ(CdPinIsPicked(kCdPinEntVtx, 4, -1), 0);
}

TEST_F(PinPickTest, TheFieldsListIsReadInOrder) {
  ASSERT_EQ(CdPinPickListAdd(2, kCdPinEntEdge, 9, 4), 0);
  ASSERT_EQ(CdPinPickListAdd(2, kCdPinEntEdge, 9, 6), 0);
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntVtx, 3, 1), 0);
  EXPECT_EQ(CdPinPickListCnt(), 3);
  int kind = 0, mesh = 0, ent = 0;
  // Positions count from 0, so position 1 of field 2 is the second pick, (edge, 9, 6).
  ASSERT_EQ(CdPinInpIth(2, 1, &kind, &mesh, &ent), 0);
  EXPECT_EQ(std::vector<int>({kind, mesh, ent}), (std::vector<int>{kCdPinEntEdge, 9, 6}));
  EXPECT_EQ(CdPinInpIth(2, 2, &kind, &mesh, &ent), 1);
  EXPECT_EQ(CdPinInpIth(2, -1, &kind, &mesh, &ent), 1);
  EXPECT_EQ(CdPinInpIth(5, 0, &kind, &mesh, &ent), 1);
  // The three refused reads before this returned 1 and left the outputs alone, so the 6 from the
  // good read is still there.
  EXPECT_EQ(ent, 6);
  std::vector<std::vector<int>> seen;
  // A lambda without captures converts to a plain function pointer, so the vector has to travel
  // through the untyped argument.
  auto cb = [](int k, int m, int e, void* arg) {
    static_cast<std::vector<std::vector<int>>*>(arg)->push_back({k, m, e});
  };
  // The walk goes by field number and not by time of picking: field 1's vertex comes first
  // although it was added last.
  ASSERT_EQ(CdPinForEachPickEnt(&seen, cb), 0);
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{3, 3, 1}, {2, 9, 4}, {2, 9, 6}}));
  seen.clear();
  ASSERT_EQ(CdPinForEachPickEntInFld(2, &seen, cb), 0);
  EXPECT_EQ(seen.size(), 2u);
  // A missing callback is refused with 1 although there are picks to visit.
  EXPECT_EQ(CdPinForEachPickEnt(nullptr, nullptr), 1);
}

TEST_F(PinPickTest, DeleteAllOfAField) {
  // One field: every counter cleared, also those picked twice.
  ASSERT_EQ(CdPinPickListAdd(4, kCdPinEntFace, 2, 1), 0);
  ASSERT_EQ(CdPinPickListAdd(4, kCdPinEntFace, 2, 1), 0);
  CdPinPickHiListAdd(kCdPinEntFace, 2, 1);
  // Drops the field's picks and empties the highlight set as well. The two host calls counted
  // below are one for the add to that set and one for this clear.
  CdPinPickDelAll(4);
  EXPECT_EQ(CdPinIsPicked(kCdPinEntFace, 2, 1), 0);
  EXPECT_EQ(CdPinInpListCnt(4), 0);
  EXPECT_TRUE(gsPinPickHiliteList.empty());
  EXPECT_EQ(gHiliteCalls, 2);
  // Two fields: only the field's own picks go.
  ASSERT_EQ(CdPinPickListAdd(4, kCdPinEntFace, 2, 1), 0);
  ASSERT_EQ(CdPinPickListAdd(5, kCdPinEntFace, 2, 1), 0);
  ASSERT_EQ(CdPinPickListAdd(5, kCdPinEntFace, 2, 3), 0);
  CdPinPickDelAll(4);
  // Fields 4 and 5 had both picked face 1, so its counter was 2. Removing field 4's pick leaves 1,
  // and face 3, picked in field 5, is untouched.
  EXPECT_EQ(gsPinPickFlag[2][kCdPinEntFace][1], 1);
  EXPECT_EQ(CdPinIsPicked(kCdPinEntFace, 2, 3), 1);
  // The one list another field's: its counters stay.
  CdPinPickDelAll(4);
  EXPECT_EQ(CdPinIsPicked(kCdPinEntFace, 2, 1), 1);
  EXPECT_EQ(CdPinInpListCnt(5), 2);
  // Field 0 holds nothing and does not stand for all fields, so field 5 keeps its two picks.
  CdPinPickDelAll(0);
  EXPECT_EQ(CdPinInpListCnt(5), 2);
}

TEST_F(PinPickTest, HighlightSetAndPrehighlight) {
  CdPinPickHiListAdd(kCdPinEntEdge, 1, 2);
  CdPinPickHiListAdd(kCdPinEntEdge, 1, 2);
  CdPinPickHiListAdd(kCdPinEntFace, 1, 0);
  // Adding the same edge twice keeps one entry, so three adds leave two.
  EXPECT_EQ(gsPinPickHiliteList.size(), 2u);
  // The face was added last but comes first: the set is ordered by kind, not by time.
  EXPECT_EQ(gsPinPickHiliteList.begin()->kind, kCdPinEntFace);
  CdPinPickHiListDelAll();
  EXPECT_TRUE(gsPinPickHiliteList.empty());
  // Three adds and one clear make four calls, so the repeated add is reported to the host too.
  EXPECT_EQ(gHiliteCalls, 4);
  int kind = -1, mesh = -1, ent = -1;
  // Without a prehighlight the getter returns 1 and writes nothing, which the -1 checked next
  // shows.
  EXPECT_EQ(CdPinGetPreHilite(&kind, &mesh, &ent), 1);
  EXPECT_EQ(kind, -1);
  gsPinPickPreHilite = {kCdPinEntVtx, 8, 9};
  ASSERT_EQ(CdPinGetPreHilite(&kind, &mesh, &ent), 0);
  EXPECT_EQ(std::vector<int>({kind, mesh, ent}), (std::vector<int>{kCdPinEntVtx, 8, 9}));
  EXPECT_EQ(CdPinPickIsPrehili(kCdPinEntVtx, 8, 9), 1);
  // Kind, mesh and entity must all match. Here just the entity differs, and the answer is 0.
  EXPECT_EQ(CdPinPickIsPrehili(kCdPinEntVtx, 8, 8), 0);
  // The clear takes everything, the prehighlight too.
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntVtx, 8, 9), 0);
  CdPinPickListClear();
  EXPECT_EQ(CdPinPickListCnt(), 0);
  EXPECT_EQ(CdPinIsPicked(kCdPinEntVtx, 8, 9), 0);
  EXPECT_EQ(CdPinGetPreHilite(&kind, &mesh, &ent), 1);
}

TEST_F(PinPickTest, WithoutAHostFieldPicksGoToFieldMinusOne) {
  // Removes the functions that SetUp registered. With no host to ask for the field, the pick is
  // filed under -1, which is a usable field, unlike 0.
  ApBaseTestReset();
  ASSERT_EQ(CdPinPickDisp(kCdPinEntFace, 1, 1, kCdPinPickAdd), 0);
  EXPECT_EQ(CdPinInpListCnt(-1), 1);
  // An action that is not known returns 0 and changes nothing, so the count stays at 1.
  EXPECT_EQ(CdPinPickDisp(kCdPinEntFace, 1, 1, 9), 0);
  EXPECT_EQ(CdPinInpListCnt(-1), 1);
}

}  // namespace

namespace {

// Needs real meshes, as the highlight buffer is built from node coordinates. It derives from the
// mesh fixture for that, and not from the fixture of the list tests.
class PinPickDrawTest : public MeshBlockTest {
 protected:
  void SetUp() override {
    MeshBlockTest::SetUp();
    CdPinPickListClear();
    savedVbo = JgVBODisp;
  }
  void TearDown() override {
    JgVBODisp = savedVbo;
    CdPinPickListClear();
    MeshBlockTest::TearDown();
  }
  int savedVbo = 0;
};

// The face is picked first, but the buffer holds the edges ahead of the faces. The edge of mesh
// 999 is accepted by the list and left out when the buffer is built, without failing the draw.
TEST_F(PinPickDrawTest, TheHighlightBufferHoldsEdgesAndFaces) {
  const int b = PinBlock();
  JgVBODisp = 1;
  JgOmActiveVBOFile = 3;
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntFace, b, 3), 0);
  ASSERT_EQ(CdPinPickListAdd(2, kCdPinEntEdge, b, 1), 0);
  ASSERT_EQ(CdPinPickListAdd(2, kCdPinEntEdge, 999, 1), 0);  // no such mesh: left out
  ASSERT_EQ(CdPinPickHiliDraw(), 0);
  DiVboInfo info{};
  ASSERT_EQ(DiTestVboInfo("PinHili", "#3", 0, &info), 0);
  EXPECT_EQ(info.drawn, 1);
  // One edge (6 floats) then one face (18): face 3 is (2, 1, 3), normal +z.
  ASSERT_EQ(info.nValues, 24);
  const std::vector<float> v(info.values, info.values + info.nValues);
  // An edge is two bare positions, node 1 and then node 2, without normals.
  EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + 6), (std::vector<float>{1, 0, 0, 0, 1, 0}));
  // Each corner is a position followed by the normal: node 2 gives 0, 1, 0 and then 0, 0, 1, and
  // nodes 1 and 3 follow in the same way.
  EXPECT_EQ(std::vector<float>(v.begin() + 6, v.end()),
            (std::vector<float>{0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1}));
  // Drawn from the buffer the next time; a new pick drops it.
  ASSERT_EQ(CdPinPickHiliDraw(), 0);
  ASSERT_EQ(DiTestVboInfo("PinHili", "#3", 0, &info), 0);
  // Still 1 after the second draw, so the buffer was reused and not built again.
  EXPECT_EQ(info.created, 1);
  // An add must drop the buffer at once. If it stayed, the next draw would show the old picks
  // without this face.
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntFace, b, 0), 0);
  ASSERT_EQ(DiTestVboInfo("PinHili", "#3", 0, &info), 0);
  EXPECT_EQ(info.exists, 0);
}

TEST_F(PinPickDrawTest, WithoutBuffersTheCallerDrawsSingly) {
  const int b = PinBlock();
  JgVBODisp = 0;
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntFace, b, 0), 0);
  // The 1 tells the caller that nothing was drawn and that the picks must be drawn one by one. It
  // is not the same as the 0 returned when buffers are on and nothing is picked.
  EXPECT_EQ(CdPinPickHiliDraw(), 1);
}

}  // namespace
