// The break-data object (class 176): creation, its accessors and messages.
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "TestMat.h"
#include "entity/SmallClassFixture.h"
#include "access/CdObjLink.h"
#include "annotobj/CdBrkData.h"
#include "common/DbMsg.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

namespace {

// The shared helper reports the create's status itself, so a test that calls Make has already
// checked for 0 and goes straight on to the stored record.
class BrkDataTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdClass176Setup();
  }
  // Uses EXPECT_EQ, not ASSERT_EQ, because gtest's fatal checks only compile in functions that
  // return void. After a failed create the test therefore goes on with whatever handle came back,
  // starting from index -1.
  JsObjHandle Make(const JsCdBrkDesc& d) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdBrkDataCreate(&d, &h), 0);
    return h;
  }
};

TEST_F(BrkDataTest, CreateFillsTheRecordAndTwoNullObjects) {
  struct Case {
    // The values run index, first row, last row, x, y: the first case is rows 0 to 4 with its
    // corner at (10.5, -2.25). The third has equal first and last rows, and its negative index
    // must be accepted too.
    JsCdBrkDesc desc;
  };
  const std::vector<Case> cases = {
      {{0, 0, 4, 10.5, -2.25}},
      {{99, 5, 9, 0.0, 0.0}},  // the description's index has no effect
      {{-7, 12, 12, -3.0, 8.0}},
  };
  for (const Case& c : cases) {
    const JsObjHandle h = Make(c.desc);
    ASSERT_GT(h.idx, 0);
    ASSERT_NE(h.obj, nullptr);
    EXPECT_EQ(h.z, 0u);
    const JsOmObj* head = Head(h.idx);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->classId, kCdClsBrkData);
    EXPECT_EQ(head->revision, 0);
    EXPECT_EQ(head->size, 48);
    EXPECT_EQ(StoredSize(h.idx), 48);
    const JsCdBrkData* r = Rec<JsCdBrkData>(h.idx);
    EXPECT_EQ(r->parent, -1);
    EXPECT_EQ(r->firstRow, c.desc.firstRow);
    EXPECT_EQ(r->lastRow, c.desc.lastRow);
    EXPECT_EQ(r->x, c.desc.x);
    EXPECT_EQ(r->y, c.desc.y);
    for (uint8_t b : r->reserved) EXPECT_EQ(b, 0);
    // These two checks are fatal because the indices are followed to their objects a few lines
    // down. -1 stands for no object in this record, as the parent shows, so a positive index is
    // the first proof that something was made.
    ASSERT_GT(r->disp1, 0);
    ASSERT_GT(r->disp2, 0);
    EXPECT_NE(r->disp1, r->disp2);
    EXPECT_EQ(Head(r->disp1)->classId, kCdClsNullDisp);
    EXPECT_EQ(Head(r->disp2)->classId, kCdClsNullDisp);
  }
}

TEST_F(BrkDataTest, TwoCreatesGiveFourDistinctNullObjects) {
  const JsObjHandle a = Make({0, 0, 1, 0, 0});
  const JsObjHandle b = Make({0, 2, 3, 0, 0});
  const JsCdBrkData* ra = Rec<JsCdBrkData>(a.idx);
  const JsCdBrkData* rb = Rec<JsCdBrkData>(b.idx);
  // Compares each pair of the six indices once. A create that shared one null object between its
  // two slots, or between two records, would show up as an equal pair, and the printed i and j say
  // which.
  const std::vector<int> ids = {ra->disp1, ra->disp2, rb->disp1, rb->disp2, a.idx, b.idx};
  for (size_t i = 0; i < ids.size(); ++i)
    for (size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]) << i << " " << j;
  EXPECT_EQ(ra->parent, -1);
  EXPECT_EQ(rb->parent, -1);
}

TEST_F(BrkDataTest, GetAnswersRowsCornerAndOwnIndex) {
  JsObjHandle h = Make({42, 3, 7, 1.5, 2.5});
  // Filled with -5 so that a field the read skipped would be seen. The index 42 given at creation
  // must not come back: the answer is the index of the object itself.
  JsCdBrkDesc d{-5, -5, -5, -5, -5};
  ASSERT_EQ(CdBrkDataGet(&h, &d), 0);
  EXPECT_EQ(d.index, h.idx);
  EXPECT_EQ(d.firstRow, 3);
  EXPECT_EQ(d.lastRow, 7);
  EXPECT_EQ(d.x, 1.5);
  EXPECT_EQ(d.y, 2.5);
}

TEST_F(BrkDataTest, GetAndSetRefuseAnotherClass) {
  JsObjHandle p = Point(1, 2, 3);
  // The nines must come back as zeros: a refused read still clears the caller's block, so old
  // values cannot be taken for an answer. A refused write leaves the point's own data as it was.
  JsCdBrkDesc d{9, 9, 9, 9, 9};
  EXPECT_EQ(CdBrkDataGet(&p, &d), 1);
  EXPECT_EQ(d.index, 0);
  EXPECT_EQ(d.firstRow, 0);
  EXPECT_EQ(d.lastRow, 0);
  EXPECT_EQ(d.x, 0.0);
  EXPECT_EQ(d.y, 0.0);
  const JsCdBrkDesc s{0, 1, 2, 3, 4};
  EXPECT_EQ(CdBrkDataSet(&p, &s), 1);
  EXPECT_EQ(P3(p)->p[0], 1.0);
}

TEST_F(BrkDataTest, SetStoresRowsAndCornerNotTheIndex) {
  JsObjHandle h = Make({0, 1, 2, 3, 4});
  // Remembered before the write, to show that only the rows and the corner change and that the
  // display object is neither replaced nor dropped.
  const int d1 = Rec<JsCdBrkData>(h.idx)->disp1;
  const JsCdBrkDesc s{777, 10, 20, -1.0, -2.0};
  ASSERT_EQ(CdBrkDataSet(&h, &s), 0);
  const JsCdBrkData* r = Rec<JsCdBrkData>(h.idx);
  EXPECT_EQ(r->firstRow, 10);
  EXPECT_EQ(r->lastRow, 20);
  EXPECT_EQ(r->x, -1.0);
  EXPECT_EQ(r->y, -2.0);
  EXPECT_EQ(r->parent, -1);
  EXPECT_EQ(r->disp1, d1);
}

TEST_F(BrkDataTest, NullArgumentsAreRefused) {
  JsObjHandle h{-1, nullptr, 0};
  const JsCdBrkDesc d{};
  EXPECT_EQ(CdBrkDataCreate(nullptr, &h), 1);
  EXPECT_EQ(CdBrkDataCreate(&d, nullptr), 1);
  EXPECT_EQ(CdBrkDataGet(&h, nullptr), 1);
  EXPECT_EQ(CdBrkDataSet(nullptr, &d), 1);
  // One logged error for each of the four calls above. A call added to this test with a null
  // argument has to raise the count as well.
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 4);
}

// A failing step answers 1 and leaves no null object behind.
TEST_F(BrkDataTest, AFailingStepLeavesNothing) {
  // Relies on indices being handed out in rising order, with the record as the last of the three
  // objects a create makes. The next create would then use the three slots after the probe, which
  // the loop checks.
  const JsObjHandle probe = Make({0, 0, 0, 0, 0});
  const int next = probe.idx + 1;  // where the next objects would go
  bool failed = false;
  // Each round lets a later allocation fail, so each step of the create gets its turn to break.
  // The first round in which nothing fails ends the loop, and the flag proves that at least one
  // failure was really provoked.
  for (long n = 1; n < 60; ++n) {
    JkMemTestFailAt(n);
    JsObjHandle h{-1, nullptr, 0};
    const JsCdBrkDesc d{0, 1, 2, 0, 0};
    const int st = CdBrkDataCreate(&d, &h);
    // Reset before any check runs, so that the forced failure hits the create alone and not the
    // lookups that follow.
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(Head(h.idx)->classId, kCdClsBrkData) << n;
      break;
    }
    failed = true;
    EXPECT_EQ(st, 1) << n;
    // The two null objects and the record the create would make are gone.
    for (int k = next; k < next + 3; ++k) EXPECT_EQ(Head(k), nullptr) << n << " " << k;
  }
  EXPECT_TRUE(failed);
}

TEST_F(BrkDataTest, ParentIsSetOnlyWhenItChanges) {
  JsObjHandle h = Make({0, 0, 1, 0, 0});
  JsObjHandle par{5, nullptr, 0};
  EXPECT_EQ(Send(h.idx, kOmMethodSetParent, &par), 0);
  EXPECT_EQ(Rec<JsCdBrkData>(h.idx)->parent, 5);
  JsObjHandle out{-9, nullptr, 0};
  EXPECT_EQ(Send(h.idx, kOmMethodParent, nullptr, &out), 0);
  EXPECT_EQ(out.idx, 5);
  // Sending the same parent again must still answer 0 and leave 5 in place.
  EXPECT_EQ(Send(h.idx, kOmMethodSetParent, &par), 0);
  EXPECT_EQ(Rec<JsCdBrkData>(h.idx)->parent, 5);
}

TEST_F(BrkDataTest, CopyDataIsTheFirstDisplayObjectAndNoVariables) {
  JsObjHandle h = Make({0, 0, 1, 0, 0});
  JsObjHandle out{-9, nullptr, 0};
  EXPECT_EQ(Send(h.idx, kOmMethodCop, nullptr, &out), 0);
  EXPECT_EQ(out.idx, Rec<JsCdBrkData>(h.idx)->disp1);
  // A negative code asks to read a variable. This class knows none, which it reports by zeroing
  // the code while the status stays 0, so a caller has to look at the code and not at the status.
  int32_t var = -195;
  int32_t value = 0;
  EXPECT_EQ(Send(h.idx, kOmMethodVar, &var, &value), 0);
  EXPECT_EQ(var, 0);
}

}  // namespace

namespace {

class BrkDataXformTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdClass176Setup();
  }
};

TEST_F(BrkDataXformTest, APieceMovesAloneAndDropsItsDrawnForm) {
  // A later piece, and a first piece of no table: each moves alone.
  for (int32_t first : {3, 0}) {
    const JsCdBrkDesc d{0, first, first + 2, 5, 6};
    JsObjHandle h{};
    ASSERT_EQ(CdBrkDataCreate(&d, &h), 0);
    // Moves the corner from (5, 6) to (5 + 10, 6 - 1) = (15, 5). The rows and the missing parent
    // play no part in the sum, so both pieces end at the same place.
    const JsMat3 m = TestTranslation(10, -1, 0);
    JsObjMsg msg{};
    msg.method = kOmMethodXform;
    // The message carries only the address of the matrix, so the matrix has to outlive the call.
    msg.arg1 = reinterpret_cast<uintptr_t>(&m);
    msg.depth = 250;
    msg.end = -1;
    JsObjHandle hh{h.idx, nullptr, 0};
    ASSERT_EQ(OmDocObjMsg(JgOm, JgOm->activeBin, &hh, &msg), 0);
    const JsCdBrkData* r = Rec<JsCdBrkData>(h.idx);
    EXPECT_EQ(r->x, 15.0);
    EXPECT_EQ(r->y, 5.0);
    EXPECT_EQ(r->parent, -1);
  }
}

TEST_F(BrkDataXformTest, TheDumpShowsTheRowsThePointAndTheDisplayObject) {
  const JsCdBrkDesc d{0, 4, 9, 12.5, -3};
  JsObjHandle h{};
  ASSERT_EQ(CdBrkDataCreate(&d, &h), 0);
  // The labels come from the message file, which this fixture does not load.
  const JsCdBrkData* r = Rec<JsCdBrkData>(h.idx);
  const std::string disp = " = " + std::to_string(r->disp1);
  const std::string cls = " (" + std::to_string(h.idx) + ")";
  // With empty labels, only separators and values are left on each line. The two coordinates are
  // padded on the left, so the spaces in the expected text count. The indices are taken from the
  // live objects, since they depend on what was created earlier.
  EXPECT_EQ(DumpLines(DumpOf(doc, h.idx)),
            (std::vector<std::string>{cls, " : 4", " : 9", " :         12.5,           -3 ()", disp}));
}

}  // namespace
