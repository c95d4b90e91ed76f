// Copying 2D blocks between bins: a block used twice copied once, a block
// of the same name reused with the references mapped to it, the edited
// block guarded, taken root names, what a failed copy leaves, and the walks
// that collect blocks.
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "access/CdObjName.h"
#include "access/CdTarg.h"
#include "block/JkBlock2DCopy.h"
#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmName.h"

namespace {

class BlockCopy : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    std::strcpy(bin->name, "source.prt");
    ASSERT_EQ(OmBinSetTarget("dest.prt", 2, 0), 0);
    dest = doc->bins[2];
    ASSERT_NE(dest, nullptr);
    doc->bins[1] = bin;
    ASSERT_EQ(OmBinSetActive(0), 0);
  }
  void TearDown() override {
    JgTargObj = nullptr;
    doc->bins[1] = doc->bins[2] = doc->bins[4] = nullptr;
    OmBinClose(&dest);
    BlockTest::TearDown();
  }
  // A rooted block named name holding one line.
  JsObjHandle Rooted(const char* name) {
    JsObjHandle b = Block(name);
    LineIn(B(b)->sketch, 0, 0, 1, 0);
    EXPECT_EQ(OmRootAdd(name, b.idx), 0);
    return b;
  }
  // f() with the destination bin active.
  template <class F>
  auto InDest(F f, int slot = 2) {
    EXPECT_EQ(OmBinSetActive(slot), 0);
    auto r = f();
    EXPECT_EQ(OmBinSetActive(0), 0);
    return r;
  }
  static int CountOf(JsObjBin* b, int cls) {
    int n = 0;
    for (int i = 1; i < 300; ++i) n += OmBinObjClassIdx(b, i) == cls ? 1 : 0;
    return n;
  }
  std::vector<int> Members(int sketch, int32_t JsCdProf::*field) {
    int n = 0;
    int* all = nullptr;
    const int g = Sketch(sketch)->*field;
    if (g < 1) return {};
    EXPECT_EQ(OmDocGrpList(doc, doc->activeBin, g, &n, &all), 0);
    std::vector<int> out(all, all + n);
    JkMemFree(&all);
    return out;
  }
  std::string NameIn(int idx) {
    JsOmName n{};
    EXPECT_EQ(CdObjGetNameIdx(idx, &n), 0);
    return OmNameGet(&n);
  }
  // A reference to b in a headed block group of sketch sk, so that the
  // sketch's net reaches every member.
  int HeadedRef(int sk, JsObjHandle b) {
    JsObjHandle r = RefIn(0, b);
    int g = Sketch(sk)->blkGrp;
    SketchGroupAdd(doc, doc->activeBin, sk, r.idx, true, &g);
    Sketch(sk)->blkGrp = g;
    EXPECT_EQ(CdObjSetParIdx(&r, sk), 0);
    return r.idx;
  }
  // A host sketch (no root names it) with two references to block b.
  int Host(JsObjHandle b, const char* name = "Host") {
    int sk = -1;
    EXPECT_EQ(CdProfCreate(name, -1, 0, &sk), 0);
    HeadedRef(sk, b);
    HeadedRef(sk, b);
    return sk;
  }
  JsObjBin* dest = nullptr;
};

TEST_F(BlockCopy, ABlockUsedTwiceIsCopiedOnceAsARoot) {
  JsObjHandle b = Rooted("B");
  int hosts[2] = {Host(b), Host(b, "Host2")};  // two objects, each placing it twice
  {
    JK::JkBlock2DCopy c;
    ASSERT_EQ(c.Copy(1, 2, 2, hosts, -1), 0);
    EXPECT_EQ(c.count(), 1);
    const int copy = c.GetCopyBlock(b.idx);
    ASSERT_GE(copy, 1);
    EXPECT_EQ(Head(b.idx)->procIdx, copy);  // the source's copy target while the copier lives
    EXPECT_EQ(doc->activeBin, bin);
    InDest([&] {
      EXPECT_EQ(OmRootGetIdx("B"), copy);
      JsObjHandle ch{copy, nullptr, 0};
      EXPECT_EQ(Instances(ch).size(), 0u);
      EXPECT_EQ(Members(B(ch)->sketch, &JsCdProf::geomGrp).size(), 1u);
      return 0;
    });
    EXPECT_EQ(CountOf(dest, kCdBlock2dClass), 1);
    EXPECT_EQ(CountOf(dest, kCdClsLine2), 1);
    EXPECT_EQ(CountOf(dest, kCdClsBlkRef), 0);  // the references that place it stay behind
  }
  EXPECT_EQ(Head(b.idx)->procIdx, 0);  // put back by the copier's end
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_EQ(doc->bins[1], bin);
  EXPECT_EQ(JgOmIdxMapZero, 0);
}

TEST_F(BlockCopy, WhatTheObjectsReachDecidesTheBlocks) {
  JsObjHandle inner = Rooted("Inner");
  JsObjHandle outer = Rooted("Outer");
  RefIn(B(outer)->sketch, inner);
  JsObjHandle lone = Rooted("Lone");
  const int plain = Host(inner, "Plain");
  const struct {
    int mode;
    std::vector<int> objects;
    std::vector<int> blocks;
  } cases[] = {
      {0, {outer.idx}, {outer.idx}},                    // a block alone
      {1, {outer.idx}, {outer.idx, inner.idx}},         // and what its sketch places
      {0, {plain}, {inner.idx}},                        // any other object with its dependents
      {0, {B(outer)->sketch}, {outer.idx, inner.idx}},  // its name reaches its block
      {0, {}, {inner.idx, outer.idx, lone.idx}},        // no objects: every root block
  };
  for (const auto& c : cases) {
    JsListObj* list = nullptr;
    EXPECT_EQ(CdObjGetRefBlocks(c.mode, static_cast<int>(c.objects.size()), c.objects.data(), &list), 0);
    std::vector<int> got;
    for (int i = 0; i < list->count; ++i) {
      int v = 0;
      JkListGet(list, i, &v);
      got.push_back(v);
    }
    JkListDel(&list);
    EXPECT_EQ(got, c.blocks) << c.mode << " " << c.objects.size();
  }
}

TEST_F(BlockCopy, ABlockOfTheSameNameIsReusedAndTheReferencesNameIt) {
  JsObjHandle b = Rooted("B");
  int host = Host(b);
  const int there = InDest([&] { return Rooted("B").idx; });
  JK::JkBlock2DCopy c;
  ASSERT_EQ(c.Copy(1, 2, 1, &host, -1), 0);
  EXPECT_EQ(c.count(), 0);
  EXPECT_EQ(c.Reused(), (std::vector<int>{b.idx}));
  EXPECT_EQ(c.GetCopyBlock(b.idx), there);
  EXPECT_EQ(CountOf(dest, kCdBlock2dClass), 1);
  // The caller copies its objects while the copier lives.
  int hostCopy = -1;
  ASSERT_EQ(OmCopyKeepProcidxAndUidMap(1, 1, &host, 2, &hostCopy), 0);
  EXPECT_EQ(CountOf(dest, kCdBlock2dClass), 1);
  EXPECT_EQ(c.CopyObjUpdRefNm(1, &hostCopy), 0);
  InDest([&] {
    std::vector<int> refs;
    for (int m : Members(hostCopy, &JsCdProf::blkGrp))
      if (OmBinObjClassIdx(dest, m) == kCdClsBlkRef) refs.push_back(m);
    EXPECT_EQ(refs.size(), 2u);
    for (int r : refs) {
      EXPECT_EQ(Ref(JsObjHandle{r, nullptr, 0})->block, there);
    }
    JsObjHandle th{there, nullptr, 0};
    EXPECT_EQ(Instances(th), refs);
    EXPECT_EQ(NameIn(refs[0]), "B(1)");
    EXPECT_EQ(NameIn(refs[1]), "B(2)");
    return 0;
  });
}

TEST_F(BlockCopy, ABlockHoldingTheEditedBlockIsRefused) {
  JsObjHandle outer = Rooted("Outer");
  int host = Host(outer);
  doc->bins[4] = dest;
  int editedSketch = -1, outerThere = -1;
  InDest(
      [&] {
        JsObjHandle e = Rooted("E");
        JsObjHandle o = Rooted("Outer");
        RefIn(B(o)->sketch, e);
        editedSketch = B(e)->sketch;
        outerThere = o.idx;
        return 0;
      },
      4);
  JsTargObj targ{};
  targ.cls = kCdClsSketch;
  targ.handle = JsObjHandle{editedSketch, nullptr, 0};
  JgTargObj = &targ;
  {
    JK::JkBlock2DCopy c;
    EXPECT_EQ(c.Copy(1, 4, 1, &host, -1), 1);
    EXPECT_EQ(c.GetCopyBlock(outer.idx), -1);
  }
  EXPECT_EQ(CountOf(dest, kCdBlock2dClass), 2);
  EXPECT_EQ(doc->activeBin, bin);
  // Editing a block that the copied one does not hold lets it be reused.
  targ.handle = JsObjHandle{-1, nullptr, 0};
  JK::JkBlock2DCopy c;
  EXPECT_EQ(c.Copy(1, 4, 1, &host, -1), 0);
  EXPECT_EQ(c.GetCopyBlock(outer.idx), outerThere);
}

TEST_F(BlockCopy, ANewRootWhoseNameIsTakenGetsASuffix) {
  JsObjHandle b = Rooted("B");
  int host = Host(b);
  InDest([&] {
    int sk = -1;
    EXPECT_EQ(CdProfCreate("B", -1, 0, &sk), 0);
    return OmRootAdd("B", sk);
  });
  JK::JkBlock2DCopy c;
  ASSERT_EQ(c.Copy(1, 2, 1, &host, -1), 0);
  const int copy = c.GetCopyBlock(b.idx);
  InDest([&] {
    EXPECT_EQ(OmRootGetIdx("B_1"), copy);
    JsObjHandle ch{copy, nullptr, 0};
    EXPECT_STREQ(OmNameGet(&B(ch)->name), "B_1");
    EXPECT_STREQ(OmNameGet(&Sketch(B(ch)->sketch)->name), "B_1");
    return 0;
  });
}

TEST_F(BlockCopy, AFailedCopyLeavesNoBlockThatNothingNames) {
  JsObjHandle b = Rooted("B");
  int host = Host(b);
  int failures = 0;
  for (long k = 1; k < 400; ++k) {
    int st = -1;
    {
      JK::JkBlock2DCopy c;
      JkMemTestFailAt(k);
      st = c.Copy(1, 2, 1, &host, -1);
      JkMemTestFailAt(0);
    }
    EXPECT_EQ(doc->activeBin, bin) << k;
    EXPECT_EQ(Head(b.idx)->procIdx, 0) << k;
    const int rooted = InDest([] { return OmRootGetIdx("B") >= 1 ? 1 : 0; });
    EXPECT_EQ(CountOf(dest, kCdBlock2dClass), rooted) << k;
    if (st == 0) {
      EXPECT_EQ(rooted, 1);
      break;
    }
    ++failures;
    EXPECT_EQ(st, 1) << k;
  }
  EXPECT_GT(failures, 0);
}

// Into a destination group: a block of the same name among the group's
// blocks is reused; otherwise the copy joins the group and no root names it.
TEST_F(BlockCopy, IntoAGroupTheGroupsBlocksAreReusedOrJoined) {
  JsObjHandle b = Rooted("B");
  int host = Host(b);
  for (const char* held : {"B", "Other"}) {
    int group = -1, there = -1;
    InDest([&] {
      JsObjHandle h = Block(held);
      int sk = -1;
      EXPECT_EQ(CdProfCreate("Holder", -1, 0, &sk), 0);
      int g = -1;
      SketchGroupAdd(doc, doc->activeBin, sk, h.idx, true, &g);
      group = g;
      there = h.idx;
      return 0;
    });
    ASSERT_GE(group, 1) << held;
    const int blocks = CountOf(dest, kCdBlock2dClass);
    JK::JkBlock2DCopy c;
    ASSERT_EQ(c.Copy(1, 2, 1, &host, group), 0) << held;
    const int copy = c.GetCopyBlock(b.idx);
    const bool same = std::string(held) == "B";
    EXPECT_EQ(c.count(), same ? 0 : 1) << held;
    EXPECT_EQ(CountOf(dest, kCdBlock2dClass), blocks + (same ? 0 : 1)) << held;
    if (same) {
      EXPECT_EQ(copy, there);
      continue;
    }
    ASSERT_GE(copy, 1);
    InDest([&] {
      int n = 0;
      int* members = nullptr;
      EXPECT_EQ(OmGrpListByClass(group, kCdBlock2dClass, &n, &members), 0);
      EXPECT_EQ(std::vector<int>(members, members + n), (std::vector<int>{there, copy}));
      JkMemFree(&members);
      EXPECT_EQ(OmRootGetIdx("B"), kOmNoIdx);
      return 0;
    });
  }
}

TEST_F(BlockCopy, ABlockHoldsWhatItPlacesAtAnyDepth) {
  JsObjHandle a = Block("A");
  JsObjHandle b = Block("B");
  JsObjHandle c = Block("C");
  JsObjHandle self = Block("Self");
  RefIn(B(a)->sketch, b);
  RefIn(B(b)->sketch, c);
  RefIn(B(self)->sketch, self);
  const struct {
    JsObjHandle outer, inner;
    int isSub;
  } cases[] = {
      {a, a, 1}, {a, b, 1}, {a, c, 1}, {c, a, 0}, {b, a, 0}, {self, a, 0}, {self, self, 1},
  };
  for (const auto& k : cases) {
    int sub = -1;
    EXPECT_EQ(CdBlockIsSub(k.outer.idx, k.inner.idx, &sub), 0);
    EXPECT_EQ(sub, k.isSub) << k.outer.idx << " " << k.inner.idx;
  }
  JsObjHandle sk{B(a)->sketch, nullptr, 0};
  int sub = -1;
  EXPECT_EQ(CdBlockIsSub(sk.idx, a.idx, &sub), 1);
}

}  // namespace
