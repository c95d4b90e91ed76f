// Named point attributes (class 149): the derived names, the default value,
// the class check, the input-item reader and the replacement of an item's
// attribute, also under failing allocations.
#include <cstring>
#include <string>

#include "entity/SmallClassFixture.h"
#include "sketch/CdPat.h"
#include "display/CdDispAttr.h"
#include "input/JkInp.h"
#include "om/OmName.h"

namespace {

class PatTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdPatClassSetup();
    savedColor_ = JgPointColor;
    JgPointColor = 6;
  }
  void TearDown() override {
    JgPointColor = savedColor_;
    SmallClassTest::TearDown();
  }
  // An input list of four entries, the point attribute idx in entry 1 when
  // idx is 1 or more.
  int Input(int idx) {
    int data = -1;
    EXPECT_EQ(OmIdxListCreate(0, 4, &data), 0);
    JsObjHandle list{data, nullptr, 0};
    if (idx >= 1) {
      EXPECT_EQ(OmIdxListSet(&list, idx, 1, 2), 0);
    }
    return data;
  }
  int savedColor_ = 0;
};

TEST_F(PatTest, TheGlobalNameTakesTheSuffixWithinThirtyOneCharacters) {
  struct Case {
    std::string name;
    std::string stored;
  };
  const std::string c26(26, 'a'), c27(27, 'b'), c28(28, 'c'), c30(30, 'd'), c31(31, 'e'), c40(40, 'f');
  const Case cases[] = {
      {"", "@PAT"},
      {"0123456789", "0123456789@PAT"},
      {c26, c26 + "@PAT"},
      {c27, c27 + "@PAT"},
      {c28, c28.substr(0, 24) + "@PAT"},
      {c30, c30.substr(0, 26) + "@PAT"},
      {c31, c31.substr(0, 27) + "@PAT"},
      {c40, c40.substr(0, 27) + "@PAT"},  // longer than a stored name: still ends in the suffix
  };
  for (const Case& c : cases) {
    int idx = -1;
    ASSERT_EQ(CdPatCreateGlobal(kCdClsPart, c.name.c_str(), &idx), 0) << c.name;
    const JsCdPat* r = Rec<JsCdPat>(idx);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r->name), c.stored) << c.name;
    EXPECT_EQ(Head(idx)->classId, kCdPatClass);
    EXPECT_EQ(StoredSize(idx), 36);
  }
}

TEST_F(PatTest, TheGlobalValueIsTheDefaultPointAttributeOfTheSource) {
  struct Case {
    int source;
    uint8_t color;
  };
  for (const Case& c : {Case{kCdClsPart, 6}, Case{kCdClsSketch, 6}, Case{kCdClsSheet, 253}, Case{kCdClsDrawing, 253}}) {
    int idx = -1;
    ASSERT_EQ(CdPatCreateGlobal(c.source, "p", &idx), 0);
    JsObjHandle h{idx, nullptr, 0};
    JsWireAt v{};
    ASSERT_EQ(CdPatGet(&h, &v), 0);
    EXPECT_EQ(v.color, c.color) << c.source;
    EXPECT_EQ(v.lineType, 3);
    EXPECT_EQ(v.width, 1);
  }
  EXPECT_EQ(CdPatCreateGlobal(kCdClsPart, "p", nullptr), 1);
}

TEST_F(PatTest, AnotherClassIsRefusedAndKeepsItsRecord) {
  JsObjHandle pt = Point(1, 2, 3);
  const JsCdPoint3 before = *P3(pt);
  const JsWireAt v{9, 9, 9, 9};
  EXPECT_EQ(CdPatSet(&pt, &v), 1);
  EXPECT_EQ(std::memcmp(P3(pt), &before, sizeof before), 0);
  JsWireAt got{1, 2, 3, 4};
  EXPECT_EQ(CdPatGet(&pt, &got), 1);
  EXPECT_EQ(got.color, 1);
  // And the own class takes the value.
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdPatCreate("dots", &v, &h), 0);
  const JsWireAt w{4, 5, 6, 7};
  ASSERT_EQ(CdPatSet(&h, &w), 0);
  ASSERT_EQ(CdPatGet(&h, &got), 0);
  EXPECT_EQ(std::memcmp(&got, &w, sizeof w), 0);
  // Method 32: a new name is taken; without one the record's is given.
  ASSERT_EQ(Send(h.idx, 32, "renamed"), 0);
  char text[64] = {};
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  ASSERT_EQ(Send(h.idx, 32, nullptr, &name), 0);
  EXPECT_EQ(std::string(text), "renamed");
}

TEST_F(PatTest, InpReadsTheItemsAttributeInSlotZeroAndClearsOnFailure) {
  const JsWireAt v{7, 3, 2, 0};
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdPatCreate("marks", &v, &h), 0);
  const int data = Input(h.idx);
  JsObjHandle list{data, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&list, Point(0, 0, 0).idx, 2, 2), 0);
  char name[32] = "x";
  JsWireAt got{};
  ASSERT_EQ(CdPatInp(data, 1, name, &got), 0);
  EXPECT_EQ(std::string(name), "marks");
  EXPECT_EQ(got.color, 7);
  EXPECT_EQ(got.width, 2);
  std::memset(&got, 0xAB, sizeof got);
  EXPECT_EQ(CdPatInp(data, 2, name, &got), 1);  // a point
  EXPECT_EQ(name[0], '\0');
  EXPECT_EQ(got.color, 0);
  EXPECT_EQ(got.last, 0);
}

TEST_F(PatTest, ReplaceStoresANewAttributeAndDeletesTheOldOne) {
  const JsWireAt v{1, 1, 1, 0}, w{2, 3, 4, 0};
  // An item without an object only gains the new one.
  int data = Input(-1);
  ASSERT_EQ(CdPatInpReplace(data, 1, "first", &v), 0);
  int first = -1;
  ASSERT_EQ(InGetIdx(data, 1, &first), 0);
  ASSERT_GE(first, 1);
  EXPECT_EQ(std::string(Rec<JsCdPat>(first)->name), "first");
  // With one stored, that one is deleted.
  ASSERT_EQ(CdPatInpReplace(data, 1, "second", &w), 0);
  int second = -1;
  ASSERT_EQ(InGetIdx(data, 1, &second), 0);
  ASSERT_GE(second, 1);
  EXPECT_NE(second, first);
  EXPECT_EQ(std::string(Rec<JsCdPat>(second)->name), "second");
  EXPECT_EQ(Rec<JsCdPat>(second)->value.width, 4);
  EXPECT_EQ(OmBinObjClassIdx(bin, first), kOmNoClass);
  EXPECT_EQ(doc->undoOn, 0);
}

// Until the new attribute is stored a failure leaves the item and the bin
// as they were; a failure deleting the old one leaves both objects, the
// item naming the new.
TEST_F(PatTest, AReplaceThatRunsOutOfMemoryLeavesTheItemAsItWas) {
  const JsWireAt v{1, 1, 1, 0}, w{2, 3, 4, 0};
  int before = 0, after = 0;
  for (long n = 1; n < 200; ++n) {
    JsObjHandle old{-1, nullptr, 0};
    ASSERT_EQ(CdPatCreate("old", &v, &old), 0);
    const int data = Input(old.idx);
    const long live = JkMemTestLiveBlocks();
    JkMemTestFailAt(n);
    const int st = CdPatInpReplace(data, 1, "new", &w);
    JkMemTestFailAt(0);
    int now = -1;
    ASSERT_EQ(InGetIdx(data, 1, &now), 0) << n;
    ASSERT_GE(now, 1) << n;
    if (st == 0) {
      EXPECT_EQ(std::string(Rec<JsCdPat>(now)->name), "new") << n;
      EXPECT_EQ(OmBinObjClassIdx(bin, old.idx), kOmNoClass) << n;
      break;
    }
    EXPECT_EQ(OmBinObjClassIdx(bin, old.idx), kCdPatClass) << n;
    if (now == old.idx) {
      ++before;
      EXPECT_EQ(std::string(Rec<JsCdPat>(now)->name), "old") << n;
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
    } else {
      ++after;
      EXPECT_EQ(std::string(Rec<JsCdPat>(now)->name), "new") << n;
    }
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

}  // namespace
