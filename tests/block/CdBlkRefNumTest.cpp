// Reference numbers and names: the next number of a block's references,
// the naming message (numbered or custom), default block names and the
// registration of references that arrive by paste or copy.
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "access/CdObjName.h"
#include "block/CdBlkRefNum.h"
#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmName.h"

namespace {

class BlkRefNum : public BlockTest {
 protected:
  std::string Shown(int ref) {
    JsOmName n{};
    EXPECT_EQ(CdObjGetNameIdx(ref, &n), 0);
    return OmNameGet(&n);
  }
  std::string Stored(JsObjHandle r) { return OmNameGet(&Ref(r)->name); }
  // A reference of block b (listed) numbered k.
  JsObjHandle Numbered(JsObjHandle b, int k) {
    JsObjHandle r = RefIn(0, b);
    EXPECT_EQ(CdBlkRefSetRefNum(&r, k), 0);
    return r;
  }
  // f() while the touch's undo image cannot be made (the touch refused).
  template <class F>
  int Refused(F f) {
    doc->undoOn = 1;
    JkMemTestFailAt(1);
    const int st = f();
    JkMemTestFailAt(0);
    doc->undoOn = 0;
    return st;
  }
  int Rename(int ref, const char* text) { return Send(ref, kOmMethodName, text, nullptr); }
};

TEST_F(BlkRefNum, AReferenceShowsItsBlocksNameAndNumber) {
  JsObjHandle b = Block("Door");
  JsObjHandle r = Numbered(b, 3);
  EXPECT_EQ(Stored(r), "3");
  EXPECT_EQ(Shown(r.idx), "Door(3)");
}

TEST_F(BlkRefNum, TheNextNumberStepsOverTheNumbersShown) {
  const struct {
    std::vector<int> shown;
    int next;
  } cases[] = {
      {{}, 1},        {{1, 2, 5}, 4},  // n + 1 is free; 5 is only remembered
      {{1, 3}, 4},                     // 3 clashes, 4 is free
      {{2}, 3},                        // 2 clashes
      {{2, 3, 4}, 5},                  // 4 clashes, 5 free
      {{3, 4, 5}, 6},                  // 4 clashes, 5 is remembered, so 6
      {{7, 8}, 3},
  };
  for (const auto& c : cases) {
    JsObjHandle b = Block("B");
    for (int k : c.shown) Numbered(b, k);
    int next = 0;
    EXPECT_EQ(CdBlock2dInstGenRefNum(&b, -1, &next), 0);
    EXPECT_EQ(next, c.next) << c.shown.size();
  }
}

TEST_F(BlkRefNum, OnlyNumbersAfterTheBlocksOwnNameCount) {
  JsObjHandle b = Block("B");
  JsObjHandle r1 = Numbered(b, 1);
  JsObjHandle r2 = Numbered(b, 2);
  ASSERT_EQ(Rename(r2.idx, "BB(3)"), 0);  // custom: not B's numbering
  EXPECT_EQ(Shown(r2.idx), "BB(3)");
  int next = 0;
  EXPECT_EQ(CdBlock2dInstGenRefNum(&b, -1, &next), 0);
  EXPECT_EQ(next, 3);
  // The reference being numbered is already listed: -1.
  EXPECT_EQ(CdBlock2dInstGenRefNum(&b, r1.idx, &next), 0);
  EXPECT_EQ(next, -1);
}

TEST_F(BlkRefNum, NumberingRefusesAnotherClass) {
  JsObjHandle b = Block("B");
  JsObjHandle sk{B(b)->sketch, nullptr, 0};
  int next = 9;
  EXPECT_EQ(CdBlock2dInstGenRefNum(&sk, -1, &next), 1);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(CdBlkRefSetRefNum(&sk, 4), 1);
  EXPECT_EQ(CdBlock2dInstGenRefNum(&b, -1, nullptr), 1);
}

TEST_F(BlkRefNum, RenamingToTheNumberedFormStoresTheNumber) {
  JsObjHandle b = Block("B");
  JsObjHandle r = Numbered(b, 1);
  ASSERT_EQ(Rename(r.idx, "B(7)"), 0);
  EXPECT_EQ(Stored(r), "7");
  EXPECT_EQ(Ref(r)->flags & kCdBlkRefFlagCustomName, 0u);
  EXPECT_EQ(Shown(r.idx), "B(7)");
  EXPECT_EQ(CdBlkRefSetRefNum(&r, 2), 0);
  EXPECT_EQ(Shown(r.idx), "B(2)");
}

TEST_F(BlkRefNum, ACustomNameIsKeptByNumbering) {
  JsObjHandle b = Block("B");
  JsObjHandle r = Numbered(b, 1);
  ASSERT_EQ(Rename(r.idx, "Door"), 0);
  EXPECT_EQ(Ref(r)->flags & kCdBlkRefFlagCustomName, kCdBlkRefFlagCustomName);
  EXPECT_EQ(Shown(r.idx), "Door");
  EXPECT_EQ(CdBlkRefSetRefNum(&r, 5), 0);
  EXPECT_EQ(Shown(r.idx), "Door");
  // Once custom, a numbered text is taken whole as well.
  ASSERT_EQ(Rename(r.idx, "B(9)"), 0);
  EXPECT_EQ(Stored(r), "B(9)");
  EXPECT_EQ(Shown(r.idx), "B(9)");
}

TEST_F(BlkRefNum, SettingANumberBelowOneOrWithARefusedTouchChangesNothing) {
  JsObjHandle b = Block("B");
  JsObjHandle r = Numbered(b, 4);
  const int mods = Mods(r.idx);
  EXPECT_EQ(CdBlkRefSetRefNum(&r, 0), 0);
  EXPECT_EQ(CdBlkRefSetRefNum(&r, -3), 0);
  EXPECT_EQ(Mods(r.idx), mods);
  EXPECT_EQ(Refused([&] { return CdBlkRefSetRefNum(&r, 6); }), 1);
  EXPECT_EQ(Refused([&] { return Rename(r.idx, "B(8)"); }), 1);
  EXPECT_EQ(Stored(r), "4");
}

TEST_F(BlkRefNum, DefaultBlockNamesAvoidTheRoots) {
  for (const char* root : {"Blk", "Blk_1", "Blk_3", "Blk_x", "Other"}) {
    JsObjHandle b = Block(root);
    ASSERT_EQ(OmRootAdd(root, b.idx), 0);
  }
  const struct {
    const char* proposed;
    int size;
    const char* want;
  } cases[] = {
      {"Blk", 64, "Blk_2"},                         // 1 clashes, 3 is remembered
      {"Free", 64, "Free"},                         // no root of that name: unchanged
      {"Other", 64, "Other_1"}, {"Blk", 4, "Blk"},  // "Blk_2" cut to the buffer
      {"", 64, "Block6"},                           // five 2D blocks are roots
  };
  for (const auto& c : cases) {
    char name[64];
    std::snprintf(name, sizeof name, "%s", c.proposed);
    EXPECT_EQ(CdBlock2dGenDeftName(c.size, name), 0) << c.proposed;
    EXPECT_STREQ(name, c.want) << c.proposed;
  }
  char name[8] = "Blk";
  EXPECT_EQ(CdBlock2dGenDeftName(0, name), 1);
  EXPECT_STREQ(name, "Blk");
  EXPECT_EQ(CdBlock2dGenDeftName(8, nullptr), 1);
}

TEST_F(BlkRefNum, DefaultNamesCountOnFromTheBlocksOfTheBin) {
  JsObjHandle b1 = Block("Block1");
  ASSERT_EQ(OmRootAdd("Block1", b1.idx), 0);
  JsObjHandle b2 = Block("Block2");
  ASSERT_EQ(OmRootAdd("Block2", b2.idx), 0);
  JsObjHandle b3 = Block("Block4");
  ASSERT_EQ(OmRootAdd("Block4", b3.idx), 0);
  char name[32] = "";
  EXPECT_EQ(CdBlock2dGenDeftName(sizeof name, name), 0);
  EXPECT_STREQ(name, "Block5");  // 3 + 1 = 4 clashes
}

TEST_F(BlkRefNum, APastedReferenceIsNumberedAndListed) {
  JsObjHandle b = Block("B");
  Numbered(b, 1);
  Numbered(b, 2);
  JsObjHandle pasted{-1, nullptr, 0};
  ASSERT_EQ(CdBlkRefCreate("1", b.idx, nullptr, &pasted), 0);
  EXPECT_EQ(CdBlock2dInstFromClipBrdUpd(&pasted), 0);
  EXPECT_EQ(Shown(pasted.idx), "B(3)");
  EXPECT_EQ(Instances(b).size(), 3u);
  // Anything else is left alone; a reference without a block fails.
  JsObjHandle sk{B(b)->sketch, nullptr, 0};
  EXPECT_EQ(CdBlock2dInstFromClipBrdUpd(&sk), 0);
  int32_t none = 0;
  ASSERT_EQ(Var(pasted.idx, kCdBlkRefVarBlock, &none), 0);
  EXPECT_EQ(CdBlock2dInstFromClipBrdUpd(&pasted), 1);
}

TEST_F(BlkRefNum, TheReferencesInsideObjectsAreRenumbered) {
  JsObjHandle b = Block("B");
  JsObjHandle host = Block("Host");
  const int sk = B(host)->sketch;
  JsObjHandle r1 = RefIn(sk, b);
  JsObjHandle r2 = RefIn(sk, b);
  ASSERT_EQ(CdBlock2dRemInstance(&b, -1, 0), 0);  // as after a copy: none listed
  const int objects[] = {host.idx, 0};
  EXPECT_EQ(CdObjUpdBlockRefName(2, objects), 0);
  EXPECT_EQ(Instances(b), (std::vector<int>{r1.idx, r2.idx}));
  EXPECT_EQ(Shown(r1.idx), "B(1)");
  EXPECT_EQ(Shown(r2.idx), "B(2)");
}

TEST_F(BlkRefNum, AReferenceCopiedBesideItsBlockJoinsItsReferences) {
  JsObjHandle b = Block("B");
  JsObjHandle r = Numbered(b, 1);
  // The edited bin and the copy's destination are one bin.
  doc->bins[2] = doc->bins[4] = bin;
  int copy = -1;
  ASSERT_EQ(OmCopyData(0, r.idx, 0, &copy), 0);
  doc->bins[2] = doc->bins[4] = nullptr;
  ASSERT_GE(copy, 1);
  EXPECT_EQ(Instances(b), (std::vector<int>{r.idx, copy}));
  EXPECT_EQ(Shown(copy), "B(2)");
  // Into another bin than the edited one it stays as it came.
  int other = -1;
  ASSERT_EQ(OmCopyData(0, r.idx, 0, &other), 0);
  EXPECT_EQ(Instances(b).size(), 2u);
  EXPECT_EQ(Shown(other), "B(1)");
}

}  // namespace
